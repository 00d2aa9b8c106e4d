/*
 * Reads and writes plain text on the desktop clipboard, which needs an existing QGuiApplication.
 */
#include "platform/widgets/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace bv {

void QtClipboard::setText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

QString QtClipboard::text() const {
  return QGuiApplication::clipboard()->text();
}

}  // namespace bv
