#pragma once
// A clock that stands still at a time the test sets.
#include "platform/Clock.h"

namespace bv::test {

class FixedClock final : public Clock {
 public:
  FixedClock() = default;
  explicit FixedClock(QDateTime at) : time(std::move(at)) {}
  QDateTime now() const override { return time; }
  QDateTime time{QDate(1999, 8, 19), QTime(12, 0)};
};

}  // namespace bv::test
