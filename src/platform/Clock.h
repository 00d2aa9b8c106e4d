#pragma once
#include <QDateTime>

namespace bv {

// The time of day as the program sees it; tests put in a clock of their own.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace bv
