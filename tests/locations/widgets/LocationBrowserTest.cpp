// The locations browser: single instance, tabs and headings, the category tab, the model over
// many rows, change notices, the row actions, dropped shortcuts, the list extension and the saved
// column layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "data/DayDate.h"
#include "fakes/FixedClock.h"
#include "fakes/OrderWait.h"
#include "fakes/RecordingServices.h"
#include "locations/LocationActions.h"
#include "locations/LocationColumns.h"
#include "locations/widgets/CategoryPicker.h"
#include "locations/widgets/LocationBrowser.h"
#include "locations/widgets/LocationForm.h"
#include "locations/widgets/LocationGraph.h"
#include "locations/widgets/LocationIcons.h"
#include "locations/widgets/LocationListExtension.h"
#include "locations/widgets/LocationListModel.h"
#include "locations/widgets/LocationsWindowFixture.h"
#include "ui/ListViews.h"
#include "ui/MdiHost.h"
#include "ui/OpenWindow.h"
#include "ui/SingleKeyLocator.h"

namespace bv {
namespace {

// Joined into one string, two lists that differ are printed by gtest as readable text, one entry
// to a line. An empty list and a list of one empty text both give "", so a check that must tell
// them apart has to look at the size too.
std::string lines(const QStringList& list) {
  return list.join(u'\n').toStdString();
}

// A host without an MDI area: a child comes up as a window of its own and no sub-window is handed
// back. It counts the requests to minimise the frame instead of acting on them, so a test can
// compare the count before and after an action.
class CountingHost : public MdiHost {
 public:
  QMdiSubWindow* addChildWindow(QWidget* w) override {
    // Qt deletes the widget once it has closed, so it has to come from the heap, and a pointer to
    // it must not be used after close().
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return nullptr;
  }
  void minimiseFrame() override { ++minimised; }
  int minimised = 0;
};

// Every test starts from the same three locations and changes them through the browser or through
// a LocationsFile of its own, which plays the part of another program. Expected lists are written
// out from these records, so a change to one of them touches most of the tests below.
class LocationBrowserTest : public test::LocationsWindowFixture {
 protected:
  // The locations go in as beta, Alpha, gamma, which is not their order by description, so a list
  // left in the order of entry does not pass. beta and gamma share the category News, Alpha and
  // beta share the rating 5: a filter on either field keeps two of the three, and a different two.
  LocationBrowserTest() {
    for (const char* c : {"News", "Tools"}) addCategory(c);
    add("beta", "http://b.example/", "News", 5);
    add("Alpha", "http://a.example/", "Tools", 5);
    add("gamma", "http://g.example/", "News", 9);
  }
  // The keyword is "http" whatever the address is, and fields not named here keep their defaults,
  // so the comments are empty and no visit is recorded.
  LocationRecord add(const char* description, const char* url, const char* category, int rating) {
    LocationRecord r;
    r.Description = description;
    r.Location = url;
    r.Category = category;
    r.Rating = rating;
    r.Keyword = "http";
    return addLocation(r);
  }
  // The services given here hold the Favorites folder but no link test; a test that needs one
  // builds its browser itself. The browser is returned only after settle(), so callers can read
  // rows at once without meeting a half-built order.
  std::unique_ptr<LocationBrowser> open() {
    auto b = std::make_unique<LocationBrowser>(
        *session, LocationServices{folder.filePath("Favorites")}, &host);
    b->show();
    settle();
    return b;
  }
  // Reads the model, not the view: the rows come in the order shown, and a column hidden in the
  // heading can still be read.
  static QStringList column(const LocationBrowser& b, int c = kDescriptionColumn) {
    QStringList texts;
    for (int r = 0; r < b.model()->rowCount(); ++r)
      texts << b.model()->index(r, c).data().toString();
    return texts;
  }
  // Goes from the current cell to the description in the same row, so it does not matter which
  // column is current. With no highlight the index is invalid and the result is an empty string.
  static QString current(const LocationBrowser& b) {
    return b.list()->currentIndex().siblingAtColumn(kDescriptionColumn).data().toString();
  }
  // Sends a press that carries only its text, with no real key code, so the receiver has to go by
  // the text. sendEvent delivers it before returning, and the highlight can be checked on the next
  // line.
  static void type(QWidget* w, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
  }
  // Handling one event can post another, hence several passes. They come before the wait so that
  // an order started by a pending event is already under way when the wait begins. A wait that
  // fails is reported, but the test goes on.
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(test::waitForOrders());
  }
  // Reads the store afresh, so the result shows what was really saved and not what the browser
  // holds. The address must match exactly. When there is none the test is marked as failed and a
  // default record comes back, so the caller's later checks still run.
  LocationRecord stored(const QString& url) {
    for (const auto& r : locations())
      if (r.Location == url) return r;
    ADD_FAILURE() << "no " << url.toStdString();
    return {};
  }

