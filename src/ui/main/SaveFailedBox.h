#pragma once
// The box of a close whose save failed: the message, and the three ways on —
// try the save again, end without saving (the changes since the start are
// lost), or go back to the program. Nothing is lost unless the user chooses it.

#include <QString>
#include <cstdint>

class QWidget;

namespace tonalix::ui {

enum class SaveFailedChoice { TryAgain, EndWithoutSaving, BackToProgram };

// Shows the modal box over `parent` with `message` in `language`'s button
// texts (objectName "SaveFailedBox"; buttons "BtnTryAgain",
// "BtnEndWithoutSaving", "BtnBackToProgram"). Escape and the box's close go
// back to the program.
SaveFailedChoice AskAfterFailedSave(QWidget* parent, const QString& message, std::uint8_t language);

}  // namespace tonalix::ui
