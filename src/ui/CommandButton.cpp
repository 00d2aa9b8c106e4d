// Command buttons of the windows, and the commands they share.
#include "ui/CommandButton.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>

namespace bv {

// Makes command buttons and actions, and ties a button to the action it stands for. The overload
// taking an action builds its button from the action's text and tip, then followAction() links the
// enabled state and the click. addRecordButtons() works without actions and passes a Request to a
// callback instead.
QPushButton* makeCommandButton(const QString& text, const QString& tip, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(' ')) + "Button");
  b->setToolTip(tip);
  b->setStatusTip(tip);
  b->setAutoDefault(false);
  return b;
}

QAction* makeCommandAction(const QString& text, const QString& tip, QObject* parent) {
  auto* a = new QAction(text, parent);
  a->setToolTip(tip);
  a->setStatusTip(tip);
  return a;
}

QPushButton* makeCommandButton(QAction* action, QWidget* parent) {
  QPushButton* b = makeCommandButton(action->text(), action->toolTip(), parent);
  followAction(b, action);
  return b;
}

// The state is copied once by hand because changed() only tells of later changes. Text and tip are
// not followed. The button is the connection's context, so the link ends when the button is
// destroyed.
void followAction(QAbstractButton* button, QAction* action) {
  button->setEnabled(action->isEnabled());
  QObject::connect(action, &QAction::changed, button,
                   [button, action] { button->setEnabled(action->isEnabled()); });
  QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

void addRecordButtons(QBoxLayout* row, QWidget* parent, const std::function<void(Request)>& command,
                      const QString& prefix, const QString& suffix) {
  const std::pair<const char*, Request> commands[] = {
      {"&New", Request::Insert}, {"&Edit", Request::Change}, {"&Delete", Request::Delete}};
  for (const auto& [text, request] : commands) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(prefix + QString::fromLatin1(text).remove(QLatin1Char('&')) + suffix);
    b->setAutoDefault(false);
    // Each connection holds its own copy of the callback and request, so the caller's function
    // object need not outlive this call.
    QObject::connect(b, &QPushButton::clicked, parent, [command, r = request] { command(r); });
    row->addWidget(b);
  }
}

}  // namespace bv
