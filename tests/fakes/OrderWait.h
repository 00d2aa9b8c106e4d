#pragma once
// Lets the event loop run until the locations lists have their full order in
// place (a list shows its first rows at once and its full order when a thread
// of its own has built it).
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "locations/widgets/LocationListModel.h"

namespace bv::test {

inline bool anyCounting(const LocationListModel* only) {
  if (only) return only->counting();
  for (QWidget* w : QApplication::topLevelWidgets())
    for (const LocationListModel* m : w->findChildren<LocationListModel*>())
      if (m->counting()) return true;
  return false;
}

// Every list of the open windows, or only `model`; false when one still counts after 20 s.
inline bool waitForOrders(const LocationListModel* model = nullptr) {
  QElapsedTimer waited;
  waited.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!anyCounting(model)) {
      QApplication::processEvents();
      return true;
    }
  } while (waited.elapsed() < 20000);
  return false;
}

}  // namespace bv::test
