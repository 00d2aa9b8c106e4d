#pragma once
// Reading the desktop's clipboard as the clipboard monitor watches it: the
// text other programs copied (never the primary selection), whether a password
// manager marked it secret, and a notice when it changes.
#include <QString>
#include <functional>

namespace bv {

class ClipboardWatch {
 public:
  struct Contents {
    QString text;         // empty for a secret text: it is not read
    bool secret = false;  // marked x-kde-passwordManagerHint = secret
  };

  virtual ~ClipboardWatch() = default;

  // What the clipboard holds now.
  virtual Contents current() = 0;
  // Called on the program's thread when the desktop tells of a change of the
  // clipboard; some desktops do not tell an unfocused program, so callers poll too.
  virtual void setChangedHandler(std::function<void()> handler) = 0;
  // Whether the desktop refuses clipboard reads to a program that is not focused.
  virtual bool readsRefusedWhenUnfocused() const = 0;
};

}  // namespace bv
