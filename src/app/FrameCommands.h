#pragma once

namespace bv {

class MainFrame;

// Gives the frame's menu items the commands of the windows that exist so far.
// Each window's own start-up (single instance, MDI child) lives with its command.
// Windows share the frame's WindowSession, which holds the platform's services.
void installFrameCommands(MainFrame& frame);

}  // namespace bv