  // The browsers are given its address. As a member of the fixture it outlives those that the test
  // bodies hold as locals.
  CountingHost host;
};

TEST_F(LocationBrowserTest, OpensOnceWithItsTabsButtonsAndTips) {
  auto* first = openSingleInstance(new LocationBrowser(*session, LocationServices{}, &host), &host);
  ASSERT_NE(first, nullptr);
  // The first browser is still open here, so the second call has to give back nullptr and no
  // window.
  EXPECT_EQ(openSingleInstance(new LocationBrowser(*session, LocationServices{}, &host), &host),
            nullptr);
  EXPECT_EQ(first->windowTitle(), "Browse Locations");
  QStringList tabs;
  for (int i = 0; i < first->tabs()->count(); ++i) tabs << first->tabs()->tabText(i);
  EXPECT_EQ(lines(tabs), lines({"Description", "Location", "Category", "Rating", "Keyword"}));
  // Read as a Qt property, so the check does not depend on the class of the widget that shows the
  // hint.
  EXPECT_EQ(find<QWidget>(first, "Hint")->property("text").toString(),
            "Click on the column headings to change the order of displayed records.  Right-click "
            "for more options.");
  EXPECT_EQ(first->actionChoice()->currentText(), "URL");
  // Without a query dialog "&Query" waits, "&Reset" waits for a query, "&Test" for the link
  // test; each has its tip.
  for (const char* name : {"QueryButton", "ResetButton", "TestButton"}) {
    auto* b = find<QWidget>(first, name);
    EXPECT_FALSE(b->isEnabled()) << name;
    EXPECT_FALSE(b->toolTip().isEmpty()) << name;
  }
  EXPECT_EQ(find<QWidget>(first, "QueryButton")->toolTip(), "View selected records");
  // Only the first eleven entries that are not separators are compared; what follows them in the
  // menu is not checked here.
  QStringList popup;
  for (QAction* a : first->popupMenu()->actions())
    if (!a->isSeparator() && popup.size() < 11) popup << a->text();
  EXPECT_EQ(lines(popup),
            lines({"&New", "&Edit", "&Delete", "&Query", "&Reset", "Copy to clipboard (action)",
                   "Launch URL", "Get current URL from browser", "&Test", "&Print",
                   "&Filter on this value"}));
  // One action per command: its button, its tool button (with a tip of its own) and its popup
  // entry follow it.
  QAction* launchCommand = first->commandAction(LocationBrowser::Command::Launch);
  EXPECT_TRUE(first->popupMenu()->actions().contains(launchCommand));
  auto* launchTool = first->findChild<QToolButton*>("tool:Launch");
  auto* queryTool = first->findChild<QToolButton*>("tool:Query");
  ASSERT_TRUE(launchTool && queryTool);
  EXPECT_EQ(queryTool->toolTip(), "Query the database (show selected records)");
  EXPECT_FALSE(queryTool->isEnabled());
  // Off and then on: a widget that merely happens to start in the right state fails one of the two
  // rounds.
  for (bool enabled : {false, true}) {
    launchCommand->setEnabled(enabled);
    EXPECT_EQ(find<QWidget>(first, "LaunchButton")->isEnabled(), enabled);
    EXPECT_EQ(launchTool->isEnabled(), enabled);
  }
  first->close();
}

TEST_F(LocationBrowserTest, AQueryNarrowsEveryTabAndResetIsEnabledOnlyWhileOneIsApplied) {
  auto b = open();
  QStringList asked;
  // The answer the asker gives next: whether the query was confirmed, and its text. Each step sets
  // it before it asks for a query.
  QueryAnswer next{true, "Rating = 5"};
  // Takes the place of the query dialog. It notes the query it was handed and answers with next;
  // both are captured by reference, so assigning to next is enough to change the following answer.
  b->setQueryAsker([&](QWidget*, const QString& current) {
    asked << current;
    return next;
  });
  auto* reset = find<QWidget>(b.get(), "ResetButton");
  auto* resetTool = b->findChild<QToolButton*>("tool:Reset");
  EXPECT_TRUE(find<QWidget>(b.get(), "QueryButton")->isEnabled());
  EXPECT_TRUE(b->findChild<QToolButton*>("tool:Query")->isEnabled());
  EXPECT_FALSE(reset->isEnabled());
  EXPECT_FALSE(resetTool->isEnabled());

  click(b.get(), "QueryButton");
  // gamma is rated 9, so "Rating = 5" leaves the other two.
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta"}));
  EXPECT_TRUE(reset->isEnabled());
  EXPECT_TRUE(resetTool->isEnabled());
  EXPECT_EQ(b->queryText(), "Rating = 5");
  // Every tab's order keeps it, and it joins the Category tab's limit.
  b->tabs()->setCurrentIndex(LocationBrowser::RatingTab);
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta"}));
  // Set up before the button is pressed: the picker is modal, so the click does not return until
  // something has chosen a row and closed it.
  whenModal<CategoryPicker>([](CategoryPicker* picker) {
    picker->list()->setCurrentIndex(picker->list()->model()->index(0, 0));  // News
    click(picker, "SelectButton");
  });
  b->tabs()->setCurrentIndex(LocationBrowser::CategoryTab);
  click(b.get(), "SelectCategoryButton");
  // News alone would give beta and gamma, the query alone Alpha and beta; only beta is in both.
  EXPECT_EQ(lines(column(*b)), lines({"beta"}));
  b->tabs()->setCurrentIndex(LocationBrowser::DescriptionTab);

  // Cancelled, or not compiling: the applied query stays; the dialog is given it.
  next = {false, "Rating = 9"};
  click(b.get(), "QueryButton");
  // The invalid query brings up a message during the click, so its answer has to be waiting
  // beforehand.
  messages.answer(Button::Ok);
  next = {true, "Ratin = 9"};
  click(b.get(), "QueryButton");
  EXPECT_EQ(messages.lastTitle(), "Invalid Query");
  // Characters are counted from 1: the unknown name begins the text.
  EXPECT_TRUE(messages.lastText().endsWith("Unknown field \"Ratin\" at character 1."));
  // Three questions so far. The third was again handed "Rating = 5", so the cancelled "Rating = 9"
  // was not kept.
  EXPECT_EQ(lines(asked), lines({"", "Rating = 5", "Rating = 5"}));
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta"}));
  EXPECT_TRUE(reset->isEnabled());

  // "&Reset" (here through the popup) shows all and disables itself.
  for (QAction* a : b->popupMenu()->actions())
    if (a->text() == "&Reset") a->trigger();
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta", "gamma"}));
  EXPECT_FALSE(reset->isEnabled());
  EXPECT_FALSE(resetTool->isEnabled());
  EXPECT_EQ(b->queryText(), "");
  // A confirmed empty query is no query.
  next = {true, "  "};
  // Two spaces, not an empty string: a text of blanks counts as empty as well.
  b->query();
  EXPECT_FALSE(reset->isEnabled());
  EXPECT_EQ(b->model()->rowCount(), 3);
  // A query on the fields of the category the locations are filed under.
  next = {true, "CAT:Category = 'News' AND Rating > 5"};
  b->query();
  // The condition mixes a field of the category, marked CAT:, with the location's own Rating. News
  // holds beta at 5 and gamma at 9, so "Rating > 5" leaves gamma.
  EXPECT_EQ(lines(column(*b)), lines({"gamma"}));
}

TEST_F(LocationBrowserTest, TheSearchFieldNarrowsEveryTabWithTheQueryAndCountsTheMatches) {
  auto b = open();
  // hasFocus() is true only for a widget in the active window, so without this the focus checks
  // below would fail however the keys are handled.
  QApplication::setActiveWindow(b.get());
  QLineEdit* search = b->searchField();
  EXPECT_EQ(b->countNote()->text(), "3 locations");
  // Ctrl+F and "/" go to the field.
  QTest::keyClick(b->list(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(search->hasFocus());
  b->list()->setFocus();
  QTest::keyClick(b->list(), Qt::Key_Slash);
  EXPECT_TRUE(search->hasFocus());
  // The slash moved the focus and was not typed into the field.
  EXPECT_EQ(search->text(), "");

  // Words match in any letter case and a leading minus excludes. "EXAMPLE" is found in each of the
  // three addresses, though in no description, and "-gam" then drops gamma.
  QTest::keyClicks(search, "EXAMPLE -gam");
  settle();
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta"}));
  EXPECT_EQ(b->countNote()->text(), "2 of 3 locations");
  // On the Rating tab, under a query, and on the Category tab.
  b->tabs()->setCurrentIndex(LocationBrowser::RatingTab);
  settle();
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta"}));
  QueryAnswer next{true, "Category = 'News'"};
  b->setQueryAsker([&](QWidget*, const QString&) { return next; });
  b->query();
  settle();
  // The words leave Alpha and beta, the query leaves beta and gamma, so both together leave beta.
  EXPECT_EQ(lines(column(*b)), lines({"beta"}));
  // The total counts all stored locations, not the two that the query alone would leave.
  EXPECT_EQ(b->countNote()->text(), "1 of 3 locations");
  // isVisibleTo asks whether the note is shown within the browser, whatever the state of the
  // browser's own window.
  EXPECT_TRUE(b->queryNote()->isVisibleTo(b.get()));
  EXPECT_EQ(b->queryNote()->toolTip(), "Query: Category = 'News'");

  // A change notice that adds a matching location shows it.
  add("delta", "http://d.example/", "News", 5);
  settle();
  EXPECT_EQ(lines(column(*b)), lines({"beta", "delta"}));
  EXPECT_EQ(b->countNote()->text(), "2 of 4 locations");

  // The status line's reset takes the query away in one click; Esc clears the words.
  click(b.get(), "QueryReset");
  settle();
  EXPECT_EQ(b->queryText(), "");
  EXPECT_FALSE(b->queryNote()->isVisibleTo(b.get()));
  // The words outlive the query: gamma is still excluded by "-gam", while Alpha, filed under
  // Tools, is back.
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta", "delta"}));
  QTest::keyClick(search, Qt::Key_Escape);
  settle();
  EXPECT_EQ(search->text(), "");
  EXPECT_TRUE(b->isVisible()) << "Esc in a field with words only clears them";
  EXPECT_EQ(b->model()->rowCount(), 4);
  EXPECT_EQ(b->countNote()->text(), "4 locations");
}

TEST_F(LocationBrowserTest, TheLocatorTakesTheCharactersTypedInARow) {
  add("python guide", "http://p1.example/", "News", 1);
  add("python safety", "http://p2.example/", "News", 1);
  add("Safety first", "http://s.example/", "News", 1);
  auto b = open();
  // The characters have to be gathered into one text. "p" to "python " all fit "python guide"
  // first, and only the eighth character tells the two apart, while an "s" taken on its own would
  // go to "Safety first". The space inside the text has to count as part of it.
  for (QChar c : QStringLiteral("python s")) type(b->list(), c);
  EXPECT_EQ(current(*b), "python safety");
  // After a pause a character starts a new text; a space on its own is the list's.
  QTest::qWait(kLocatorTypingMs + 100);
  type(b->list(), "g");
  EXPECT_EQ(current(*b), "gamma");
  type(b->list(), "q");
  EXPECT_EQ(current(*b), "gamma") << "\"gq\" finds nothing: the highlight stays";
}

TEST_F(LocationBrowserTest, AFirstOpenSharesTheWidthByWhatTheColumnsHold) {
  // Long texts in two columns, short ones in Category and Comments, and nothing in the user name,
  // password and first custom column, so each kind of width can be checked.
  LocationRecord r;
  r.Description = "A description long enough to want a wide column of its own";
  r.Location = "https://www.example.com/a/long/path/to/a/page/of/the/site.html";
  r.Category = "News";
  r.Comments = "c";
  addLocation(r);
  auto b = open();
  QHeaderView* h = b->list()->horizontalHeader();
  const int character = b->list()->fontMetrics().averageCharWidth();
  // No record has a value in these columns: they get at most six average characters, but still
  // some width.
  for (int c : {kUserNameColumn, kPasswordColumn, kCustom1Column}) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(h->isSectionHidden(c));  // narrow, not hidden
    EXPECT_LE(h->sectionSize(c), 6 * character);
    EXPECT_GT(h->sectionSize(c), 0);
  }
  for (int c : {kCategoryColumn, kCommentsColumn, kRatingColumn}) {
    EXPECT_GT(h->sectionSize(kDescriptionColumn), h->sectionSize(c));
    EXPECT_GT(h->sectionSize(kLocationColumn), h->sectionSize(c));
  }
  // Double-clicking a heading's right edge fits the column to its values.
  h->resizeSection(kLocationColumn, 20);
  // The last pixel that belongs to the column: one that starts at 100 and is 20 wide ends at 119.
  // A point further right would lie in the next section.
  const int edge =
      h->sectionViewportPosition(kLocationColumn) + h->sectionSize(kLocationColumn) - 1;
  QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, QPoint(edge, h->height() / 2));
  // Compared with only the first part of the address, so the check does not depend on the exact
  // margins that the fit adds.
  EXPECT_GT(h->sectionSize(kLocationColumn),
            b->list()->fontMetrics().horizontalAdvance("https://www.example.com/a/long"));
}

TEST_F(LocationBrowserTest, AListFirstOpenedEmptySharesTheWidthWhenItFirstHasRows) {
  // The first use: the list opens empty and fills with an import.
  LocationsFile f(program->storage(), messages);
  ASSERT_EQ(f.open(), kOpened);
  // Emptied before the browser opens, since the case tested is a list that has had no row to
  // measure.
  for (const auto& r : locations()) ASSERT_TRUE(f.remove(r));
  LocationRecord r;
  r.Description = "A description long enough to want a wide column of its own";
  r.Location = "https://www.example.com/a/long/path/to/a/page/of/the/site.html";
  r.Category = "News";
  // First round: nobody touches the widths, and the first row has to widen the description. Second
  // round: the user has set a width before the row comes, and it must be kept.
  for (const bool userSized : {false, true}) {
    SCOPED_TRACE(userSized);
    // The first round left its record in the store; without this the second browser would not open
    // empty.
    if (userSized) {
      ASSERT_TRUE(f.remove(stored(r.Location)));
    }
    auto b = open();
    QHeaderView* h = b->list()->horizontalHeader();
    const int character = b->list()->fontMetrics().averageCharWidth();
    ASSERT_EQ(b->model()->rowCount(), 0);
    EXPECT_LE(h->sectionSize(kDescriptionColumn), 12 * character);
    // Seven characters lie well below the twenty that the other round has to pass, so a width
    // shared out again would be noticed.
    if (userSized) h->resizeSection(kDescriptionColumn, 7 * character);
    addLocation(r);
    settle();
    ASSERT_EQ(b->model()->rowCount(), 1);
    if (userSized)
      EXPECT_EQ(h->sectionSize(kDescriptionColumn), 7 * character);
    else
      EXPECT_GT(h->sectionSize(kDescriptionColumn), 20 * character);
  }
}

TEST_F(LocationBrowserTest, TabsHeadingsAndTheLocatorFollowTheOrder) {
  auto b = open();
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta", "gamma"}));
  EXPECT_EQ(b->model()->index(0, kRatingColumn).data().toString(), "5");
  b->tabs()->setCurrentIndex(LocationBrowser::RatingTab);
  // This tab runs from the highest rating down. Alpha and beta tie at 5 and appear in that
  // sequence although beta was added first.
  EXPECT_EQ(lines(column(*b)), lines({"gamma", "Alpha", "beta"}));
  // The locator searches the column the list is ordered by, here the rating, so a digit finds the
  // first location rated 5.
  type(b->list(), "5");
  EXPECT_EQ(current(*b), "Alpha");
  b->tabs()->setCurrentIndex(LocationBrowser::LocationTab);
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta", "gamma"}));
  // Every address begins with "http", so "H" fits them all in either letter case and the first row
  // is taken.
  type(b->list(), "H");
  EXPECT_EQ(current(*b), "Alpha");
  type(b->list(), "q");
  EXPECT_EQ(current(*b), "Alpha") << "no match leaves the highlight";

  // A heading sorts by its column, again turns it round; the locator searches it.
  b->sortByColumn(kCategoryColumn);
  EXPECT_EQ(lines(column(*b, kCategoryColumn)), lines({"News", "News", "Tools"}));
  // "t" fits only the category Tools, which is Alpha's; no description begins with it.
  type(b->list(), "t");
  EXPECT_EQ(current(*b), "Alpha");
  b->sortByColumn(kCategoryColumn);
  EXPECT_EQ(lines(column(*b, kCategoryColumn)), lines({"Tools", "News", "News"}));
  // Choosing a tab replaces the order set by a heading, and the heading's sort mark goes with it.
  b->tabs()->setCurrentIndex(LocationBrowser::DescriptionTab);
  EXPECT_EQ(lines(column(*b)), lines({"Alpha", "beta", "gamma"}));
  EXPECT_FALSE(b->list()->horizontalHeader()->isSortIndicatorShown());
}

TEST_F(LocationBrowserTest, CategoryTabShowsTheSelectedCategory) {
  auto b = open();
  b->tabs()->setCurrentIndex(LocationBrowser::CategoryTab);
  EXPECT_EQ(b->model()->rowCount(), 0) << "no category chosen yet";
  whenModal<CategoryPicker>([](CategoryPicker* picker) {
    picker->list()->setCurrentIndex(picker->list()->model()->index(0, 0));  // News
    click(picker, "SelectButton");
  });
  click(b.get(), "SelectCategoryButton");
  EXPECT_EQ(b->category(), "News");
  EXPECT_EQ(lines(column(*b)), lines({"beta", "gamma"}));
  // On this tab the locator searches the descriptions inside the chosen category. By category the
  // two rows could not be told apart, since both hold "News".
  type(b->list(), "g");
  EXPECT_EQ(current(*b), "gamma");
}

TEST_F(LocationBrowserTest, ChangeNoticesKeepTheHighlightAndUpdateRowsInPlace) {
  auto b = open();
  highlightRow(b->list(), 1);  // beta
  QStringList updated;
  // Column 1 is the description, so the list names the records whose rows were announced as
  // changed.
  QObject::connect(b->model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& i) {
    updated << i.siblingAtColumn(1).data().toString();
  });
  int resets = 0;
  QObject::connect(b->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });

  // A file of its own on the same storage: what it writes reaches the browser only as a change
  // notice, not as an action of the browser.
  LocationsFile f(program->storage(), messages);
  f.open();
  LocationRecord beta = stored("http://b.example/");
  beta.Comments = "seen";
  ASSERT_TRUE(f.update(beta));
  settle();
  // The comment plays no part in the order by description, so just one announcement is expected,
  // for beta's row, and no other row is touched.
  EXPECT_EQ(lines(updated), "beta");
  EXPECT_EQ(b->model()->index(1, kCommentsColumn).data().toString(), "seen");

  // A new record and a moved one: a new snapshot, the highlight staying on its record.
  LocationRecord aaa;
  aaa.Description = "Aardvark";
  aaa.Location = "http://aa.example/";
  aaa.Category = "News";
  ASSERT_TRUE(f.insert(aaa));
  settle();
  EXPECT_EQ(lines(column(*b)), lines({"Aardvark", "Alpha", "beta", "gamma"}));
  EXPECT_EQ(current(*b), "beta");
  // The new description moves the record from behind Alpha to the end of the list, and the
  // highlight has to go with the record, not stay on the row.
  beta.Description = "zulu";
  ASSERT_TRUE(f.update(beta));
  settle();
  EXPECT_EQ(lines(column(*b)), lines({"Aardvark", "Alpha", "gamma", "zulu"}));
  EXPECT_EQ(current(*b), "zulu");
  EXPECT_EQ(resets, 0) << "the view is never reset by a notice";
  f.close();
}

