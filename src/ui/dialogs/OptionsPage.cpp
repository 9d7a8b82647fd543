#include "ui/dialogs/OptionsPage.h"

#include <QPushButton>

#include "ui/widgets/Controls.h"

namespace tonalix::ui {

OptionsPage::OptionsPage(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  // The same places as the OK and Cancel of the general and colours pages.
  ok_ = MakeDialogButton(this, QStringLiteral("BtnOk") + name, QStringLiteral("OK"), {208, 131, 73, 20});
  cancel_ = MakeDialogButton(this, QStringLiteral("BtnCancel") + name, QStringLiteral("Cancel"), {290, 131, 73, 20});
}

}  // namespace tonalix::ui
