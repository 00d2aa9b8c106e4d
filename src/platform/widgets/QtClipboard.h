#pragma once
#include "platform/Clipboard.h"

namespace bv {

// The clipboard of the desktop, through QClipboard.
class QtClipboard final : public Clipboard {
 public:
  void setText(const QString& text) override;
  QString text() const override;
};

}  // namespace bv
