/*
 * Runs a save dialog that checks the target folder and remembers it for the next dialog. choose()
 * blocks until the dialog ends; a confirmed name goes through accept(), which can refuse it and
 * keep the dialog open, and an accepted result is recorded in done(). The remembered folder is one
 * static string shared by all instances.
 */
#include "ui/frame/SaveFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "model/AppState.h"

namespace tonalix::ui {
namespace {

// Kept for the run only: where the user saved last is a habit of this
// session, not a setting.
QString& Remembered() {
  static QString folder;
  return folder;
}

QString MissingFolderMessage(const QString& folder, std::uint8_t language) {
  if (language == LanguageGerman)
    return QStringLiteral("Den Ordner \u201E%1\u201C gibt es nicht.\nBitte den Pfad pr\u00FCfen und es noch einmal versuchen.")
        .arg(folder);
  return QStringLiteral("The folder \"%1\" does not exist.\nCheck the path and try again.").arg(folder);
}

}  // namespace

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& title, const QString& filter, QStringList suffixes,
                               std::uint8_t language)
    : QFileDialog(parent, title), suffixes_(std::move(suffixes)), language_(language) {
  setObjectName(QStringLiteral("SaveDialog"));
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setNameFilter(filter);
  if (!suffixes_.isEmpty()) setDefaultSuffix(suffixes_.first());
  connect(this, &QFileDialog::filterSelected, this, [this](const QString& chosen) {
    // Filters and suffixes pair by position: choosing the second filter gives index 1 and so the
    // second suffix. A filter without a counterpart leaves the previous suffix in force.
    const qsizetype i = nameFilters().indexOf(chosen);
    if (i >= 0 && i < suffixes_.size()) setDefaultSuffix(suffixes_.at(i));
  });
  const QString last = LastFolder();
  // The folder may have been removed since the last save; the dialog then keeps its default
  // directory.
  if (!last.isEmpty() && QFileInfo(last).isDir()) setDirectory(last);
}

QString SaveFileDialog::LastFolder() { return Remembered(); }

void SaveFileDialog::SetLastFolder(const QString& folder) { Remembered() = folder; }

QString SaveFileDialog::choose() {
  if (exec() != QDialog::Accepted) return {};
  const QStringList files = selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

void SaveFileDialog::accept() {
  const QStringList files = selectedFiles();
  if (!files.isEmpty()) {
    const QFileInfo info(files.first());
    // For "/music/new/song.mid" the folder tested is "/music/new". A name that is itself a folder
    // is left to the base class.
    if (!info.isDir() && !info.dir().exists()) {
      QMessageBox::warning(this, windowTitle(),
                           MissingFolderMessage(QDir::toNativeSeparators(info.dir().path()), language_),
                           QMessageBox::Ok);
      return;
    }
  }
  QFileDialog::accept();  // asks before an existing file is replaced
}

void SaveFileDialog::done(int result) {
  if (result == QDialog::Accepted) {
    // Reached only with an accepted result, so a cancelled dialog leaves the remembered folder as
    // it was.
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && !files.first().isEmpty()) SetLastFolder(QFileInfo(files.first()).absolutePath());
  }
  QFileDialog::done(result);
}

}  // namespace tonalix::ui
