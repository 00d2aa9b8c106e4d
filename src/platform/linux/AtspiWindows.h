#pragma once
// The application windows on the accessibility bus (AT-SPI), each with the
// texts of its entries, combo boxes and text fields (a browser's address bar)
// and the address of the document it shows (the document's "DocURL", else its
// "URI"); page contents are not looked into. The bus is read on a worker
// thread that gives up at a time-out and keeps what it found by then.
// Plain standard types only: the accessibility headers do not mix with Qt's.
#include <chrono>
#include <string>
#include <vector>

namespace bv {

struct AccessibleWindow {
  long processId = 0;
  std::string title;               // UTF-8
  std::vector<std::string> texts;  // UTF-8
};

struct AccessibleDesktop {
  bool busRunning = false;  // the accessibility bus is there to be asked
  bool enabled = false;     // and the desktop asks applications to show themselves on it
  bool timedOut = false;    // the time-out came before every window was read
  std::vector<AccessibleWindow> windows;
};

// Reads the bus within `budget`, leaving out the windows of process `skipProcessId` (the
// program's own: its bus service answers on the thread that is waiting here). A bus that
// is not running is not started.
AccessibleDesktop readAccessibleWindows(std::chrono::milliseconds budget, long skipProcessId);

}  // namespace bv
