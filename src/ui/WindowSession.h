#pragma once
// What the windows of one run of the GUI share: the program, the outside
// services they use, the list of single-instance windows that are open, and
// the dialog choices held while the program runs. Made once at start-up (and
// in each window test) and handed to every window; each piece is a typed
// member, so no lookup can answer another.
#include "data/Program.h"
#include "transfer/ExportSettings.h"
#include "ui/FileDialogs.h"
#include "ui/OpenWindows.h"
#include "ui/RunNotices.h"

namespace bv {

class Clipboard;
class Clock;
class Launcher;
class ProgramStarter;
class UrlOpener;

// The outside services of the windows, put in by start-up (and by the tests).
struct WindowServices {
  const Clock& clock;        // today and the time of day
  Launcher& launcher;        // locations and documents opened by their associated program
  Clipboard& clipboard;      // the text copied and pasted
  ProgramStarter& programs;  // the backup-and-restore program
  UrlOpener& urls;           // the home page and the support e-mail
};

class WindowSession {
 public:
  WindowSession(Program& program, const WindowServices& services)
      : program(program),
        messages(program.messages()),
        clock(services.clock),
        launcher(services.launcher),
        clipboard(services.clipboard),
        programs(services.programs),
        urls(services.urls) {}
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  Program& program;
  // Every message box of the windows: the program's, so that a fatal one
  // saves what must survive before the program ends.
  MessageService& messages;
  const Clock& clock;
  Launcher& launcher;
  Clipboard& clipboard;
  ProgramStarter& programs;
  UrlOpener& urls;
  // The windows that may be open only once, by procedure name.
  OpenWindows openWindows;
  // The export dialog's last choices; BRENVOLT.INI's values are read over them.
  ExportSettings exportSettings;
  // The file dialogs ("&Browse" and the like), with the last folder of each.
  FileDialogs fileDialogs;
  // The desktop notices of the runs that end while the user is in another program.
  RunNotices runNotices;
};

}  // namespace bv
