#pragma once
// System-wide hotkeys that tests drive: each registration and withdrawal is noted, the codes
// in `taken` are refused as a key another program holds, and `press` is a press of the
// registered key with that identifier as the desktop would report it.
#include <QSet>
#include <QStringList>
#include <map>

#include "platform/GlobalHotKeys.h"

namespace bv::test {

class FakeGlobalHotKeys final : public GlobalHotKeys {
 public:
  bool registerHotKey(int id, int modifiers, int virtualKey) override {
    calls << QStringLiteral("register %1 %2+%3").arg(id).arg(modifiers).arg(virtualKey);
    const int code = modifiers << 8 | virtualKey;
    if (taken.contains(code) || held.count(id)) return false;
    held[id] = code;
    return true;
  }
  bool unregisterHotKey(int id) override {
    calls << QStringLiteral("unregister %1").arg(id);
    return held.erase(id) == 1;
  }
  void setPressedHandler(PressedHandler handler) override { pressed = std::move(handler); }

  // A press of the key registered as `id`, or of an identifier the desktop made up.
  void press(int id, std::uint32_t param = 0) {
    if (pressed) pressed(id, param);
  }

  QStringList calls;
  QSet<int> taken;          // hotkey codes another program holds
  std::map<int, int> held;  // identifier -> code
  PressedHandler pressed;
};

}  // namespace bv::test
