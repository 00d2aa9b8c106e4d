// Reading Qt's clipboard for the clipboard monitor.
#include "platform/widgets/QtClipboardWatch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace bv {
namespace {

const QString kPasswordHint = QStringLiteral("x-kde-passwordManagerHint");

}  // namespace

QtClipboardWatch::QtClipboardWatch(QObject* parent) : QObject(parent) {
  connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && changed_) changed_();
  });
}

ClipboardWatch::Contents QtClipboardWatch::current() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!data) return {};
  // The hint is asked for only when offered: asking an owner for a format it
  // lacks costs a round trip on every poll.
  if (data->hasFormat(kPasswordHint) && data->data(kPasswordHint).trimmed() == "secret")
    return {QString(), true};
  return {data->hasText() ? data->text() : QString(), false};
}

void QtClipboardWatch::setChangedHandler(std::function<void()> handler) {
  changed_ = std::move(handler);
}

bool QtClipboardWatch::readsRefusedWhenUnfocused() const {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace bv
