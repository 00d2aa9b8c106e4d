#pragma once
// The clipboard watch on Qt's clipboard: its Clipboard mode only (the primary
// selection is left alone), QClipboard::changed as the change notice.
#include <QObject>

#include "platform/ClipboardWatch.h"

namespace bv {

class QtClipboardWatch final : public QObject, public ClipboardWatch {
  Q_OBJECT
 public:
  explicit QtClipboardWatch(QObject* parent = nullptr);

  Contents current() override;
  void setChangedHandler(std::function<void()> handler) override;
  // On Wayland a program sees the clipboard only while one of its windows has the focus.
  bool readsRefusedWhenUnfocused() const override;

 private:
  std::function<void()> changed_;
};

}  // namespace bv
