#pragma once
// A window's commands and their buttons. A command is one QAction (its text,
// its tip, whether it is enabled, what it does) that every place offering it
// shares: a button, a tool button, a popup menu. A command button shows its
// tip on hover and in the status bar, takes its object name from its text
// ("&Select Category" → "SelectCategoryButton"), and is never the default
// button by accident.
#include <QString>
#include <functional>

#include "ui/Request.h"

class QAbstractButton;
class QBoxLayout;
class QAction;
class QObject;
class QPushButton;
class QWidget;

namespace bv {

QPushButton* makeCommandButton(const QString& text, const QString& tip, QWidget* parent);

// A command of a window: the action with its text, and its tip as tool tip and status tip.
QAction* makeCommandAction(const QString& text, const QString& tip, QObject* parent);
// A command button of the action: its text and tip, enabled while the action is, and
// triggering it when pressed.
QPushButton* makeCommandButton(QAction* action, QWidget* parent);
// Any button (a tool button with a text and tip of its own) that stands for the action:
// enabled while the action is, and triggering it when pressed.
void followAction(QAbstractButton* button, QAction* action);

// The "&New", "&Edit" and "&Delete" buttons of a list window, added to `row` in that order,
// each calling `command` with its request; named `prefix` + "New" + `suffix` and so on.
void addRecordButtons(QBoxLayout* row, QWidget* parent, const std::function<void(Request)>& command,
                      const QString& prefix = {}, const QString& suffix = QStringLiteral("Button"));

}  // namespace bv
