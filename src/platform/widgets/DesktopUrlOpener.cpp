/*
 * Passes the address to QDesktopServices and returns its result unchanged.
 */
#include "platform/widgets/DesktopUrlOpener.h"

#include <QDesktopServices>

namespace bv {

bool DesktopUrlOpener::openUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

}  // namespace bv
