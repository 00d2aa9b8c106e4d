#pragma once
// Hotkeys on an X display: a passive grab of the key on every root window, once for each
// state of the lock keys (none, CapsLock, NumLock, both) so that a lit lock key does not
// change the hotkey. The presses reach the program through Qt's native event filter on its
// own X connection.
#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/GlobalHotKeys.h"

struct xcb_connection_t;

namespace bv {

class X11HotKeys final : public GlobalHotKeys, private QAbstractNativeEventFilter {
 public:
  // The hotkeys of the X display the program runs on; null when it runs on none.
  static std::unique_ptr<X11HotKeys> create();
  ~X11HotKeys() override;

  // Refused when the key has no X key symbol or no key of the keyboard gives it, and when
  // another client holds any of the four grabs (the ones already made are released).
  bool registerHotKey(int id, int modifiers, int virtualKey) override;
  bool unregisterHotKey(int id) override;
  void setPressedHandler(PressedHandler handler) override;

 private:
  explicit X11HotKeys(xcb_connection_t* connection);
  struct Grab {
    std::uint8_t keycode;
    std::uint16_t state;                 // the X modifier mask, without the lock keys
    std::vector<std::uint16_t> grabbed;  // the masks grabbed: the state with each lock variant
    std::uint32_t param;                 // what a press reports
  };
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  void ungrab(std::uint8_t keycode, const std::vector<std::uint16_t>& masks);

  xcb_connection_t* connection_;
  std::vector<std::uint32_t> roots_;
  std::uint16_t lockMasks_ = 0;  // CapsLock and NumLock, as at the last registration
  std::map<int, Grab> grabs_;    // by identifier
  PressedHandler pressed_;
};

}  // namespace bv
