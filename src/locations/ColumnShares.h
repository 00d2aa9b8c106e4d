#pragma once
// How the columns of a list share its width on a first open: by what they
// hold. A column with no value in the rows looked at is narrow (never
// hidden), any other is as wide as its widest value up to a bound, and the
// main columns (the location and its description) take the room left, or give
// up room first when there is too little.
#include <vector>

namespace bv {

struct ColumnContent {
  int heading = 0;    // the width of its heading, in pixels
  int widest = 0;     // of its widest value; 0: no value in any row
  bool main = false;  // takes the room left
};

// The widths of the columns for a list `available` pixels wide, in a font
// whose average character is `charWidth` pixels.
std::vector<int> shareWidths(const std::vector<ColumnContent>& columns, int available,
                             int charWidth);

}  // namespace bv
