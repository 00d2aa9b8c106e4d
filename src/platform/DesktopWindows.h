#pragma once
// The desktop's top-level windows as the new-location wizard reads them: each
// window's title and the texts shown below it (address fields, the address of
// a shown document), each text with the reader that found it. On Linux the
// readers are the X server's window list, the accessibility bus and the
// browsers' session files, used together.
#include <QString>
#include <memory>
#include <vector>

namespace bv {

struct WindowText {
  QString text;
  QString source;  // the reader that found it: "X11", "AT-SPI", "Firefox session", ...
};

struct DesktopWindow {
  QString title;
  qint64 processId = 0;  // 0: not known
  std::vector<WindowText> texts;
};

struct DesktopSurvey {
  // In the order the desktop gives them; browser tabs read from session files come last,
  // each a window of its own titled with the tab's title.
  std::vector<DesktopWindow> windows;
  // Applications show their windows' contents on the accessibility bus.
  bool accessibilityOn = false;
  // A running browser's session file was read.
  bool sessionFileFound = false;
};

class DesktopWindows {
 public:
  virtual ~DesktopWindows() = default;
  // Reads the windows now; it may take a few seconds (another program's window that does
  // not answer is given up after a time-out).
  virtual DesktopSurvey survey() = 0;
};

// Where the Linux readers look: the user's home folder and configuration folder (for the
// browsers' profiles), and how long the accessibility bus may take in all.
struct DesktopReadOptions {
  QString home;        // empty: the user's home folder
  QString configHome;  // empty: $XDG_CONFIG_HOME, else home/.config
  int accessibilityBudgetMs = 3000;
};

std::unique_ptr<DesktopWindows> makeDesktopWindows(const DesktopReadOptions& options = {});

}  // namespace bv
