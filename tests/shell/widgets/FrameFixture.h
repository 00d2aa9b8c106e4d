#pragma once
#include <QDateTime>
#include <memory>

#include "fakes/SessionFixture.h"
#include "shell/widgets/MainFrame.h"

namespace bv::test {

// A frame over a fresh Program and its window session, with the clock two seconds before
// midnight on 18 August 1999.
class FrameFixture : public SessionFixture {
 protected:
  FrameFixture() { clock.time = QDateTime(QDate(1999, 8, 18), QTime(23, 59, 58)); }
  std::unique_ptr<MainFrame> makeFrame() { return std::make_unique<MainFrame>(*session); }
};

}  // namespace bv::test