// Another program deletes the record under one persistent index (the view keeps several: the
// highlight, the selection, the hover) while a record kept moves to where it was: the two do
// not end up on one place, where dropping one would drop both from the model's list of them.
TEST_F(LocationBrowserTest, ADeletedRecordsIndexDoesNotLandOnAKeptOnesPlace) {
  auto b = open();
  const QPersistentModelIndex kept(b->model()->index(1, 1));                     // beta
  // On the heap, because the moment of its destruction is a step of the test: it has to go while
  // the other index lives on.
  auto gone = std::make_unique<QPersistentModelIndex>(b->model()->index(2, 1));  // gamma
  LocationsFile f(program->storage(), messages);
  f.open();
  ASSERT_TRUE(f.remove(stored("http://g.example/")));
  f.close();
  settle();
  ASSERT_EQ(lines(column(*b)), lines({"Alpha", "beta"}));
  // The index of the deleted record may be invalid or point elsewhere; what it must not do is
  // equal the kept one.
  EXPECT_FALSE(gone->isValid() && *gone == kept) << "two persistent indexes on one place";
  gone.reset();
  // The kept one is still known to the model: a new row above moves it along.
  LocationRecord aaa;
  aaa.Description = "Aardvark";
  aaa.Location = "http://aa.example/";
  aaa.Category = "News";
  f.open();
  ASSERT_TRUE(f.insert(aaa));
  f.close();
  settle();
  // Aardvark comes in above Alpha, so beta moves from row 1 to row 2.
  EXPECT_EQ(kept.row(), 2);
  EXPECT_EQ(kept.data().toString(), "beta");
}

