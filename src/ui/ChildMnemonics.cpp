#include "ui/ChildMnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QRadioButton>
#include <QTabBar>
#include <algorithm>
#include <vector>

namespace bv {
namespace {

// The Alt+key of a key press, or an empty sequence when the press is no mnemonic key.
QKeySequence mnemonicKey(const QKeyEvent* e) {
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return {};
  switch (e->key()) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
      return {};
    default:
      return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(e->key())));
  }
}

bool carries(const QString& text, const QKeySequence& key) {
  return text.contains(QLatin1Char('&')) && QKeySequence::mnemonic(text) == key;
}

bool canAct(const QWidget* w) {
  return w && w->isVisible() && w->isEnabled();
}

// One enabled control of the child that carries the letter.
struct Mnemonic {
  QWidget* target = nullptr;          // what takes the focus
  QAbstractButton* button = nullptr;  // what is pressed when the letter is this control's alone
  bool focusWhenPressed = false;      // a radio button, check box or a label's buddy
  QTabBar* tabs = nullptr;            // a tab label: its bar and tab
  int tab = -1;
  int position = 0;  // the target's place in the tab order
};

struct Found {
  bool claimed = false;  // some visible control carries the letter, enabled or not
  std::vector<Mnemonic> enabled;
};

// The widgets of the child window in tab order (the focus chain of the frame
// runs through every widget, whatever its focus policy).
QList<QWidget*> tabOrder(QWidget* child) {
  QList<QWidget*> chain;
  for (QWidget* w = child->nextInFocusChain(); w && w != child; w = w->nextInFocusChain())
    if (child->isAncestorOf(w) && w->window() == child->window()) chain << w;
  return chain;
}

// The control a group box's letter leads to: its checked button, else its first
// control. (Of buttons that exclude each other only the one last focused is
// reached by Tab, so a checked one is taken whatever its focus policy says.)
QWidget* groupTarget(QGroupBox* group, const QList<QWidget*>& chain) {
  QWidget* first = nullptr;
  for (QWidget* w : chain) {
    if (!group->isAncestorOf(w) || !canAct(w) || w->focusPolicy() == Qt::NoFocus) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable() && b->isChecked())
      return b;
    if (!first && (w->focusPolicy() & Qt::TabFocus)) first = w;
  }
  return first;
}

Found find(QWidget* child, const QKeySequence& key) {
  Found found;
  const QList<QWidget*> chain = tabOrder(child);
  auto add = [&](Mnemonic m) {
    found.claimed = true;
    if (!canAct(m.target)) return;
    m.position = static_cast<int>(chain.indexOf(m.target));
    found.enabled.push_back(m);
  };
  for (QWidget* w : chain) {
    if (!w->isVisible()) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (!carries(b->text(), key)) continue;
      const bool focuses = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
      add({b, b, focuses});
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (!l->buddy() || !carries(l->text(), key)) continue;
      add({l->buddy(), qobject_cast<QAbstractButton*>(l->buddy()), true});
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (!carries(g->title(), key)) continue;
      found.claimed = true;
      if (g->isEnabled()) add({groupTarget(g, chain)});
    } else if (auto* t = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i) && carries(t->tabText(i), key))
          add({t->isTabEnabled(i) ? t : nullptr, nullptr, false, t, i});
    }
  }
  std::stable_sort(found.enabled.begin(), found.enabled.end(),
                   [](const Mnemonic& a, const Mnemonic& b) { return a.position < b.position; });
  return found;
}

void giveFocus(QWidget* w) {
  w->setFocus(Qt::ShortcutFocusReason);
  w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

void press(const Mnemonic& m) {
  if (m.tabs) {
    m.tabs->setCurrentIndex(m.tab);
    return;
  }
  if (m.focusWhenPressed || !m.button) giveFocus(m.target);
  if (m.button) m.button->animateClick();
}

// A letter shared by several controls: the focus goes to the next of them after
// the focused control, in tab order, and round to the first.
void focusNext(const std::vector<Mnemonic>& controls, QWidget* child) {
  const int at = static_cast<int>(tabOrder(child).indexOf(QApplication::focusWidget()));
  const auto next = std::find_if(controls.begin(), controls.end(),
                                 [at](const Mnemonic& m) { return m.position > at; });
  const Mnemonic& m = next != controls.end() ? *next : controls.front();
  if (m.tabs) m.tabs->setCurrentIndex(m.tab);
  giveFocus(m.target);
}

// A shortcut of the focused control (or of a parent, for its children) keeps its key.
bool focusedControlOwns(QWidget* focus, QWidget* child, const QKeySequence& key) {
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    for (QAction* a : w->actions()) {
      if (!a->isEnabled() || !a->shortcuts().contains(key)) continue;
      const Qt::ShortcutContext context = a->shortcutContext();
      if ((context == Qt::WidgetShortcut && w == focus) ||
          context == Qt::WidgetWithChildrenShortcut)
        return true;
    }
    if (w == child) break;
  }
  return false;
}

// Sees every key press of the program before the shortcuts do; acts only on
// Alt+key presses inside the active child window of its area.
class ChildMnemonicFilter : public QObject {
 public:
  explicit ChildMnemonicFilter(QMdiArea* area) : QObject(area), area_(area) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QKeySequence key = mnemonicKey(keyEvent);
    if (key.isEmpty()) return false;
    QWidget* child = activeChild(qobject_cast<QWidget*>(watched));
    if (!child) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !child->isAncestorOf(focus)) focus = qobject_cast<QWidget*>(watched);
    if (focusedControlOwns(focus, child, key)) return false;
    const Found found = find(child, key);
    if (!found.claimed) return false;
    // The override keeps the key from the shortcuts (the menu bar's among them);
    // the key press that follows it is the child's.
    keyEvent->accept();
    if (type == QEvent::KeyPress && !found.enabled.empty()) {
      if (found.enabled.size() > 1)
        focusNext(found.enabled, child);
      else if (!keyEvent->isAutoRepeat())
        press(found.enabled.front());
    }
    return true;
  }

 private:
  // The window in the active sub-window, when `w` lies inside it.
  QWidget* activeChild(QWidget* w) const {
    if (!w) return nullptr;
    QMdiSubWindow* sub = area_->activeSubWindow();
    if (!sub || !sub->widget() || (w != sub && !sub->isAncestorOf(w))) return nullptr;
    return sub->widget();
  }

  QMdiArea* area_;
};

// The program's style, with the menu bar entered by Alt alone.
class AltEntersMenuBar : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

void installChildMnemonics(QMdiArea* area) {
  if (area) new ChildMnemonicFilter(area);
}

void enterMenuBarByAlt(QMenuBar* bar) {
  if (!bar) return;
  // A style of its own for the bar alone, made from the program's style by name:
  // the program's style object itself stays the application's.
  auto* style = new AltEntersMenuBar(QApplication::style()->name());
  style->setParent(bar);
  bar->setStyle(style);
}

}  // namespace bv
