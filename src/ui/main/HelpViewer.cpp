#include "ui/main/HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdlib>
#include <memory>

#include "datafile/HelpFile.h"
#include "ui/frame/Cp1252.h"

namespace tonalix::ui {

namespace {

// The folder part of a file name, with its slash.
std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

// The real name of `path` (links and ".." resolved), or empty.
std::string RealName(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  // Only local files inside the help folder, read within the same limits as
  // the help file itself; nothing from the network, no device, no FIFO.
  // Refused is an empty resource, never a null one: for a null one the text
  // document reads the file itself.
  const QVariant refused = QByteArray("");
  if (folder_.empty() || (!name.isRelative() && !name.isLocalFile())) return refused;
  const std::string relative = QFile::encodeName(name.isLocalFile() ? name.toLocalFile() : name.path()).toStdString();
  if (relative.empty()) return refused;
  const std::string wanted = relative.front() == '/' ? relative : folder_ + relative;
  const std::string real = RealName(wanted), folder = RealName(folder_);
  if (real.empty() || folder.empty() || real.compare(0, folder.size() + 1, folder + "/") != 0) return refused;
  const HelpFileRead read = ReadHelpFile(real, 1);
  if (!read.Text) return refused;
  if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
    return FromCp1252(*read.Text);
  return QByteArray::fromStdString(*read.Text);
}

HelpViewer::~HelpViewer() {
  if (window_) delete window_.data();
}

QString HelpViewer::Show(const std::string& file, std::uint8_t language) {
  QString error;
  if (!Load(file, language, &error)) return error;
  window_->show();
  window_->raise();
  window_->activateWindow();
  return {};
}

void HelpViewer::Follow(const std::string& file, std::uint8_t language) {
  QString ignored;
  if (window_ && window_->isVisible()) Load(file, language, &ignored);
}

bool HelpViewer::Load(const std::string& file, std::uint8_t language, QString* error) {
  // Read by its bytes: a program folder whose name is no UTF-8 has no QString.
  const HelpFileRead read = ReadHelpFile(file, language);
  if (!read.Text) {
    *error = read.Missing ? QString() : QString::fromLocal8Bit(read.Error.c_str());
    return false;
  }
  const QString text = FromCp1252(*read.Text);
  if (!window_) {
    window_ = new HelpBrowser(nullptr);
    window_->setObjectName(QStringLiteral("HelpWindow"));
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->setOpenExternalLinks(false);
    window_->resize(600, 500);
  }
  window_->setFolder(FolderOf(file));
  window_->setWindowTitle(QStringLiteral("Tonalix - ") + QFileInfo(QFile::decodeName(QByteArray::fromStdString(file))).fileName());
  if (Qt::mightBeRichText(text))
    window_->setHtml(text);
  else
    window_->setPlainText(text);
  window_->scrollToAnchor(QStringLiteral("ID_Inhalt"));
  return true;
}

void HelpViewer::Close() {
  if (window_) window_->close();
}

}  // namespace tonalix::ui
