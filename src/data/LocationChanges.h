#pragma once
// What a committed transaction changed in the Locations table: the positions
// (row ids) of the records added, changed or deleted, or "reset" when it
// changed so much (a batch, a cascade) that a list had better read afresh.
#include <QList>
#include <QMetaType>

namespace bv {

struct LocationChanges {
  bool reset = false;
  QList<qint64> positions;  // in the order first touched; empty with reset
};

// Told once per committed transaction that changed Locations, on the thread
// that committed it.
class LocationChangeListener {
 public:
  virtual ~LocationChangeListener() = default;
  virtual void locationsCommitted(const LocationChanges& changes) = 0;
};

}  // namespace bv

Q_DECLARE_METATYPE(bv::LocationChanges)
