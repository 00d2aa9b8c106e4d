#pragma once
#include "platform/UrlOpener.h"

namespace bv {

// Hands addresses to the desktop through QDesktopServices.
class DesktopUrlOpener final : public UrlOpener {
 public:
  bool openUrl(const QUrl& url) override;
};

}  // namespace bv
