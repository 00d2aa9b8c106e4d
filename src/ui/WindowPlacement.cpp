#include "ui/WindowPlacement.h"

#include <QWidget>

#include "platform/IniFile.h"

namespace bv {
namespace {
const QString kXPos = QStringLiteral("XPos");
const QString kYPos = QStringLiteral("YPos");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kMaximize = QStringLiteral("Maximize");

bool isYes(const QString& text) {
  const QString t = text.trimmed().toLower();
  return t == QLatin1String("yes") || t == QLatin1String("1") || t == QLatin1String("true");
}
}  // namespace

void restorePlacement(QWidget* w, IniFile& ini, const QString& section) {
  if (!w || !ini.contains(section, kXPos) || !ini.contains(section, kYPos)) return;
  bool okX = false, okY = false, okW = false, okH = false;
  const int x = ini.value(section, kXPos).toInt(&okX);
  const int y = ini.value(section, kYPos).toInt(&okY);
  const int width = ini.value(section, kWidth).toInt(&okW);
  const int height = ini.value(section, kHeight).toInt(&okH);
  if (okX && okY) w->move(x, y);
  if (okW && okH && width > 0 && height > 0) w->resize(width, height);
  if (isYes(ini.value(section, kMaximize)))
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

void savePlacement(const QWidget* w, IniFile& ini, const QString& section) {
  if (!w || w->isHidden() || !w->isVisible() || w->isMinimized() || w->isMaximized()) return;
  ini.setValue(section, kXPos, QString::number(w->x()));
  ini.setValue(section, kYPos, QString::number(w->y()));
  ini.setValue(section, kWidth, QString::number(w->width()));
  ini.setValue(section, kHeight, QString::number(w->height()));
  ini.setValue(section, kMaximize, QStringLiteral("No"));
}

}  // namespace bv
