#pragma once
// The X key symbol of each virtual-key code a hotkey text can name, with the symbol's name as
// the desktop's shortcut texts write it ("u", "F1", "KP_Add").
#include <QString>
#include <cstdint>
#include <optional>

namespace bv {

struct KeySym {
  std::uint32_t value;
  const char* name;
};

// The key symbol of a virtual-key code; none for the mouse buttons and codes without a key.
std::optional<KeySym> keySymOfVirtualKey(int virtualKey);
// A hotkey in the desktop's shortcut notation ("CTRL+SHIFT+F1", "LOGO+u"); empty for a key
// without a symbol.
QString shortcutTriggerText(int modifiers, int virtualKey);

}  // namespace bv