TEST_F(LocationBrowserTest, CopyEachChoice) {
  auto b = open();
  b->tabs()->setCurrentIndex(LocationBrowser::LocationTab);
  highlightRow(b->list(), 0);  // Alpha, rated 5
  // The entry chosen in the action box and the text the clipboard must then hold. Alpha has no
  // site information; that case follows the one that left "5" on the clipboard, so the empty text
  // really has to replace it.
  const std::pair<const char*, const char*> cases[] = {
      {"URL", "http://a.example/"}, {"Description", "Alpha"}, {"Category", "Tools"},
      {"Keyword", "http"},          {"Rating", "5"},          {"Site Information", ""}};
  for (const auto& [choice, text] : cases) {
    SCOPED_TRACE(choice);
    b->actionChoice()->setCurrentText(choice);
    click(b.get(), "CopyButton");
    EXPECT_EQ(clipboard.text(), text);
  }
}

TEST_F(LocationBrowserTest, LaunchEachChoiceAndRecordTheVisitOnlyForTheUrl) {
  auto b = open();
  highlightRow(b->list(), 0);  // Alpha
  b->actionChoice()->setCurrentText("Description");
  click(b.get(), "LaunchButton");
  // The description itself is handed to the launcher. That counts as a launch but not as a visit,
  // so the record keeps its 0.
  EXPECT_EQ(lines(launcher.opened), "Alpha");
  EXPECT_EQ(stored("http://a.example/").LastVisit, 0);

  // These choices have nothing that could open them: each gives an error that names the choice,
  // and the launcher is not called, which the count of 1 after the loop confirms.
  for (const char* choice : {"Category", "Keyword", "Rating"}) {
    b->actionChoice()->setCurrentText(choice);
    messages.expect("Error");
    click(b.get(), "LaunchButton");
    EXPECT_EQ(messages.lastTitle(), "Error");
    EXPECT_EQ(messages.lastText(), QStringLiteral("No program associated with %1.").arg(choice));
  }
  EXPECT_EQ(launcher.opened.size(), 1);

  b->actionChoice()->setCurrentText("URL");
  click(b.get(), "LaunchButton");
  EXPECT_EQ(launcher.opened.last(), "http://a.example/");
  // The day comes from the fixture's fixed clock, so the recorded visit can be compared with an
  // exact day.
  EXPECT_EQ(stored("http://a.example/").LastVisit, dayNumber(QDate(1999, 8, 19)));
  // The button leaves the frame alone; a double-click that launches does not, as the next test
  // shows.
  EXPECT_EQ(host.minimised, 0);
}

