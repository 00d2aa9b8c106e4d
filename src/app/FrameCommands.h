#pragma once

namespace bv {

class Clock;
class Launcher;
class MainFrame;

// Gives the frame's menu items the commands of the windows that exist so far.
// Each window's own start-up (single instance, MDI child) lives with its command.
// The windows that open files or read the date ("&Export") get their command
// when the launcher and the clock are given.
void installFrameCommands(MainFrame& frame, Launcher* launcher = nullptr,
                          const Clock* clock = nullptr);

}  // namespace bv
