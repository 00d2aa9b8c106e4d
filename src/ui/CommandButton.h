#pragma once
// A window's command button: its tip on hover and in the status bar, its
// object name made from its text ("&Select Category" → "SelectCategoryButton"),
// and never the default button by accident.
#include <QString>

class QPushButton;
class QWidget;

namespace bv {

QPushButton* makeCommandButton(const QString& text, const QString& tip, QWidget* parent);

}  // namespace bv
