#pragma once
#include <QString>

#include "platform/Launcher.h"
#include "platform/MessageService.h"

namespace bv {

// How a launch ended.
enum class LaunchResult {
  Opened,    // the location or document was opened, or the program started
  Declined,  // the user chose not to start the program; nothing was started
  Failed,    // nothing could be opened or started ("Could not start" was shown)
};

// Opens target (a URL, a document or a command line of up to 1024 characters) with its
// associated program. When the launcher cannot open the text as a whole, it is split into a
// program and its parameters (at a closing quote, at the first blank, then at each blank from
// the end towards the front), and as a last resort the text is started as a program. A
// location or a document opens without a question; a program is started only after the user
// has said Yes to "Start the program ...?", which names it and its arguments, and then gets
// exactly those arguments, without a shell. Only the final failure is reported, by the "Could
// not start" message. A non-empty directory is the working directory of what is started; the
// process's own current directory is never changed. Returns as soon as the program has been
// asked to start.
LaunchResult launchTarget(const QString& target, const QString& directory, Launcher& launcher,
                          MessageService& messages);

}  // namespace bv
