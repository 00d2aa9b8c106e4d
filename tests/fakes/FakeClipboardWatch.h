#pragma once
// A clipboard that tests write to: its text, a secret mark, and the change
// notice, which `copy` gives as the desktop would.
#include "platform/ClipboardWatch.h"

namespace bv::test {

class FakeClipboardWatch final : public ClipboardWatch {
 public:
  Contents current() override {
    ++reads;
    return secret ? Contents{QString(), true} : Contents{text, false};
  }
  void setChangedHandler(std::function<void()> handler) override { changed = std::move(handler); }
  bool readsRefusedWhenUnfocused() const override { return refusesUnfocused; }

  // Another program copies `copied`; the notice is given when `notify`.
  void copy(const QString& copied, bool markedSecret = false, bool notify = true) {
    text = copied;
    secret = markedSecret;
    if (notify && changed) changed();
  }

  QString text;
  bool secret = false;
  bool refusesUnfocused = false;
  int reads = 0;
  std::function<void()> changed;
};

}  // namespace bv::test