TEST_F(LocationBrowserTest, DoubleClickStartsTheUrlOrOpensTheForm) {
  auto b = open();
  highlightRow(b->list(), 1);  // beta
  program->options.doubleClickAction = kStartUrl;
  b->doubleClicked();
  EXPECT_EQ(lines(launcher.opened), "http://b.example/");
  EXPECT_EQ(stored("http://b.example/").LastVisit, dayNumber(QDate(1999, 8, 19)));
  EXPECT_EQ(host.minimised, 1);

  program->options.doubleClickAction = kEditRecord;
  QString shown;
  // The form is modal, so this is set up before the double-click. Rejecting it closes it without
  // saving and lets doubleClicked() return.
  whenModal<LocationForm>([&](LocationForm* form) {
    shown = form->location().Description;
    form->reject();
  });
  b->doubleClicked();
  EXPECT_EQ(shown, "beta");
  // Both counts still stand at 1 from the launch above: opening the form neither launches anything
  // nor minimises the frame.
  EXPECT_EQ(launcher.opened.size(), 1);
  EXPECT_EQ(host.minimised, 1);
}

// A launch that opened nothing records no visit and leaves the frame as it is, for "Launch URL"
// and for the double-click alike; a program starts only after Yes.
TEST_F(LocationBrowserTest, OnlyALaunchThatOpenedRecordsTheVisitAndMinimises) {
  add("touch", "/usr/bin/touch pwned", "Tools", 1);
  const int today = dayNumber(QDate(1999, 8, 19));
  // One row for each way a launch can end. The answers are given to the messages in turn, started
  // is what the launcher must have run, and visited decides both the recorded day and, for a
  // double-click, the minimising.
  const struct {
    const char* name;
    bool commandLine;  // the location is a command line, else an http one
    std::vector<Button> answers;
    QStringList started;
    bool visited;
  } cases[] = {
      {"no handler for it", false, {}, {}, false},
      {"a program the user declines", true, {Button::No}, {}, false},
      {"a program the user starts", true, {Button::Yes}, {"start [/usr/bin/touch] [pwned]"}, true},
  };
  program->options.doubleClickAction = kStartUrl;
  for (const bool doubleClick : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (doubleClick ? ", double-click" : ", Launch URL"));
      auto b = open();
      b->tabs()->setCurrentIndex(LocationBrowser::LocationTab);
      const bool startsProgram = c.commandLine;
      // The launcher is shared by all rounds, so what the last one left is cleared. With opens
      // false the http address finds no handler; the command line can be run only when its program
      // is listed.
      launcher.opens = false;
      launcher.started.clear();
      launcher.programs.clear();
      if (startsProgram) launcher.programs = {{"/usr/bin/touch", "/usr/bin/touch"}};
      // In the Location order the command line comes before the http locations.
      highlightRow(b->list(), startsProgram ? 0 : 1);
      const QString url = startsProgram ? "/usr/bin/touch pwned" : "http://a.example/";
      {
        LocationsFile f(program->storage(), messages);
        f.open();
        // The "Launch URL" round leaves today's day on the command line's record, so the visit is
        // put back to 0 before each case. Otherwise the double-click round could pass without
        // recording anything.
        ASSERT_TRUE(recordVisit(f, url, 0));
      }
      messages.shown.clear();
      for (Button a : c.answers) messages.answer(a);
      if (!startsProgram) messages.expect("Error Code 31");
      // The host keeps counting over all the rounds, so only the difference made by this launch is
      // compared.
      const int minimised = host.minimised;

      if (doubleClick)
        b->doubleClicked();
      else
        click(b.get(), "LaunchButton");

      EXPECT_EQ(lines(launcher.started), lines(c.started));
      EXPECT_EQ(stored(url).LastVisit, c.visited ? today : 0);
      // One more only for a double-click that started something; "Launch URL" does not minimise
      // even when the program starts.
      EXPECT_EQ(host.minimised - minimised, doubleClick && c.visited ? 1 : 0);
      ASSERT_FALSE(messages.shown.empty());
      // For a program the question comes first, whatever follows the answer; for the address it is
      // the last message that matters.
      EXPECT_EQ(startsProgram ? messages.shown.front().title : messages.lastTitle(),
                startsProgram ? "Start Program" : "Error Code 31");
      b->close();
      b.reset();
      settle();
    }
  }
}

// A link test that hands back a set result and fills the record as the real one does.
struct ScriptedLinkTest {
  LinkTestResult result = LinkTestResult::Undetermined;
  std::function<void()> during;  // what happens elsewhere while the test runs
  QStringList tested;
  QWidget* over = nullptr;
  // Fills in the record whatever the result is, so even a cancelled test hands back changed
  // fields, and it is for the browser not to save them. during runs before the return, which puts
  // a write by someone else between the browser's reading of the record and its saving.
  LinkTestResult operator()(LocationRecord& record, QWidget* window) {
    tested << record.Location;
    over = window;
    record.MovedTo = "https://a.example/moved";
    record.Custom2 = "HTTP/1.1 301 Moved Permanently";
    if (during) during();
    return result;
  }
};

