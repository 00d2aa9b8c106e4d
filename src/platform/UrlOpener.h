#pragma once
#include <QUrl>

namespace bv {

// Opens a web address or a "mailto:" address with the desktop's handler.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool openUrl(const QUrl& url) = 0;
};

}  // namespace bv
