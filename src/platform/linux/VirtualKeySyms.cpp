/*
 * Maps virtual-key codes to X key symbols and writes hotkeys as shortcut texts. Letters, digits,
 * keypad digits and function keys are worked out as runs, and the remaining keys come from a
 * table. shortcutTriggerText() builds on that lookup, so a key without a symbol has no text
 * either.
 */
#include "platform/linux/VirtualKeySyms.h"

#include <QStringList>
#include <array>

#include "platform/GlobalHotKeys.h"

namespace bv {
namespace {

struct Entry {
  int virtualKey;
  KeySym sym;
};

// The keys that are not letters, digits, function or keypad digit keys (those follow below in
// runs).
constexpr std::array kNamedKeys{
    Entry{8, {0xff08, "BackSpace"}},     Entry{9, {0xff09, "Tab"}},
    Entry{13, {0xff0d, "Return"}},       Entry{19, {0xff13, "Pause"}},
    Entry{20, {0xffe5, "Caps_Lock"}},    Entry{27, {0xff1b, "Escape"}},
    Entry{32, {0x0020, "space"}},        Entry{33, {0xff55, "Prior"}},
    Entry{34, {0xff56, "Next"}},         Entry{35, {0xff57, "End"}},
    Entry{36, {0xff50, "Home"}},         Entry{37, {0xff51, "Left"}},
    Entry{38, {0xff52, "Up"}},           Entry{39, {0xff53, "Right"}},
    Entry{40, {0xff54, "Down"}},         Entry{44, {0xff61, "Print"}},
    Entry{45, {0xff63, "Insert"}},       Entry{46, {0xffff, "Delete"}},
    Entry{106, {0xffaa, "KP_Multiply"}}, Entry{107, {0xffab, "KP_Add"}},
    Entry{109, {0xffad, "KP_Subtract"}}, Entry{110, {0xffae, "KP_Decimal"}},
    Entry{111, {0xffaf, "KP_Divide"}},
};

// Indexed by the distance from the start of each run, so the order and length of these four arrays
// must match the ranges tested in keySymOfVirtualKey().
constexpr const char* kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                    "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                    "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* kPadDigits[] = {"KP_0", "KP_1", "KP_2", "KP_3", "KP_4",
                                      "KP_5", "KP_6", "KP_7", "KP_8", "KP_9"};
constexpr const char* kFunctionKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                         "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

std::optional<KeySym> keySymOfVirtualKey(int vk) {
  // Letters give the lower-case symbol, the one the key has without Shift: 'U' is 20 past 'A', so
  // the value is 0x61 + 20 = 0x75 and the name is "u".
  if (vk >= 'A' && vk <= 'Z') return KeySym{0x61u + (vk - 'A'), kLetters[vk - 'A']};
  if (vk >= '0' && vk <= '9') return KeySym{0x30u + (vk - '0'), kDigits[vk - '0']};
  if (vk >= 96 && vk <= 105) return KeySym{0xffb0u + (vk - 96), kPadDigits[vk - 96]};
  // Code 112 gives 0xffbe, "F1", and code 123 gives 0xffbe + 11 = 0xffc9, "F12". Later function
  // keys are not covered and end as nullopt.
  if (vk >= 112 && vk <= 123) return KeySym{0xffbeu + (vk - 112), kFunctionKeys[vk - 112]};
  for (const Entry& e : kNamedKeys)
    if (e.virtualKey == vk) return e.sym;
  return std::nullopt;
}

QString shortcutTriggerText(int modifiers, int virtualKey) {
  const std::optional<KeySym> sym = keySymOfVirtualKey(virtualKey);
  if (!sym) return {};
  // The modifiers come in a fixed order and the key last. Joining puts a plus only between parts,
  // so a key without modifiers is its bare name.
  QStringList parts;
  if (modifiers & hotkey::kCtrl) parts << QStringLiteral("CTRL");
  if (modifiers & hotkey::kAlt) parts << QStringLiteral("ALT");
  if (modifiers & hotkey::kShift) parts << QStringLiteral("SHIFT");
  if (modifiers & hotkey::kWin) parts << QStringLiteral("LOGO");
  parts << QString::fromLatin1(sym->name);
  return parts.join(u'+');
}

}  // namespace bv
