// The keys of the windows inside the frame, as a user presses them: the
// Alt+letters of a window's own controls come before the menu bar's, the Tab
// key follows each dialog's list of controls, the status line is the list's
// again after the query dialog, and the export dialog keeps its layout.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <map>

#include "FrameFixture.h"
#include "app/FrameCommands.h"
#include "fakes/OrderWait.h"
#include "locations/widgets/LocationBrowser.h"
#include "locations/widgets/LocationsWindowFixture.h"
#include "query/widgets/QueryDialog.h"
#include "query/widgets/SavedQueriesDialog.h"
#include "transfer/widgets/ExportDialog.h"
#include "transfer/widgets/ImportMainWindow.h"
#include "ui/ProcedureNames.h"

namespace bv {
namespace {

// A control by its name, else by its text; a part of a control (a combo's line edit) by its
// control.
QString nameOf(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
      return w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  }
  return QStringLiteral("nothing");
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void closePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

class WindowKeysTest : public test::LocationsWindowFixture {
 protected:
  WindowKeysTest() {
    addCategory(QStringLiteral("News"));
    addLocation(QStringLiteral("http://a.example/"), QStringLiteral("News"),
                QStringLiteral("Alpha"));
    frame = std::make_unique<MainFrame>(*session);
    installFrameCommands(*frame);
    frame->show();
    frame->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }
  ~WindowKeysTest() override { closePopups(); }

  // Starts a procedure from the frame; its window is the active child.
  template <class W>
  W* open(const QString& procedure) {
    EXPECT_TRUE(frame->startProcedure(procedure));
    settle();
    QMdiSubWindow* sub = frame->mdiArea()->activeSubWindow();
    auto* w = qobject_cast<W*>(sub ? sub->widget() : nullptr);
    EXPECT_NE(w, nullptr) << procedure.toStdString();
    return w;
  }

  // The window's buttons are only noted when clicked; they do nothing else.
  void noteClicks(QWidget* window) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (qobject_cast<QPushButton*>(b))
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
      QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { clicked << nameOf(b); });
    }
  }

  // Presses Alt+key where the focus is and tells what came of it: the menu that
  // opened, the button that was clicked, or where the focus went.
  QString pressAlt(Qt::Key key) {
    clicked.clear();
    QWidget* at = QApplication::focusWidget();
    EXPECT_NE(at, nullptr);
    QTest::keyClick(at ? at : frame.get(), key, Qt::AltModifier);
    settle();
    // A button pressed by its letter is released, and clicked, a moment later.
    const QDeadlineTimer deadline(2000);
    for (QAbstractButton* b : frame->findChildren<QAbstractButton*>())
      while (b->isDown() && !deadline.hasExpired()) QTest::qWait(10);
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      const QString title = menu->title();
      closePopups();
      return QStringLiteral("menu ") + title;
    }
    if (!clicked.isEmpty()) return QStringLiteral("clicked ") + clicked.join(u',');
    return QStringLiteral("focus ") + nameOf(QApplication::focusWidget());
  }

  // Alt pressed and released alone, then a letter: what came of it.
  QString tapAltThen(Qt::Key key) {
    QWidget* at = QApplication::focusWidget();
    QTest::keyPress(at, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(at, Qt::Key_Alt, Qt::AltModifier);
    settle();
    QTest::keyClick(QApplication::focusWidget(), key);
    settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const QString title = menu ? menu->title() : QStringLiteral("no menu");
    closePopups();
    return title;
  }

  struct KeyCase {
    Qt::Key key;
    QString outcome;
    std::function<void()> before = {};  // sets the window up for the case
    bool fromHome = true;               // the focus is put on the window's home control first
  };
  void pressEach(QWidget* home, const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
      if (c.before) c.before();
      if (c.fromHome) home->setFocus(Qt::OtherFocusReason);
      settle();
      SCOPED_TRACE(QKeySequence(Qt::ALT | c.key).toString().toStdString());
      EXPECT_EQ(pressAlt(c.key).toStdString(), c.outcome.toStdString());
    }
  }

  // The controls the Tab key visits from the focused one, until it comes round. Tab
  // stops once in a group of radio buttons (at the one focused last, or the first),
  // which is named by its group.
  static QString stop(const QWidget* w) {
    if (qobject_cast<const QRadioButton*>(w))
      if (auto* group = qobject_cast<const QGroupBox*>(w->parentWidget()))
        return QStringLiteral("group ") + group->title();
    return nameOf(w);
  }
  static QStringList tabChain(QWidget* start) {
    start->setFocus(Qt::OtherFocusReason);
    QStringList names{stop(QApplication::focusWidget())};
    for (int i = 0; i < 40; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      const QString name = stop(QApplication::focusWidget());
      if (name == names.front()) break;
      names << name;
    }
    return names;
  }

  std::unique_ptr<MainFrame> frame;
  QStringList clicked;
};

