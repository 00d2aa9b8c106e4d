#pragma once
// System-wide hotkeys: a key with modifiers that reaches the program whichever window has the
// focus. Keys and modifiers are given as the classic virtual-key codes and modifier bits, the
// way the hotkey texts of the program describe them; each implementation translates them for
// its desktop.
#include <cstdint>
#include <functional>

namespace bv {

namespace hotkey {
// Modifier bits of a registration.
inline constexpr int kAlt = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kShift = 4;
inline constexpr int kWin = 8;  // the Windows key: Super (the logo key) on Linux desktops
}  // namespace hotkey

class GlobalHotKeys {
 public:
  // Called on the program's thread when a registered hotkey is pressed: its identifier and
  // the press's parameter (the virtual-key code in the high 16 bits, the modifiers in the low).
  using PressedHandler = std::function<void(int id, std::uint32_t param)>;

  virtual ~GlobalHotKeys() = default;

  // Registers the key under the identifier; false when the desktop refuses it (another
  // program holds it, the key has no equivalent, there is no way to register at all).
  virtual bool registerHotKey(int id, int modifiers, int virtualKey) = 0;
  // Withdraws a registration; false when the identifier was not registered.
  virtual bool unregisterHotKey(int id) = 0;
  // Where presses go; an empty handler stops them.
  virtual void setPressedHandler(PressedHandler handler) = 0;
};

// Registers nothing: every registration is refused. For displays without hotkeys.
class NoGlobalHotKeys final : public GlobalHotKeys {
 public:
  bool registerHotKey(int, int, int) override { return false; }
  bool unregisterHotKey(int) override { return false; }
  void setPressedHandler(PressedHandler) override {}
};

}  // namespace bv