TEST_F(LocationBrowserTest, TestSavesAPassOrFailWithTodayAndNothingOtherwise) {
  ScriptedLinkTest linkTest;
  // Built here because open() passes no link test. The lambda refers to linkTest instead of
  // copying it, so a result set later takes effect and the calls noted can be read back; linkTest
  // is declared first and so outlives the browser.
  auto b = std::make_unique<LocationBrowser>(
      *session,
      LocationServices{folder.filePath("Favorites"),
                       [&](LocationRecord& r, QWidget* w) { return linkTest(r, w); }},
      &host);
  b->show();
  settle();
  EXPECT_TRUE(find<QWidget>(b.get(), "TestButton")->isEnabled());
  const LocationRecord before = stored("http://a.example/");
  const int today = dayNumber(QDate(1999, 8, 19));

  struct Case {
    const char* name;
    LinkTestResult result;
    int validated;  // URL:Validated after the test; 0 with nothing saved
  };
  const Case cases[] = {{"passed", LinkTestResult::Passed, 1},
                        {"failed", LinkTestResult::Failed, 2},
                        {"undetermined", LinkTestResult::Undetermined, 0},
                        {"cancelled", LinkTestResult::Cancelled, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      LocationsFile f(program->storage(), messages);
      f.open();
      // A copy goes to update, so that before stays untouched as the record the unsaved cases are
      // compared with.
      LocationRecord reset = before;
      ASSERT_TRUE(f.update(reset));
    }
    // Lets the browser take in the restored record before the row is highlighted and tested; the
    // last case may have changed it.
    settle();
    highlightRow(b->list(), 0);  // Alpha
    linkTest.result = c.result;
    linkTest.tested.clear();
    click(b.get(), "TestButton");
    settle();
    EXPECT_EQ(lines(linkTest.tested), "http://a.example/");
    EXPECT_EQ(linkTest.over, b.get());
    const LocationRecord after = stored("http://a.example/");
    if (c.validated != 0) {
      EXPECT_EQ(after.Validated, c.validated);
      EXPECT_EQ(after.LastValidated, today);
      EXPECT_EQ(after.MovedTo, "https://a.example/moved");
      EXPECT_EQ(after.Custom2, "HTTP/1.1 301 Moved Permanently");
    } else {
      // The link test did fill in the moved address and the header line, so an equal record shows
      // that nothing of it was saved.
      EXPECT_TRUE(after == before);
    }
    const QIcon icon =
        b->model()->index(0, kValidatedColumn).data(Qt::DecorationRole).value<QIcon>();
    // Equal cache keys mean the same icon, not just one that looks alike. A case that saves
    // nothing expects the icon for 0, the state the record was put back to.
    EXPECT_EQ(icon.cacheKey(), validationIcon(c.validated).cacheKey());
    EXPECT_TRUE(b->isVisible()) << "the browser stays open";
  }

  // A change another program makes while the test runs is not overwritten.
  linkTest.result = LinkTestResult::Passed;
  linkTest.during = [&] {
    LocationsFile f(program->storage(), messages);
    f.open();
    LocationRecord other = stored("http://a.example/");
    other.Comments = "written meanwhile";
    ASSERT_TRUE(f.update(other));
  };
  messages.expect("Record Was Not Updated");
  click(b.get(), "TestButton");
  const LocationRecord after = stored("http://a.example/");
  EXPECT_EQ(after.Comments, "written meanwhile");
  // The last case of the loop was cancelled, so the record went into this test with 0. The pass
  // just obtained is dropped whole and not merged into the other program's change.
  EXPECT_EQ(after.Validated, 0);
  EXPECT_EQ(messages.lastText(), "This record was changed by another station.");
}

TEST_F(LocationBrowserTest, DroppedShortcutsAreAddedAndADraggedRowCarriesItsUrl) {
  auto b = open();
  // Writes a shortcut below the test folder, making its directories first, and returns its address
  // as a file. The file is closed when the lambda returns, so the text is on disk before the drop
  // reads it.
  auto write = [&](const QString& relative, const QString& url) {
    const QString p = folder.filePath(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(("[InternetShortcut]\nURL=" + url + "\n").toUtf8());
    return QUrl::fromLocalFile(p);
  };
  QMimeData drop;
  // A shortcut at the top of Favorites, one in a subfolder that names its category, one whose
  // address Alpha already has, and a file that is no shortcut. Only the first two add a location.
  drop.setUrls({write("Favorites/Top.url", "http://top.example/"),
                write("Favorites/News/Daily.url", "http://daily.example/"),
                write("Favorites/Old.url", "http://a.example/"),
                QUrl::fromLocalFile(folder.filePath("notes.txt"))});
  ASSERT_TRUE(b->model()->canDropMimeData(&drop, Qt::CopyAction, -1, -1, {}));
  // Row and column -1 with an invalid parent is how Qt describes a drop on the list as a whole,
  // not between two rows.
  ASSERT_TRUE(b->model()->dropMimeData(&drop, Qt::CopyAction, -1, -1, {}));
  settle();
  EXPECT_EQ(stored("http://top.example/").Category, "Internet Explorer");
  EXPECT_EQ(stored("http://daily.example/").Category, "News");
  EXPECT_EQ(stored("http://daily.example/").Description, "Daily.url");
  // Three from the fixture and two from the drop.
  EXPECT_EQ(locations().size(), 5u) << "the URL already there adds nothing";
  EXPECT_EQ(b->model()->rowCount(), 5);

  QMimeData text;
  text.setText("just text");
  EXPECT_FALSE(b->model()->canDropMimeData(&text, Qt::CopyAction, -1, -1, {}));

  // The drop has added rows, so gamma is looked up by its record's position and not by the row it
  // had before.
  const int row = b->model()->rowOf(stored("http://g.example/").position);
  // mimeData hands over a new object that the caller has to delete. The drag carries the address
  // twice: as plain text and as a URL.
  std::unique_ptr<QMimeData> drag(b->model()->mimeData({b->model()->index(row, 2)}));
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->text(), "http://g.example/");
  ASSERT_EQ(drag->urls().size(), 1);
  EXPECT_EQ(drag->urls().first().toString(), "http://g.example/");
}

TEST_F(LocationBrowserTest, ColumnLayoutIsRestoredAfterARestartUntilTheDesignChanges) {
  {
    // Each block closes and destroys its browser before the next one opens, so the layout can pass
    // from one to the other only through what was saved.
    auto b = open();
    QHeaderView* h = b->list()->horizontalHeader();
    // moveSection takes places on the screen, not column numbers, so the column's present place is
    // asked for first.
    h->moveSection(h->visualIndex(kCategoryColumn), 1);
    h->setSectionHidden(kCommentsColumn, true);
    h->resizeSection(kLocationColumn, 321);
    b->close();
  }
  {
    auto b = open();
    QHeaderView* h = b->list()->horizontalHeader();
    EXPECT_EQ(h->visualIndex(kCategoryColumn), 1);
    EXPECT_TRUE(h->isSectionHidden(kCommentsColumn));
    EXPECT_EQ(h->sectionSize(kLocationColumn), 321);
    b->close();
  }
  // A layout saved under another design is dropped once.
  program->positionIni().setValue("BrowseBRENVOLT", "SRCFOriginal?Browse:1", "an older design");
  {
    auto b = open();
    QHeaderView* h = b->list()->horizontalHeader();
    // A place equal to the column's own number means the layout as designed; the move saved above
    // is gone.
    EXPECT_EQ(h->visualIndex(kCategoryColumn), kCategoryColumn);
    EXPECT_FALSE(h->isSectionHidden(kCommentsColumn));
    // Opening has also written the present design over the old one. That is why the layout is
    // dropped only once: the next browser finds a design that matches.
    EXPECT_EQ(program->positionIni().value("BrowseBRENVOLT", "SRCFOriginal?Browse:1"),
              locationListDesign());
    b->close();
  }
}

