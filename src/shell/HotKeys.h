#pragma once
// The frame's system-wide hotkeys: the list of keys the program registers, the keys the desktop
// refused, and the presses the frame has not handled yet; and the parser that turns a key text
// such as "WinU" into a hotkey code (the key's virtual-key code in the low byte, the modifier
// bits Alt 1, Ctrl 2, Shift 4, Windows key 8 in the next).
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

namespace bv {

class GlobalHotKeys;

struct HotKeyEntry {
  int code = 0;
  QString name;  // at most 32 characters
  bool operator==(const HotKeyEntry&) const = default;
};

class HotKeys : public QObject {
  Q_OBJECT
 public:
  // Creates the lists and takes the presses of the desktop's hotkeys.
  explicit HotKeys(GlobalHotKeys& system, QObject* parent = nullptr);
  ~HotKeys() override;

  // Adds the key the text names and registers the whole list again; a text that names no key
  // is left out.
  void Add(const QString& keyText);
  // Allows registering, and registers the list.
  void Activate();
  // Registers every hotkey of the list under its position (from 1); the refused ones go to
  // the failed list. Only while active and with a list.
  void RegisterAll();
  // Withdraws identifiers 1 to the list's length; the refusals go to the failed list.
  void UnregisterAll();
  // Withdraws everything, stops registering and presses, and empties the lists.
  void Kill();

  // The hotkey code of a key text: prefixes "+" Shift, "^" Ctrl, "%" Alt, "*" Windows key, or
  // the words SHIFT, CTRL, ALT, WIN, in any order and case; a "-" is skipped; then a key name
  // of the table, the letters KEY anywhere in it ignored. 0 for a name the table lacks.
  static int ParseKeyName(const QString& keyText);

  // The oldest press not yet handled, taken off the pressed list.
  std::optional<HotKeyEntry> takePressed();

  const QList<HotKeyEntry>& hotKeys() const { return hotKeys_; }
  const QList<HotKeyEntry>& failed() const { return failed_; }
  const QList<HotKeyEntry>& pressed() const { return pressed_; }
  bool isActive() const { return active_; }
  bool isRegistered() const { return registered_; }

 signals:
  // A registered hotkey was pressed: its entry is on the pressed list. Told once per press.
  void HotKeyPressed();

 private:
  void keyPressed(int id, std::uint32_t param);

  GlobalHotKeys& system_;
  bool active_ = false;
  bool registered_ = false;
  bool killed_ = false;
  QList<HotKeyEntry> hotKeys_;
  QList<HotKeyEntry> failed_;
  QList<HotKeyEntry> pressed_;
};

}  // namespace bv
