#pragma once
#include "data/FileManager.h"

namespace bv {

// Whether a form's record differs from what the form showed when it opened.
// Texts compare as they would be stored (clipped and cut to their width), so
// trailing blanks typed into an entry are no change; the record's position
// is not part of its contents.
template <class R>
bool recordChanged(R shown, R now) {
  FileManager<R>::normalise(shown);
  FileManager<R>::normalise(now);
  now.position = shown.position;
  return !(shown == now);
}

}  // namespace bv
