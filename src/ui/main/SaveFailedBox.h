#pragma once
// The box of a close whose save failed: the message, and the four ways on —
// try the save again, save the data elsewhere (a file the user chooses; the
// data file stays as it is), end without saving (the changes since the start
// are lost), or go back to the program. Nothing is lost unless the user
// chooses it.

#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace tonalix::ui {

enum class SaveFailedChoice { TryAgain, SaveElsewhere, EndWithoutSaving, BackToProgram };

// Shows the modal box over `parent` with `message` in `language`'s button
// texts (objectName "SaveFailedBox"; buttons "BtnTryAgain",
// "BtnSaveElsewhere", "BtnEndWithoutSaving", "BtnBackToProgram"). Escape and the box's close go
// back to the program.
SaveFailedChoice AskAfterFailedSave(QWidget* parent, const QString& message, std::uint8_t language);

// The file dialog of "save elsewhere": a data file name (the file system's
// bytes), or empty when the user cancels.
std::string AskWhereToSave(QWidget* parent, std::uint8_t language);

}  // namespace tonalix::ui
