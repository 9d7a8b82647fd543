#pragma once
// The save-file dialog of every Save command (keyboard window, play-order
// dialog, solve dialog): the toolkit's own dialog, the same on every desktop.
// It asks before an existing file is replaced, refuses a file name in a
// folder that does not exist (with a message, staying open), appends the
// extension of the chosen filter when the user types none (where the caller
// gives one), and opens in the folder last saved to during this run, by
// whichever of the Save commands.

#include <QFileDialog>
#include <QStringList>
#include <cstdint>

namespace tonalix::ui {

class SaveFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  // `filter`: the filters, ";;" between them. `suffixes`: the extension
  // appended with each filter, in the same order (none: no extension is
  // appended). `language` (LanguageEnglish or LanguageGerman) is that of the
  // message on a missing folder.
  SaveFileDialog(QWidget* parent, const QString& title, const QString& filter, QStringList suffixes,
                 std::uint8_t language);

  // Shows the dialog modally: the chosen file, or empty when cancelled.
  QString choose();

  // The folder the dialogs open in, set by every accepted save of the run.
  static QString LastFolder();
  static void SetLastFolder(const QString& folder);

  void accept() override;
  void done(int result) override;

 private:
  QStringList suffixes_;
  std::uint8_t language_;
};

}  // namespace tonalix::ui
