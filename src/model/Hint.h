#pragma once
// A control's hint is "short|long": the short part pops up beside the mouse,
// the long part goes to the status line. Without a '|' both parts are the
// whole text.

#include <string>

namespace tonalix {

struct HintParts {
  std::string Short;
  std::string Long;
};

HintParts SplitHint(const std::string& hint);

}  // namespace tonalix