TEST_F(LocationBrowserTest, ListExtensionFiltersExportsPrintsAndGraphs) {
  auto b = open();
  b->tabs()->setCurrentIndex(LocationBrowser::LocationTab);
  LocationListExtension* ext = b->extension();
  // The filter takes both its column and its value from the current cell, so the cell has to be
  // the category of beta and not just any cell in its row.
  b->list()->setCurrentIndex(b->model()->index(1, kCategoryColumn));  // beta, News
  ext->action("FilterOnValue")->trigger();
  EXPECT_EQ(lines(column(*b)), lines({"beta", "gamma"}));
  EXPECT_TRUE(ext->action("ClearFilter")->isEnabled());

  b->list()->horizontalHeader()->setSectionHidden(kLocationColumn, true);
  const QString csv = folder.filePath("list.csv");
  // The export follows what the list shows: the filtered rows only, and no hidden column, which is
  // why Location is missing between Description and Category below.
  ASSERT_TRUE(ext->exportTo(csv));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList rows = QString::fromUtf8(f.readAll()).split("\r\n");
  EXPECT_EQ(rows.value(0).section(u',', 0, 3), "Validated,Description,Category,Rating");
  // The leading comma is the empty Validated field of a location that was not tested.
  EXPECT_EQ(rows.value(1).section(u',', 0, 3), ",beta,News,5");
  EXPECT_EQ(rows.size(), 4);  // heading, two rows, the empty end

  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.filePath("list.pdf"));
  ext->print(printer);
  // Only a sign that a file with some content was written; what the pages show is not checked.
  EXPECT_GT(QFileInfo(folder.filePath("list.pdf")).size(), 500);

  // The graph is given the order the list shows, filter included. Without the filter Alpha would
  // count too, and the first bar would be "5:2".
  LocationGraph graph(*session, *b->model()->order());
  graph.choice()->setCurrentIndex(1);  // per rating
  QStringList bars;
  for (const auto& [label, n] : graph.chart()->bars())
    bars << QStringLiteral("%1:%2").arg(label).arg(n);
  EXPECT_EQ(lines(bars), lines({"5:1", "9:1"}));

  ext->action("ClearFilter")->trigger();
  EXPECT_EQ(b->model()->rowCount(), 3);
  EXPECT_FALSE(ext->action("ClearFilter")->isEnabled());
}

// 100,000 locations, made once for the tests that need them.
class LargeListTest : public ::testing::Test {
 protected:
  // The program gets the messages and the folder, so they are made first. The inserts are grouped
  // in a batch, and flushBatch has to come before a test counts the rows.
  static void SetUpTestSuite() {
    dir = new QTemporaryDir;
    messages = new test::ScriptedMessages;
    program =
        new Program(*messages, ProgramPaths{dir->path(), dir->path()}, test::kTestPassphrase, 300);
    CategoriesFile categories(program->storage(), *messages);
    categories.open();
    CategoryRecord c{"Many", 0, {}};
    categories.insert(c);
    LocationsFile f(program->storage(), *messages);
    f.open();
    f.beginBatch();
    for (int i = 0; i < kRows; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("http://%1.example/").arg(i);
      // The letter goes round from a to z and the number is padded to six digits: 0 gives "a site
      // 000000" and 27 gives "b site 000027". In the order by description the letters form 26
      // blocks, each rising by number.
      r.Description =
          QStringLiteral("%1 site %2").arg(QChar(u'a' + i % 26)).arg(i, 6, 10, QLatin1Char('0'));
      r.Category = "Many";
      f.tryInsert(r);
    }
    f.flushBatch();
  }
  // Pending events are handled while the program still exists, as they may refer to it. Then
  // everything goes in the reverse order of its making, the program before the messages and the
  // folder it was given.
  static void TearDownTestSuite() {
    QApplication::processEvents();
    delete program;
    delete messages;
    delete dir;
  }
  static constexpr int kRows = 100000;
  static inline QTemporaryDir* dir = nullptr;
  static inline test::ScriptedMessages* messages = nullptr;
  // One store serves all tests of the suite, and they count on exactly kRows locations: a test
  // that adds or removes one has to put things back before it ends.
  static inline Program* program = nullptr;
};

TEST_F(LargeListTest, ModelReadsOnlyThePagesItShows) {
  LocationListModel model(*program);
  model.setOrder(LocationSort::byKey("K_Description"), {});
  QTableView view;
  view.setModel(&model);
  // A small window, so that the view asks for few rows and the limits on page reads below mean
  // something.
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(test::waitForOrders(&model));
  EXPECT_EQ(model.rowCount(), kRows);
  EXPECT_EQ(model.index(0, kDescriptionColumn).data().toString(), "a site 000000");
  EXPECT_LE(model.pageReads(), 2) << "the first screen is one page";

  view.scrollToBottom();
  QApplication::processEvents();
  // "z" goes to the numbers that leave 25 when divided by 26; the largest below 100,000 is 26 *
  // 3845 + 25 = 99,995.
  EXPECT_EQ(model.index(kRows - 1, kDescriptionColumn).data().toString(), "z site 099995");
  EXPECT_LE(model.pageReads(), 5);

  // The locator goes to the store, not through the rows.
  const int before = model.pageReads();
  // The capital has to find the first description with a small "m". Twelve letters come before it,
  // so the expected row is 15,388 + 30,768 = 46,156.
  const QModelIndexList found =
      model.match(model.index(0, kDescriptionColumn), Qt::DisplayRole, "M", 1, Qt::MatchStartsWith);
  ASSERT_EQ(found.size(), 1);
  // Four letters ("a" to "d") begin 3,847 descriptions each, the others 3,846.
  EXPECT_EQ(found.first().row(), 4 * 3847 + 8 * 3846);
  // A match gives back only an index. As no text was asked for at that row, its page has not been
  // read.
  EXPECT_EQ(model.pageReads(), before);
}

// While the full order of a new order is built on its own thread, the list
// shows the first rows of that order, and the records the view holds stay
// highlighted when the full order is put in place.
TEST_F(LargeListTest, TheFirstRowsComeAtOnceAndTheHighlightSurvivesTheFullOrder) {
  LocationListModel model(*program);
  QTableView view;
  view.setModel(&model);
  model.setOrder(LocationSort::byKey("K_Location"), {});
  // No event has been processed since setOrder, so the first rows must have been read within the
  // call itself, with the full order still to come.
  ASSERT_TRUE(model.counting());
  ASSERT_EQ(model.rowCount(), LocationListModel::kFirstRows);
  // Locations in their own order: "http://0.", "http://1.", "http://10.", ...
  EXPECT_EQ(model.index(0, kLocationColumn).data().toString(), "http://0.example/");
  EXPECT_EQ(model.index(2, kLocationColumn).data().toString(), "http://10.example/");
  const QString lastShown =
      model.index(LocationListModel::kFirstRows - 1, kLocationColumn).data().toString();
  view.setCurrentIndex(model.index(5, kLocationColumn));
  const QString highlighted = view.currentIndex().data().toString();

  ASSERT_TRUE(test::waitForOrders(&model));
  EXPECT_EQ(model.rowCount(), kRows);
  // The row that ended the short list must hold the same record in the full one; otherwise the
  // rows would jump under the reader.
  EXPECT_EQ(model.index(LocationListModel::kFirstRows - 1, kLocationColumn).data().toString(),
            lastShown);
  EXPECT_EQ(view.currentIndex().data().toString(), highlighted);

  // Read again with the highlight far down: it stays on its record before and after.
  view.setCurrentIndex(model.index(54321, kLocationColumn));
  const QString far = view.currentIndex().data().toString();
  model.reread();
  EXPECT_TRUE(model.counting());
  EXPECT_EQ(view.currentIndex().data().toString(), far);
  ASSERT_TRUE(test::waitForOrders(&model));
  EXPECT_EQ(view.currentIndex().row(), 54321);
  EXPECT_EQ(view.currentIndex().data().toString(), far);
}

