/*
 * Asks the user, in English or else in German, how to go on after a failed save; neither function
 * writes a file itself. The close's save loops on the first function's choice. For saving
 * elsewhere it calls the second, and an empty path brings the box up again.
 */
#include "ui/main/SaveFailedBox.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "model/AppState.h"
#include "ui/frame/Program.h"

namespace tonalix::ui {

SaveFailedChoice AskAfterFailedSave(QWidget* parent, const QString& message, std::uint8_t language) {
  const bool en = language == LanguageEnglish;
  QMessageBox box(QMessageBox::Critical, ProgramCaption, message, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("SaveFailedBox"));
  box.setInformativeText(en ? QStringLiteral("End without saving: the changes since the start are lost.")
                            : QStringLiteral("Ohne Speichern beenden: die Änderungen seit dem Start gehen verloren."));
  QPushButton* again =
      box.addButton(en ? QStringLiteral("Try again") : QStringLiteral("Erneut versuchen"), QMessageBox::AcceptRole);
  again->setObjectName(QStringLiteral("BtnTryAgain"));
  QPushButton* elsewhere = box.addButton(en ? QStringLiteral("Save elsewhere…") : QStringLiteral("Anderswo speichern…"),
                                         QMessageBox::ActionRole);
  elsewhere->setObjectName(QStringLiteral("BtnSaveElsewhere"));
  QPushButton* end = box.addButton(en ? QStringLiteral("End without saving") : QStringLiteral("Ohne Speichern beenden"),
                                   QMessageBox::DestructiveRole);
  end->setObjectName(QStringLiteral("BtnEndWithoutSaving"));
  QPushButton* back = box.addButton(en ? QStringLiteral("Back to the program") : QStringLiteral("Zurück zum Programm"),
                                    QMessageBox::RejectRole);
  back->setObjectName(QStringLiteral("BtnBackToProgram"));
  // Enter in the newly opened box repeats the save, a choice that loses nothing.
  box.setDefaultButton(again);
  box.setEscapeButton(back);
  box.exec();
  // Added buttons have no standard code for exec() to return, so the clicked pointer is compared,
  // while the box that owns the buttons still exists.
  if (box.clickedButton() == again) return SaveFailedChoice::TryAgain;
  if (box.clickedButton() == elsewhere) return SaveFailedChoice::SaveElsewhere;
  if (box.clickedButton() == end) return SaveFailedChoice::EndWithoutSaving;
  // Also taken when none of the three buttons above was clicked, so an unclear answer never drops
  // the changes.
  return SaveFailedChoice::BackToProgram;
}

std::string AskWhereToSave(QWidget* parent, std::uint8_t language) {
  const bool en = language == LanguageEnglish;
  // The dialog itself asks before an existing file is accepted, so the returned path may name one
  // to be replaced.
  const QString path = QFileDialog::getSaveFileName(
      parent, en ? QStringLiteral("Save the data elsewhere") : QStringLiteral("Die Daten anderswo speichern"),
      QDir::homePath() + QStringLiteral("/tonalix.dat"),
      en ? QStringLiteral("Tonalix data file (*.dat)") : QStringLiteral("Tonalix-Datendatei (*.dat)"));
  return path.isEmpty() ? std::string() : QFile::encodeName(path).toStdString();
}

}  // namespace tonalix::ui
