#pragma once
// The outside services of the windows in a test: a clock that stands still (at noon on
// 19 August 1999 unless the test sets it) and services that write down what they were asked.
#include "fakes/FixedClock.h"
#include "fakes/RecordingServices.h"
#include "ui/WindowSession.h"

namespace bv::test {

struct FakeWindowServices {
  FixedClock clock;
  RecordingLauncher launcher;
  RecordingClipboard clipboard;
  RecordingStarter starter;
  RecordingUrls urls;
  WindowServices windowServices() { return {clock, launcher, clipboard, starter, urls}; }
};

}  // namespace bv::test
