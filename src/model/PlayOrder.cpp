/*
 * The order text is the grid's whole state: one function reads a cell from it, one returns an
 * edited copy and one turns it into dot rectangles.
 */
#include "model/PlayOrder.h"

namespace tonalix {

bool OrderLedLit(const std::string& order, int column, int row) {
  if (column < 1 || row < 1 || row > PlayOrderRows) return false;
  return static_cast<std::size_t>(column) <= order.size() &&
         order[static_cast<std::size_t>(column - 1)] == static_cast<char>('0' + row);
}

std::string LedMouseDown(const std::string& order, int column, int row) {
  if (column < 1 || column > PlayOrderColumns || row < 1 || row > PlayOrderRows) return order;
  std::string s = order;
  if (s.size() < PlayOrderColumns) s.resize(PlayOrderColumns, '0');
  char& c = s[static_cast<std::size_t>(column - 1)];
  const char digit = static_cast<char>('0' + row);
  c = c == digit ? '0' : digit;
  // Running from the end, an erase shifts only characters already checked. "12" with column 5, row
  // 3 becomes "1200300000000000" and then "123".
  for (std::size_t i = s.size(); i-- > 0;)
    if (s[i] < '1' || s[i] > '8') s.erase(i, 1);
  return s;
}

std::vector<IconRect> IconDots(const std::string& order) {
  std::vector<IconRect> dots;
  for (std::size_t i = 0; i < order.size() && i < PlayOrderColumns; ++i) {
    const char c = order[i];
    if (c < '1' || c > '8') continue;
    dots.push_back({2 * static_cast<int>(i + 1), 2 * (c - '0'), 2, 2});
  }
  return dots;
}

}  // namespace tonalix