TEST_F(WindowKeysTest, TheBrowsersLettersPressItsButtonsBeforeTheMenuBar) {
  auto* b = open<LocationBrowser>(procedure::BrowseBRENVOLT);
  ASSERT_NE(b, nullptr);
  auto applyQuery = [b] {
    b->setQueryAsker([](QWidget*, const QString&) {
      return QueryAnswer{true, QStringLiteral("Rating >= 0")};
    });
    b->findChild<QAbstractButton*>(QStringLiteral("QueryButton"))->click();
  };
  auto categoryTab = [b] { b->tabs()->setCurrentIndex(LocationBrowser::CategoryTab); };
  const std::vector<KeyCase> beforeQuery{
      // "&Reset" waits for a query: its letter does nothing, and opens no menu either.
      {Qt::Key_R, "focus LocationList"},
      // Letters the window does not use are the menu bar's.
      {Qt::Key_B, "menu &Browse"},
      {Qt::Key_W, "menu &Window"},
  };
  pressEach(b->list(), beforeQuery);
  applyQuery();
  noteClicks(b);
  const std::vector<KeyCase> cases{
      {Qt::Key_Q, "clicked QueryButton"},
      {Qt::Key_R, "clicked ResetButton"},
      {Qt::Key_N, "clicked NewButton"},
      {Qt::Key_E, "clicked EditButton"},
      {Qt::Key_D, "clicked DeleteButton"},
      {Qt::Key_T, "clicked TestButton"},
      {Qt::Key_P, "clicked PrintButton"},  // the report wizard
      {Qt::Key_O, "clicked CloseButton"},
      {Qt::Key_S, "focus LocationList"},
      {Qt::Key_S, "clicked SelectCategoryButton", categoryTab},
  };
  pressEach(b->list(), cases);
  // The window has a "&Test"; its "&Tools" is reached by Alt alone, then the letter.
  b->list()->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(tapAltThen(Qt::Key_T).toStdString(), "&Tools");
}

TEST_F(WindowKeysTest, TheImportDialogsLettersReachItsControls) {
  auto* d = open<ImportMainWindow>(procedure::ImportMain);
  ASSERT_NE(d, nullptr);
  noteClicks(d);
  QWidget* cancel = nullptr;
  for (auto* b : d->findChildren<QPushButton*>())
    if (b->text() == QLatin1String("Cancel")) cancel = b;
  ASSERT_NE(cancel, nullptr);
  const std::vector<KeyCase> cases{
      {Qt::Key_F, "focus FileName"},
      {Qt::Key_B, "clicked &Browse"},
      {Qt::Key_O, "clicked &OK"},
      {Qt::Key_H, "menu &Help"},
  };
  pressEach(cancel, cases);
}

TEST_F(WindowKeysTest, TheExportDialogsLettersReachItsControlsAndASharedOneMovesBetweenThem) {
  auto* d = open<ExportDialog>(procedure::Export);
  ASSERT_NE(d, nullptr);
  d->typeButton(2)->setChecked(true);
  d->selectedButton()->setChecked(true);
  noteClicks(d);
  QWidget* cancel = nullptr;
  for (auto* b : d->findChildren<QPushButton*>())
    if (b->text() == QLatin1String("Cancel")) cancel = b;
  ASSERT_NE(cancel, nullptr);
  const std::vector<KeyCase> cases{
      {Qt::Key_X, "focus FileCombo"},
      {Qt::Key_B, "clicked &Browse"},
      {Qt::Key_E, "focus HTML - &Frame"},  // the group's checked type
      {Qt::Key_T, "clicked HTML - &Table"},
      {Qt::Key_H, "clicked &HTML - Simple"},
      {Qt::Key_F, "clicked HTML - &Frame"},
      {Qt::Key_D, "clicked Comma-&Delimited"},
      // "&ASCII" and "&All" share their letter: the focus goes from one to the other.
      {Qt::Key_A, "focus &ASCII"},
      {Qt::Key_A, "focus &All", {}, false},
      {Qt::Key_A, "focus &ASCII", {}, false},
      {Qt::Key_C, "focus &Selected"},
      {Qt::Key_S, "clicked &Selected"},
      {Qt::Key_P, "focus Category"},
      {Qt::Key_R, "focus Location"},  // "Export O&rder", not "&Reports"
      {Qt::Key_O, "clicked &OK"},
      {Qt::Key_W, "menu &Window"},
  };
  pressEach(cancel, cases);
  EXPECT_TRUE(d->selectedButton()->isChecked());  // the shared letter pressed nothing
  EXPECT_TRUE(d->typeButton(4)->isChecked());
}

