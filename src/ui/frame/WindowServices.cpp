/*
 * Keeps one command per shortcut action in a fixed array indexed by the action's numeric value.
 * Provide replaces whatever the slot held, while Run and Offers treat an out-of-range or empty
 * slot as not offered.
 */
#include "ui/frame/WindowServices.h"

#include <utility>

namespace tonalix::ui {

void ShortcutCommands::Provide(ShortcutAction action, Command command) {
  const auto i = static_cast<std::size_t>(action);
  if (i < commands_.size()) commands_[i] = std::move(command);
}

bool ShortcutCommands::Run(ShortcutAction action, QWidget* keyTarget) const {
  const auto i = static_cast<std::size_t>(action);
  if (i >= commands_.size() || !commands_[i]) return false;
  commands_[i](keyTarget);
  return true;
}

bool ShortcutCommands::Offers(ShortcutAction action) const {
  const auto i = static_cast<std::size_t>(action);
  return i < commands_.size() && static_cast<bool>(commands_[i]);
}

}  // namespace tonalix::ui