// A first read that needs more work than the window may spend (an order without a key sorts
// every record) leaves the list empty for a moment: the builder's thread sends the first rows
// ahead of the full order, and they are the full order's first rows.
TEST_F(LargeListTest, AFirstReadTooLongForTheWindowComesFromTheBuilder) {
  LocationListModel model(*program);
  // Made before the order is set, so the signal cannot come before the spy is listening.
  QSignalSpy shown(&model, &LocationListModel::firstRowsShown);
  model.setOrder(LocationSort::byField("Comments", true), {});  // no key; equal, by row id
  EXPECT_EQ(model.rowCount(), 0);
  // wait() runs the event loop and returns as soon as the signal comes; the time is only an upper
  // limit.
  ASSERT_TRUE(shown.wait(20000));
  EXPECT_TRUE(model.counting());
  ASSERT_EQ(model.rowCount(), LocationListModel::kFirstRows);
  // The comments are all empty, so the row id alone decides, and the order is a descending one:
  // the location entered last comes first.
  EXPECT_EQ(model.index(0, kLocationColumn).data().toString(),
            QStringLiteral("http://%1.example/").arg(kRows - 1));
  const QString last =
      model.index(LocationListModel::kFirstRows - 1, kLocationColumn).data().toString();
  ASSERT_TRUE(test::waitForOrders(&model));
  EXPECT_EQ(model.rowCount(), kRows);
  EXPECT_EQ(model.index(LocationListModel::kFirstRows - 1, kLocationColumn).data().toString(),
            last);
}

// A first read cut short by its limit gives the rows it read: the first of the order.
TEST_F(LargeListTest, AFirstReadCutShortGivesTheFirstRowsItRead) {
  LocationsFile f(program->storage(), *messages);
  f.open();
  LocationLimits limits;  // one location in a hundred, found along the Description key
  // Matches the numbers that end in 99: 99, 199 and so on up to 99,999, which makes 1,000 of them,
  // the kRows / 100 expected below.
  limits.query = Filter::contains(LocationRecord::table(), QStringLiteral("Location"),
                                  QStringLiteral("99.example"));
  LocationOrder order(program->storage(), *messages, LocationSort::byKey("K_Description"), limits);
  bool within = true;
  const std::vector<qint64> first = order.readFirst(LocationListModel::kFirstRows, 40000, &within);
  EXPECT_FALSE(within);
  ASSERT_FALSE(first.empty());
  // Fewer than were asked for, so it was the limit that ended the read and not a full first
  // screen.
  ASSERT_LT(first.size(), static_cast<size_t>(LocationListModel::kFirstRows));
  ASSERT_TRUE(order.takeSnapshot());
  ASSERT_EQ(order.ids().size(), static_cast<size_t>(kRows / 100));
  // Compares only as many ids as the short read gave: they have to be the beginning of the full
  // order, with none left out between them.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), order.ids().begin()));
}

// A newer order replaces one still being built: only the last is put in place.
TEST_F(LargeListTest, ASecondOrderCancelsTheFirst) {
  LocationListModel model(*program);
  model.setOrder(LocationSort::byField("Comments", false), {});  // no key: a sort of every record
  // Follows at once, with no event handled in between, so the first order has had no chance to be
  // put in place.
  model.setOrder(LocationSort::byKey("K_Description"), {});
  ASSERT_TRUE(test::waitForOrders(&model));
  EXPECT_EQ(model.ordersPlaced(), 1);
  EXPECT_EQ(model.order()->sort(), LocationSort::byKey("K_Description"));
  EXPECT_EQ(model.rowCount(), kRows);
  EXPECT_EQ(model.index(0, kDescriptionColumn).data().toString(), "a site 000000");
}

// A change committed while the full order is built is in the order put in place.
TEST_F(LargeListTest, AChangeDuringTheBuildIsNotLost) {
  LocationListModel model(*program);
  model.setOrder(LocationSort::byKey("K_Description"), {});
  // Makes sure that the insert below really falls into the time of the build; after it the test
  // would show nothing.
  ASSERT_TRUE(model.counting());
  LocationsFile f(program->storage(), *messages);
  f.open();
  LocationRecord r;
  r.Location = "http://new.example/";
  r.Description = "zz the newest";
  r.Category = "Many";
  ASSERT_TRUE(f.insert(r));
  ASSERT_TRUE(test::waitForOrders(&model));
  // The second "z" sorts after the space in "z site 099995", so the new record is the last row,
  // with the index kRows.
  EXPECT_EQ(model.rowCount(), kRows + 1);
  EXPECT_EQ(model.index(kRows, kDescriptionColumn).data().toString(), "zz the newest");
  // Puts the shared store back to kRows locations for the tests that follow.
  ASSERT_TRUE(f.remove(r));
  ASSERT_TRUE(test::waitForOrders(&model));
  EXPECT_EQ(model.rowCount(), kRows);
}

// A search whose words exclude some records is read by the builder's thread, whose first read
// is the whole order when it finds fewer rows than a screen.
TEST_F(LargeListTest, ASearchThatExcludesIsReadByTheBuilderAndCountedAtOnce) {
  struct Case {
    const char* words;
    QStringList descriptions;
  };
  // "00012" is found in the descriptions numbered 000120 to 000129, and the two exclusions leave
  // eight. Their letters run from q to z without starting again at a, so the order by description
  // is also that of the numbers. In the second case each address holds "http", so nothing is left.
  const Case cases[] = {
      {"00012 -000125 -000127",
       {"q site 000120", "r site 000121", "s site 000122", "t site 000123", "u site 000124",
        "w site 000126", "y site 000128", "z site 000129"}},
      {"site 00012 -http", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    LocationListModel model(*program);
    LocationLimits limits;
    limits.search = QString::fromLatin1(c.words);
    model.setOrder(LocationSort::byKey("K_Description"), limits);
    // Nothing is read within setOrder this time: the list stays empty until the builder's rows
    // come in.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.counting());
    ASSERT_TRUE(test::waitForOrders(&model));
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
      shown << model.index(row, kDescriptionColumn).data().toString();
    EXPECT_EQ(shown, c.descriptions);
    // The total covers all locations and has its thousands separated, and a search that finds
    // nothing still says "0 of 100,000 locations".
    EXPECT_EQ(model.countText(),
              QStringLiteral("%1 of 100,000 locations").arg(c.descriptions.size()));
  }
}

}  // namespace
}  // namespace bv
