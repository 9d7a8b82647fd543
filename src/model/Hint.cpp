/*
 * Cuts at the first '|' only: "a|b|c" gives "a" and "b|c".
 */
#include "model/Hint.h"

namespace tonalix {

HintParts SplitHint(const std::string& hint) {
  const auto bar = hint.find('|');
  if (bar == std::string::npos) return {hint, hint};
  return {hint.substr(0, bar), hint.substr(bar + 1)};
}

}  // namespace tonalix
