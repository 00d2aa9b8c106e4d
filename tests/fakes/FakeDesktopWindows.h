#pragma once
// A desktop of windows given by the test, for the new-location wizard and its capture.
#include <QStringList>
#include <utility>

#include "platform/DesktopWindows.h"

namespace bv::test {

class FakeDesktopWindows : public DesktopWindows {
 public:
  // A window with its title and the texts below it, found by the reader "fake".
  FakeDesktopWindows& window(const QString& title, const QStringList& texts) {
    DesktopWindow w{title, 0, {}};
    for (const QString& t : texts) w.texts.push_back({t, QStringLiteral("fake")});
    desktop.windows.push_back(std::move(w));
    return *this;
  }
  DesktopSurvey survey() override {
    ++surveys;
    return desktop;
  }

  DesktopSurvey desktop{{}, true, false};
  int surveys = 0;
};

}  // namespace bv::test
