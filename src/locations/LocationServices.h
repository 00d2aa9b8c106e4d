#pragma once
// The outside services the locations browser's row actions use.
#include <QString>

#include "locations/InternetShortcut.h"

namespace bv {

class Clipboard;
class Clock;
class Launcher;

struct LocationServices {
  Launcher& launcher;  // "Launch URL" and the double-click
  const Clock& clock;  // today, for the visit
  Clipboard& clipboard;
  QString favorites = favoritesFolder();  // the favorites folder of dropped shortcuts
};

}  // namespace bv
