#pragma once
// The outside services the locations browser's row actions use.
#include <QString>
#include <functional>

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
  // MovedTo and Custom2, and returns the result (-1 cancelled, 0 undetermined,
  // 1 passed, 2 failed). None: "&Test" stays disabled.
  std::function<int(LocationRecord& record, QWidget* over)> testLink = nullptr;
  // Get URL: runs the new-location wizard over `over`. None: Get URL stays disabled.
  std::function<void(QWidget* over)> getUrl = nullptr;
};

}  // namespace bv
