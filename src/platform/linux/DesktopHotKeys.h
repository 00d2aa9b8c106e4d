#pragma once
// The system-wide hotkeys of the desktop the program runs on.
#include <memory>

#include "platform/GlobalHotKeys.h"

namespace bv {

// Grabs on an X display; the GlobalShortcuts portal on Wayland where the desktop offers it;
// otherwise (or with no display at all) hotkeys that are all refused.
std::unique_ptr<GlobalHotKeys> makeDesktopHotKeys();

}  // namespace bv
