#pragma once
// What the locations browser is given besides its session: where dropped shortcuts come from,
// and the link test, which another subsystem's window runs.
#include <QString>
#include <functional>

#include "data/LinkTestResult.h"
#include "locations/InternetShortcut.h"

class QWidget;

namespace bv {

struct LocationRecord;

struct LocationServices {
  QString favorites = favoritesFolder();  // the favorites folder of dropped shortcuts
  // "&Test": tests the record's address in a window over `over`, may fill its
  // MovedTo and Custom2, and returns the result. None: "&Test" stays disabled.
  std::function<LinkTestResult(LocationRecord& record, QWidget* over)> testLink = nullptr;
  // Get URL: runs the new-location wizard over `over`. None: Get URL stays disabled.
  std::function<void(QWidget* over)> getUrl = nullptr;
};

}  // namespace bv
