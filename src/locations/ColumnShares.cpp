// The share of the list's width each column takes.
#include "locations/ColumnShares.h"

#include <algorithm>

namespace bv {

std::vector<int> shareWidths(const std::vector<ColumnContent>& columns, int available,
                             int charWidth) {
  charWidth = std::max(charWidth, 1);
  // An empty column shows a few letters of its heading; a full one at most about sixteen
  // characters, a main one at least a third of the list (and about twenty characters), so
  // that the main ones stay the widest whatever the others hold.
  const int narrow = 5 * charWidth;
  const int mostForOther = 16 * charWidth;
  const int leastForMain = std::max(20 * charWidth, available / 3);
  std::vector<int> widths(columns.size());
  int used = 0;
  int mainWant = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    const ColumnContent& c = columns[i];
    int w = 0;
    if (c.widest <= 0)
      w = std::min(c.heading, narrow);
    else if (c.main)
      w = std::max({c.widest, c.heading, leastForMain});
    else
      w = std::clamp(std::max(c.widest, std::min(c.heading, mostForOther)), narrow, mostForOther);
    widths[i] = w;
    if (c.main && c.widest > 0)
      mainWant += w;
    else
      used += w;
  }
  if (mainWant == 0) return widths;
  // The main columns share what the others leave, in proportion to what they hold; with too
  // little left they keep their least width and the list scrolls.
  const int room = available - used;
  for (size_t i = 0; i < columns.size(); ++i) {
    const ColumnContent& c = columns[i];
    if (!c.main || c.widest <= 0) continue;
    const long long share = static_cast<long long>(room) * widths[i] / mainWant;
    widths[i] = std::max(leastForMain, static_cast<int>(share));
  }
  return widths;
}

}  // namespace bv
