#pragma once
#include <QDateTime>
#include <QStringList>
#include <memory>

#include "fakes/FixedClock.h"
#include "fakes/RecordingServices.h"
#include "fakes/SessionFixture.h"
#include "platform/Clock.h"
#include "platform/ProgramStarter.h"
#include "platform/UrlOpener.h"
#include "shell/widgets/MainFrame.h"

namespace bv::test {

// Notes program and arguments as one line joined by blanks, and reports that nothing was started.
class RecordingStarter : public ProgramStarter {
 public:
  bool startDetached(const QString& program, const QStringList& arguments) override {
    started << (QStringList{program} + arguments).join(u' ');
    return false;
  }
  QStringList started;
};

class RecordingUrls : public UrlOpener {
 public:
  bool openUrl(const QUrl& url) override {
    opened << url.toString();
    return true;
  }
  QStringList opened;
};

// A frame over a fresh Program and its window session, with a fixed clock and recording services.
class FrameFixture : public SessionFixture {
 protected:
  // The frame uses the fixture's own clock and recorders, so it must be destroyed before them.
  std::unique_ptr<MainFrame> makeFrame() {
    return std::make_unique<MainFrame>(*session,
                                       FrameServices{clock, starter, urls, launcher, clipboard});
  }
  // Two seconds before midnight, so that a small step changes both day and time.
  FixedClock clock{QDateTime(QDate(1999, 8, 18), QTime(23, 59, 58))};
  RecordingStarter starter;
  RecordingUrls urls;
  RecordingLauncher launcher;
  RecordingClipboard clipboard;
};

}  // namespace bv::test