TEST_F(WindowKeysTest, TabFollowsEachDialogsListOfControls) {
  auto* import = open<ImportMainWindow>(procedure::ImportMain);
  ASSERT_NE(import, nullptr);
  import->chooseMethod(QStringLiteral("Selected Category"));
  settle();
  EXPECT_EQ(tabChain(import->fileCombo()).join(u'\n').toStdString(),
            QStringList({"FileName", "&Browse", "group Import From",
                         "group Category Determination Method", "Category", "Internet Explorer...",
                         "Firefox...", "Chromium...", "&OK", "Cancel", "Help!"})
                .join(u'\n')
                .toStdString());

  auto* exporting = open<ExportDialog>(procedure::Export);
  ASSERT_NE(exporting, nullptr);
  exporting->typeButton(0)->setChecked(true);
  exporting->selectedButton()->setChecked(true);
  settle();
  EXPECT_EQ(tabChain(exporting->fileCombo()).join(u'\n').toStdString(),
            QStringList({"FileCombo", "&Browse", "group &Export Type", "group Export &Categories",
                         "Category", "group Export O&rder", "Export Site Info", "Export Rating",
                         "&OK", "Cancel", "Help!"})
                .join(u'\n')
                .toStdString());
}

TEST_F(WindowKeysTest, AfterTheQueryDialogTheStatusLineSaysBrowsingRecordsAgain) {
  auto* b = open<LocationBrowser>(procedure::BrowseBRENVOLT);
  ASSERT_NE(b, nullptr);
  // The pointer on the dialog's button puts the button's message up in the frame.
  auto hoverAndClick = [this](QWidget* d, const QString& closer) {
    auto* button = find<QAbstractButton>(d, closer);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(frame->statusBar()->currentMessage(), button->statusTip());
    button->click();
  };
  // The saved queries closed, and "Custom Query..." through the query dialog.
  for (const QString& closer : {QStringLiteral("CloseButton"), QStringLiteral("CancelButton"),
                                QStringLiteral("FinishButton")}) {
    SCOPED_TRACE(closer.toStdString());
    whenModal<SavedQueriesDialog>([&](SavedQueriesDialog* queries) {
      if (closer == QLatin1String("CloseButton")) return hoverAndClick(queries, closer);
      whenModal<QueryDialog>([&](QueryDialog* d) {
        if (closer == QLatin1String("FinishButton")) {
          click(d, QStringLiteral("ManualButton"));
          find<QLineEdit>(d, QStringLiteral("ManualEntry"))->setText(QStringLiteral("Rating >= 0"));
          messages.expect(QStringLiteral("Save Query"), Button::No);
        }
        hoverAndClick(d, closer);
        if (queries->isVisible()) click(queries, QStringLiteral("CloseButton"));
      });
      click(queries, QStringLiteral("SelectButton"));  // on "Custom Query..."
    });
    click(b, QStringLiteral("QueryButton"));
    // "Counting…" while the list's new order is built.
    ASSERT_TRUE(test::waitForOrders());
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("Browsing Records"));
    EXPECT_EQ(frame->focusWidget(), b->list());  // the frame's focus, once it is active again
  }
}

// A control's place as text, for the messages.
std::string place(const QWidget* w) {
  const QRect r = w->geometry();
  return QStringLiteral("%1,%2 %3x%4")
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toStdString();
}

// Every visible control of a window with its place.
std::map<QWidget*, std::string> places(QWidget* window) {
  std::map<QWidget*, std::string> out;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->isVisible()) out[w] = place(w);
  return out;
}

TEST_F(WindowKeysTest, ShowingAndHidingTheCategoryMovesNoOtherControl) {
  struct Case {
    QString procedure;
    std::function<void(QWidget*, bool)> showCategory;
  };
  const Case cases[] = {
      {procedure::Export,
       [](QWidget* w, bool on) {
         auto* d = static_cast<ExportDialog*>(w);
         (on ? d->selectedButton() : d->allButton())->setChecked(true);
       }},
      {procedure::ImportMain,
       [](QWidget* w, bool on) {
         static_cast<ImportMainWindow*>(w)->chooseMethod(on ? QStringLiteral("Selected Category")
                                                            : QStringLiteral("Make Best Guess"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure.toStdString());
    auto* w = open<ProcedureWindow>(c.procedure);
    ASSERT_NE(w, nullptr);
    c.showCategory(w, true);
    settle();
    const auto shown = places(w);
    const QSize size = w->size();
    for (bool on : {false, true}) {
      c.showCategory(w, on);
      settle();
      EXPECT_EQ(w->size(), size);
      for (const auto& [control, was] : shown)
        if (control->isVisible()) {
          EXPECT_EQ(place(control), was) << nameOf(control).toStdString() << " " << on;
        }
    }
  }
}

}  // namespace
}  // namespace bv
