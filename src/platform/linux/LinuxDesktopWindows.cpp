// The desktop's windows on Linux, from three readers used together: the X
// server gives the top-level windows in its order with their titles and
// processes; the accessibility bus adds the texts inside each application
// window (matched to an X window by process and title); the browsers'
// session files add every open tab, each as a window of its own.
#include <unistd.h>

#include <QDir>
#include <chrono>

#include "platform/DesktopWindows.h"
#include "platform/linux/AtspiWindows.h"
#include "platform/linux/BrowserSessions.h"
#include "platform/linux/X11Windows.h"

namespace bv {
namespace {

const QString kX11 = QStringLiteral("X11");
const QString kAtspi = QStringLiteral("AT-SPI");

// The accessible window that belongs to an X window: of the same process, with the same
// title, else the first of that process not yet taken.
int matching(const X11Window& x, const std::vector<AccessibleWindow>& accessible,
             const std::vector<bool>& taken) {
  if (x.processId <= 0) return -1;
  int sameProcess = -1;
  for (size_t i = 0; i < accessible.size(); ++i) {
    if (taken[i] || accessible[i].processId != x.processId) continue;
    if (QString::fromStdString(accessible[i].title) == x.title) return static_cast<int>(i);
    if (sameProcess < 0) sameProcess = static_cast<int>(i);
  }
  return sameProcess;
}

void addTexts(DesktopWindow& w, const AccessibleWindow& a) {
  for (const std::string& t : a.texts) w.texts.push_back({QString::fromStdString(t), kAtspi});
}

class LinuxDesktopWindows : public DesktopWindows {
 public:
  explicit LinuxDesktopWindows(DesktopReadOptions options) : options_(std::move(options)) {
    if (options_.home.isEmpty()) options_.home = QDir::homePath();
    if (options_.configHome.isEmpty())
      options_.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (options_.configHome.isEmpty())
      options_.configHome = options_.home + QStringLiteral("/.config");
  }

  DesktopSurvey survey() override {
    DesktopSurvey s;
    const auto x11 = readX11Windows();
    const AccessibleDesktop accessible = readAccessibleWindows(
        std::chrono::milliseconds(options_.accessibilityBudgetMs), static_cast<long>(::getpid()));
    s.accessibilityOn = accessible.busRunning && accessible.enabled;

    std::vector<bool> taken(accessible.windows.size(), false);
    for (const X11Window& x : x11.value_or(std::vector<X11Window>{})) {
      DesktopWindow w{x.title, x.processId, {}};
      for (const QString& name : x.names) w.texts.push_back({name, kX11});
      const int a = matching(x, accessible.windows, taken);
      if (a >= 0) {
        taken[a] = true;
        addTexts(w, accessible.windows[a]);
      }
      s.windows.push_back(std::move(w));
    }
    for (size_t i = 0; i < accessible.windows.size(); ++i) {
      if (taken[i]) continue;
      const AccessibleWindow& a = accessible.windows[i];
      DesktopWindow w{QString::fromStdString(a.title), a.processId, {}};
      addTexts(w, a);
      s.windows.push_back(std::move(w));
    }

    for (const SessionFile& file : findSessionFiles(options_.home, options_.configHome)) {
      const auto tabs = readSessionFile(file);
      if (!tabs) continue;
      s.sessionFileFound = true;
      // A tab without a title shows its address, as the browser's tab strip does.
      for (const SessionTab& tab : *tabs)
        s.windows.push_back(
            {tab.title.isEmpty() ? tab.url : tab.title, 0, {{tab.url, file.source}}});
    }
    return s;
  }

 private:
  DesktopReadOptions options_;
};

}  // namespace

std::unique_ptr<DesktopWindows> makeDesktopWindows(const DesktopReadOptions& options) {
  return std::make_unique<LinuxDesktopWindows>(options);
}

}  // namespace bv
