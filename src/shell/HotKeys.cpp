/*
 * Turns key texts into single-number codes, keeps the list of them registered with the desktop,
 * and queues the presses that come back. An entry's position in the list plus one is its
 * identifier at the desktop, so a press is traced back by position, and an active list is
 * withdrawn before it changes. Add() may run before or after Activate(), since registering and
 * withdrawing both do nothing until the list is active. A press is queued before the signal goes
 * out, and the receiver fetches it with takePressed().
 */
#include "shell/HotKeys.h"

#include <algorithm>
#include <array>

#include "platform/GlobalHotKeys.h"

namespace bv {
namespace {

struct KeyName {
  const char* name;
  int virtualKey;
};

// The key names, held in this order and searched from the end.
constexpr std::array<KeyName, 92> kKeyNames{{
    {"A", 65},        {"Ast", 106},      {"B", 66},          {"Bs", 8},           {"Backspace", 8},
    {"CapsLock", 20}, {"Caps", 20},      {"C", 67},          {"Decimal", 110},    {"Del", 46},
    {"Delete", 46},   {"D", 68},         {"Down", 40},       {"E", 69},           {"End", 35},
    {"Enter", 13},    {"Esc", 27},       {"F10", 121},       {"F11", 122},        {"F12", 123},
    {"F1", 112},      {"F2", 113},       {"F3", 114},        {"F4", 115},         {"F5", 116},
    {"F6", 117},      {"F7", 118},       {"F8", 119},        {"F9", 120},         {"F", 70},
    {"G", 71},        {"H", 72},         {"Home", 36},       {"I", 73},           {"Ins", 45},
    {"Insert", 45},   {"J", 74},         {"K", 75},          {"Left", 37},        {"L", 76},
    {"Minus", 109},   {"M", 77},         {"MouseCenter", 3}, {"MouseCenter2", 7}, {"Mouse", 1},
    {"MouseLeft", 1}, {"MouseLeft2", 5}, {"MouseRight", 2},  {"MouseRight2", 6},  {"N", 78},
    {"O", 79},        {"Pause", 19},     {"PgDn", 34},       {"PgUp", 33},        {"P", 80},
    {"Plus", 107},    {"Print", 44},     {"Q", 81},          {"Right", 39},       {"R", 82},
    {"S", 83},        {"Slash", 111},    {"Space", 32},      {"Tab", 9},          {"T", 84},
    {"U", 85},        {"Up", 38},        {"V", 86},          {"W", 87},           {"X", 88},
    {"Y", 89},        {"Z", 90},         {"0", 48},          {"1", 49},           {"2", 50},
    {"3", 51},        {"4", 52},         {"5", 53},          {"6", 54},           {"7", 55},
    {"8", 56},        {"9", 57},         {"Pad0", 96},       {"Pad1", 97},        {"Pad2", 98},
    {"Pad3", 99},     {"Pad4", 100},     {"Pad5", 101},      {"Pad6", 102},       {"Pad7", 103},
    {"Pad8", 104},    {"Pad9", 105},
}};

constexpr int kShift = hotkey::kShift << 8;
constexpr int kCtrl = hotkey::kCtrl << 8;
constexpr int kAlt = hotkey::kAlt << 8;
constexpr int kWin = hotkey::kWin << 8;
constexpr qsizetype kNameWidth = 32;

// The prefixes of a key text: the letters that decide, how many characters go, the modifier.
struct Prefix {
  const char* text;
  qsizetype length;
  int modifier;
};
// Three letters decide for a word, but its whole length goes: SHI matches and the five letters of
// SHIFT are removed. No key name in the table starts with one of these texts, so a key is not
// mistaken for a modifier.
constexpr std::array kPrefixes{
    Prefix{"+", 1, kShift},  Prefix{"^", 1, kCtrl},  Prefix{"%", 1, kAlt},
    Prefix{"*", 1, kWin},    Prefix{"-", 1, 0},      Prefix{"SHI", 5, kShift},
    Prefix{"CTR", 4, kCtrl}, Prefix{"ALT", 3, kAlt}, Prefix{"WIN", 3, kWin},
};

// The caller passes capitals, so KEY is found however it was typed; the table's mixed-case names
// need the comparison that ignores case. An empty name matches nothing and gives 0, a code no
// entry uses.
int virtualKeyOf(QString name) {
  const qsizetype key = name.indexOf(QLatin1String("KEY"));
  if (key >= 0) name.remove(key, 3);
  for (auto it = kKeyNames.rbegin(); it != kKeyNames.rend(); ++it)
    if (name.compare(QLatin1String(it->name), Qt::CaseInsensitive) == 0) return it->virtualKey;
  return 0;
}

}  // namespace

// "Ctrl-Alt-Del" loses CTRL, "-", ALT and "-", which leaves DEL: (2 | 1) << 8 | 46 = 814. Each
// match removes at least one character, so the loop ends.
int HotKeys::ParseKeyName(const QString& keyText) {
  QString text = keyText.toUpper();
  int modifiers = 0;
  // Each prefix sets its modifier's bit: one written twice is still that one modifier.
  for (;;) {
    const auto prefix = std::find_if(kPrefixes.begin(), kPrefixes.end(), [&](const Prefix& p) {
      return text.startsWith(QLatin1String(p.text));
    });
    if (prefix == kPrefixes.end()) break;
    modifiers |= prefix->modifier;
    text.remove(0, prefix->length);
  }
  const int key = virtualKeyOf(text);
  // Modifiers without a known key also give 0, so callers need to test only for that.
  return key == 0 ? 0 : modifiers | key;
}

HotKeys::HotKeys(GlobalHotKeys& system, QObject* parent) : QObject(parent), system_(system) {
  // The handler holds this object's address, so Kill() must replace it before the object goes; the
  // destructor sees to that.
  system_.setPressedHandler([this](int id, std::uint32_t param) { keyPressed(id, param); });
}

HotKeys::~HotKeys() {
  Kill();
}

void HotKeys::Add(const QString& keyText) {
  const int code = ParseKeyName(keyText);
  if (code == 0) return;  // a name the table does not hold is never registered
  // Identifiers are list positions, so the old ones are withdrawn while the list still has the
  // length they were registered with.
  UnregisterAll();
  bool listed = false;
  // Codes are compared, not texts: "WinU" and "*u" both give 2133, and the first text stays as the
  // name.
  for (const HotKeyEntry& e : hotKeys_) listed = listed || e.code == code;
  if (!listed) hotKeys_ << HotKeyEntry{code, keyText.left(kNameWidth)};
  RegisterAll();
}

void HotKeys::Activate() {
  active_ = true;
  RegisterAll();
}

void HotKeys::RegisterAll() {
  if (hotKeys_.isEmpty() || !active_) return;
  failed_.clear();
  for (qsizetype i = 0; i < hotKeys_.size(); ++i) {
    const HotKeyEntry& e = hotKeys_[i];
    // Splits the code again: 2133 gives modifier 8 and key 85.
    if (!system_.registerHotKey(static_cast<int>(i + 1), (e.code >> 8) & 0xff, e.code & 0xff))
      failed_ << e;
  }
  // Set even when keys were refused; failed_ tells which.
  registered_ = true;
}

void HotKeys::UnregisterAll() {
  if (hotKeys_.isEmpty() || !active_) return;
  failed_.clear();
  for (qsizetype i = 0; i < hotKeys_.size(); ++i)
    if (!system_.unregisterHotKey(static_cast<int>(i + 1))) failed_ << hotKeys_[i];
  registered_ = false;
}

void HotKeys::Kill() {
  if (killed_) return;
  // Must come before the flag and the list are cleared, because it returns at once when inactive
  // or empty.
  UnregisterAll();
  active_ = false;
  hotKeys_.clear();
  failed_.clear();
  pressed_.clear();
  system_.setPressedHandler({});
  killed_ = true;
}

void HotKeys::keyPressed(int id, std::uint32_t param) {
  // An identifier outside the list still counts as a press, with code 0 and the parameter in
  // decimal as its name.
  if (id >= 1 && id <= hotKeys_.size())
    pressed_ << hotKeys_[id - 1];
  else
    pressed_ << HotKeyEntry{0, QString::number(param)};
  emit HotKeyPressed();
}

std::optional<HotKeyEntry> HotKeys::takePressed() {
  if (pressed_.isEmpty()) return std::nullopt;
  return pressed_.takeFirst();
}

}  // namespace bv
