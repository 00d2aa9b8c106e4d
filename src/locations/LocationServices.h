#pragma once
// The outside services the locations browser's row actions use.
#include <QString>
#include <functional>

#include "data/LinkTestResult.h"
#include "locations/InternetShortcut.h"

class QWidget;

namespace bv {

class Clipboard;
class Clock;
class Launcher;
struct LocationRecord;

struct LocationServices {
  Launcher& launcher;  // "Launch URL" and the double-click
  const Clock& clock;  // today, for the visit
  Clipboard& clipboard;
  QString favorites = favoritesFolder();  // the favorites folder of dropped shortcuts
  // "&Test": tests the record's address in a window over `over`, may fill its
  // MovedTo and Custom2, and returns the result. None: "&Test" stays disabled.
  std::function<LinkTestResult(LocationRecord& record, QWidget* over)> testLink = nullptr;
};

}  // namespace bv
