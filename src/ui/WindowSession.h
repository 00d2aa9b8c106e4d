#pragma once
// What the windows of one run of the GUI share: the program, the list of
// single-instance windows that are open, and the dialog choices held while the
// program runs. Made once at start-up (and in each window test) and handed to
// every window; each piece is a typed member, so no lookup can answer another.
#include "transfer/ExportSettings.h"
#include "ui/OpenWindows.h"

namespace bv {

class Program;

class WindowSession {
 public:
  explicit WindowSession(Program& program) : program(program) {}
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  Program& program;
  // The windows that may be open only once, by procedure name.
  OpenWindows openWindows;
  // The export dialog's last choices; BRENVOLT.INI's values are read over them.
  ExportSettings exportSettings;
};

}  // namespace bv
