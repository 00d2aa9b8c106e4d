/*
 * Drives the category, fragment and location windows as a user would: a test stores records, opens
 * a window, fills its controls by name and clicks, then compares both the stored records and the
 * lists on screen. A click that opens a modal dialog doesn't return until that dialog closes, so
 * whenModal must be given the steps for it beforehand, and those steps have to end by closing it.
 * Message boxes go through the messages object, which records their titles and texts and gives the
 * answers set in advance. Windows share one session, which also keeps track of the single-instance
 * ones.
 */
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "LocationsWindowFixture.h"
#include "locations/widgets/CategoryBrowser.h"
#include "locations/widgets/CategoryForm.h"
#include "locations/widgets/CategoryLocationsWindow.h"
#include "locations/widgets/CategoryPicker.h"
#include "locations/widgets/FragmentForm.h"
#include "locations/widgets/LocationForm.h"
#include "ui/MdiHost.h"
#include "ui/OpenWindow.h"
#include "ui/OpenWindows.h"

namespace bv {
namespace {

class CategoryWindowsTest : public test::LocationsWindowFixture {
 protected:
  // The texts of one column of a list, top to bottom.
  static QStringList column(const QTableView* list, int c = 0) {
    QStringList texts;
    for (int r = 0; r < list->model()->rowCount(); ++r)
      texts << list->model()->index(r, c).data().toString();
    return texts;
  }
  // Selects the row whose first column equals the text exactly; buttons such as Edit and Delete
  // then act on that row. A missing text fails here instead of leaving another row selected.
  static void highlight(QTableView* list, const QString& text) {
    const int row = column(list).indexOf(text);
    ASSERT_GE(row, 0) << text.toStdString();
    list->setCurrentIndex(list->model()->index(row, 0));
  }
  // A Browse Categories window on screen, highlighting a category.
  std::unique_ptr<CategoryBrowser> browse(const QString& highlighted = {}) {
    auto w = std::make_unique<CategoryBrowser>(*session);
    w->show();
    // A failed assertion inside highlight leaves only that helper, so the window is still returned
    // and the test goes on.
    if (!highlighted.isEmpty()) highlight(w->list(), highlighted);
    return w;
  }
};

TEST_F(CategoryWindowsTest, RenameMovesTheLocationsAndFragmentsAlong) {
  addCategory("News", "daily");
  addCategory("Other");
  addLocation("http://a.example", "News");
  addLocation("http://b.example", "Other");
  addFragment("News", html::kAfterCategory, "<hr>");
  auto w = browse("News");

  // Copied out while the form is still open, since the test has no hold on it once the click
  // returns. If the dialog never appeared, the value would stay None and the check below would
  // fail.
  Response response = Response::None;
  whenModal<CategoryForm>([&response](CategoryForm* form) {
    EXPECT_EQ(form->windowTitle(), "Edit Category");
    EXPECT_EQ(column(form->fragmentList()), QStringList{"After Category"});
    EXPECT_EQ(column(form->locationList(), 1), QStringList{"http://a.example"});
    // The new name sorts after Other while the old one sorted before it, so the row moves from 0
    // to 1. That is how the test tells whether the highlight follows the record or stays on the
    // row number.
    find<QLineEdit>(form, "Category")->setText("Press");
    click(form, "OkButton");
    response = form->response();
  });
  click(w.get(), "EditButton");

  EXPECT_EQ(response, Response::Completed);
  EXPECT_EQ(categoryNames(), (QStringList{"Other", "Press"}));
  EXPECT_EQ(column(w->list()), (QStringList{"Other", "Press"}));
  // The description has to travel with the renamed category, or "daily" would be missing or beside
  // the wrong name.
  EXPECT_EQ(column(w->list(), 1), (QStringList{"", "daily"}));
  EXPECT_EQ(w->list()->currentIndex().row(), 1);  // the renamed category stays highlighted
  QStringList filed;
  for (const auto& l : locations()) filed << l.Location + " " + l.Category;
  EXPECT_EQ(filed, (QStringList{"http://a.example Press", "http://b.example Other"}));
  ASSERT_EQ(fragments().size(), 1u);
  EXPECT_EQ(fragments()[0].Category, "Press");
}

TEST_F(CategoryWindowsTest, DeleteAsksAndTakesTheLocationsAndFragmentsAlong) {
  addCategory("News");
  addCategory("Other");
  addLocation("http://a.example", "News");
  addLocation("http://b.example", "Other");
  addFragment("News", html::kBeforeCategory, "<p>");
  addFragment("Other", html::kBeforeCategory, "<p>");
  auto w = browse("News");

  // No comes first because it must leave everything in place for the Yes round. The recorded
  // messages are cleared in each round, so the title check sees that round's question alone.
  for (Button answer : {Button::No, Button::Yes}) {
    SCOPED_TRACE(int(answer));
    messages.shown.clear();
    messages.answer(answer);
    click(w.get(), "DeleteButton");

    EXPECT_EQ(messages.titles(), QStringList{"Confirm Delete"});
    const bool deleted = answer == Button::Yes;
    const QStringList left = deleted ? QStringList{"Other"} : QStringList{"News", "Other"};
    EXPECT_EQ(categoryNames(), left);
    EXPECT_EQ(column(w->list()), left);
    EXPECT_EQ(locations().size(), deleted ? 1u : 2u);
    EXPECT_EQ(fragments().size(), deleted ? 1u : 2u);
    // The counts alone would also fit if the wrong category's records had gone; this checks whose
    // records remain.
    for (const auto& l : locations()) EXPECT_TRUE(left.contains(l.Category));
    for (const auto& f : fragments()) EXPECT_TRUE(left.contains(f.Category));
  }
}

TEST_F(CategoryWindowsTest, DuplicateCategoryOrFragmentIsRefusedAndTheFormStaysOpen) {
  // Two refusals follow, one from each form, so the title is announced twice.
  messages.expect(QStringLiteral("Duplicate Key Error"));
  messages.expect(QStringLiteral("Duplicate Key Error"));
  addCategory("News");
  addFragment("News", html::kBeforeCategory, "<p>");

  CategoryForm category(*session, Request::Insert);
  category.show();
  // Differs from the stored name only in case, which the key ignores.
  find<QLineEdit>(&category, "Category")->setText("news");
  click(&category, "OkButton");
  EXPECT_EQ(messages.lastTitle(), "Duplicate Key Error");
  EXPECT_EQ(messages.lastText(),
            "Adding this record creates a duplicate entry for the key: Category");
  EXPECT_TRUE(category.isVisible());
  EXPECT_EQ(categoryNames(), QStringList{"News"});

  // A new fragment form starts on "Before Category", so OK without any input collides with the
  // fragment stored above.
  FragmentForm fragment(*session, Request::Insert, "News");
  fragment.show();
  click(&fragment, "OkButton");  // "Before Category" again
  EXPECT_EQ(messages.lastTitle(), "Duplicate Key Error");
  EXPECT_EQ(messages.lastText(),
            "Adding this record creates a duplicate entry for the key: Category - Add HTML");
  EXPECT_TRUE(fragment.isVisible());
  EXPECT_EQ(fragments().size(), 1u);

  // Another type for the same category is a fragment of its own.
  find<QRadioButton>(&fragment, html::kAfterCategory)->setChecked(true);
  // The refused form is used again as it stands: a failed insert must not prevent a later one. The
  // key joins category and type, so changing the type is enough.
  click(&fragment, "OkButton");
  EXPECT_FALSE(fragment.isVisible());
  EXPECT_EQ(fragments().size(), 2u);
}

TEST_F(CategoryWindowsTest, NameMustBeEnteredButDescriptionNeedNot) {
  messages.expect(QStringLiteral("Missing Information"));
  // Goes through both halves on one form: first a description with a name of blanks, which counts
  // as not entered, then a name with an empty description, which is accepted.
  CategoryForm form(*session, Request::Insert);
  form.show();
  EXPECT_EQ(form.windowTitle(), "New Category");
  find<QPlainTextEdit>(&form, "Description")->setPlainText("something");
  find<QLineEdit>(&form, "Category")->setText("   ");
  click(&form, "OkButton");
  EXPECT_EQ(messages.titles(), QStringList{"Missing Information"});
  EXPECT_EQ(messages.lastText(), "Category must be entered.");
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(categoryNames().isEmpty());

  find<QLineEdit>(&form, "Category")->setText("Only");
  find<QPlainTextEdit>(&form, "Description")->clear();
  click(&form, "OkButton");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.response(), Response::Completed);
  EXPECT_EQ(categoryNames(), QStringList{"Only"});
}

TEST_F(CategoryWindowsTest, NewFragmentStartsBeforeTheFormsCategoryAndKeepsItsTextAsTyped) {
  addCategory("Alpha");
  const CategoryRecord news = addCategory("News");
  // Holds what trimming or conversion would lose: leading blanks, a tab, a no-break space and a
  // final line break. Qt's toPlainText turns a no-break space into an ordinary one, so text read
  // that way would not compare equal.
  const QString typed = "  <table bgcolor=\"#FFFFFF\">\n\t<tr>\u00a0</tr>\n";
  CategoryForm form(*session, Request::Change, news);
  form.show();
  // Brings up the page with the fragment list, where the New button clicked below belongs.
  form.sheet()->setCurrentIndex(1);

  whenModal<FragmentForm>([&](FragmentForm* fragment) {
    EXPECT_EQ(fragment->windowTitle(), "New HTML");
    EXPECT_TRUE(find<QRadioButton>(fragment, html::kBeforeCategory)->isChecked());
    find<QPlainTextEdit>(fragment, "HTMLtoAdd")->setPlainText(typed);
    click(fragment, "OkButton");
  });
  click(&form, "HtmlNew");

  ASSERT_EQ(fragments().size(), 1u);
  EXPECT_EQ(fragments()[0].Category, "News");
  EXPECT_EQ(fragments()[0].TypeOfHTML, "Before Category");
  EXPECT_EQ(fragments()[0].HTMLtoAdd, typed);
  // The category form is still open, and its list must show the new fragment without being
  // reopened.
  EXPECT_EQ(column(form.fragmentList()), QStringList{"Before Category"});
}

TEST_F(CategoryWindowsTest, SelectionOffersTheSpecialCategoriesAndOpensAtTheTypedName) {
  // Stored unsorted and in mixed case, so the picker's sorted list and the form's list in stored
  // order can be told apart.
  for (const char* name : {"Cherry", "_before all", "Apple", "_AFTER ALL"}) addCategory(name);
  struct Case {
    const char* typed;
    const char* highlighted;
  };
  // The picker opens at the first name that isn't less than the typed text, ignoring case: "B"
  // lies between Apple and Cherry and lands on Cherry. Past the end, as with "zzz", it takes the
  // last row, and with no text the first.
  for (const Case& c : {Case{"", "_AFTER ALL"}, Case{"cherry", "Cherry"}, Case{"B", "Cherry"},
                        Case{"_b", "_before all"}, Case{"zzz", "Cherry"}}) {
    SCOPED_TRACE(c.typed);
    CategoryPicker select(*session, Request::Select, c.typed);
    // The underscore names lead because case is folded downwards: "_" sorts before "a", though it
    // would sort after "A".
    EXPECT_EQ(column(select.list()), (QStringList{"_AFTER ALL", "_before all", "Apple", "Cherry"}));
    EXPECT_EQ(select.list()->currentIndex().data().toString(), QString(c.highlighted));
  }

  // The location form's own list leaves them out, in the order they were stored.
  LocationForm form(*session, Request::Insert);
  form.show();
  auto* combo = find<QComboBox>(&form, "Category");
  QStringList offered;
  for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
  EXPECT_EQ(offered, (QStringList{"Cherry", "Apple"}));
  // Nothing is preselected, so a new location doesn't slip into the first category unnoticed.
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(combo->currentText(), "");

  // Through "&Browse" a location can still be filed under one of them.
  find<QLineEdit>(&form, "Location")->setText("http://top.example");
  // What is typed in the box becomes the picker's starting text, and the selected name comes back
  // into the box in its stored spelling.
  combo->setEditText("_B");
  whenModal<CategoryPicker>([](CategoryPicker* select) {
    EXPECT_EQ(select->list()->currentIndex().data().toString(), "_before all");
    click(select, "SelectButton");
  });
  click(&form, "BrowseButton");
  EXPECT_EQ(combo->currentText(), "_before all");
  click(&form, "OkButton");
  ASSERT_EQ(locations().size(), 1u);
  EXPECT_EQ(locations()[0].Category, "_before all");

  // A cancelled selection changes nothing.
  LocationForm again(*session, Request::Insert);
  again.show();
  find<QComboBox>(&again, "Category")->setEditText("Apple");
  // The typed name is also where the picker opens, so the same text would return from a selection;
  // here it has to survive a cancel.
  whenModal<CategoryPicker>([](CategoryPicker* select) { click(select, "CancelButton"); });
  click(&again, "BrowseButton");
  EXPECT_EQ(find<QComboBox>(&again, "Category")->currentText(), "Apple");
}

TEST_F(CategoryWindowsTest, BrowseWindowsAreSingleInstances) {
  CategoryBrowser* first = openSingleInstance(new CategoryBrowser(*session), nullptr);
  ASSERT_NE(first, nullptr);
  // A second window of the kind isn't opened and the caller gets null, so callers have to check
  // the result before using it.
  EXPECT_EQ(openSingleInstance(new CategoryBrowser(*session), nullptr), nullptr);
  EXPECT_EQ(session->openWindows.window("BrowseCategories"), first);

  // A select request does not take part; any other request meets the open one.
  CategoryPicker listed(*session, Request::None);
  whenModal<CategoryPicker>([&](CategoryPicker* select) {
    CategoryPicker selecting(*session, Request::Select);
    // exec blocks, so the cancelling click is queued first and runs once the dialog's own event
    // loop starts. Tying the timer to the dialog drops the click if the dialog is gone.
    QTimer::singleShot(0, &selecting, [&] { click(&selecting, "CancelButton"); });
    EXPECT_EQ(selecting.exec(), QDialog::Rejected);
    // No closing click is queued for this one: it must return by itself, and a dialog that did
    // open would block here.
    CategoryPicker second(*session, Request::None);
    EXPECT_EQ(second.exec(), QDialog::Rejected);  // returned without showing
    EXPECT_FALSE(second.isVisible());
    // Lets the outer exec below return.
    click(select, "CancelButton");
  });
  listed.exec();

  first->close();
  // Closing only schedules the deletion, and no event loop runs here to carry it out. Delivering
  // the deferred deletes makes sure the window is gone before its name is looked up and opened
  // anew.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(session->openWindows.contains("BrowseCategories"));
  CategoryBrowser* reopened = openSingleInstance(new CategoryBrowser(*session), nullptr);
  ASSERT_NE(reopened, nullptr);
  reopened->close();
}

TEST_F(CategoryWindowsTest, PlacementsAreKeptUnderTheProcedureNames) {
  const CategoryRecord news = addCategory("News");
  // Holds functions rather than windows, so that each window is created, moved and closed in its
  // own turn.
  std::vector<std::pair<std::function<std::unique_ptr<QWidget>()>, QString>> windows;
  windows.emplace_back([&] { return std::make_unique<CategoryBrowser>(*session); },
                       "BrowseCategories");
  windows.emplace_back([&] { return std::make_unique<CategoryPicker>(*session, Request::Select); },
                       "SelectCategories");
  windows.emplace_back([&] { return std::make_unique<CategoryForm>(*session, Request::Insert); },
                       "UpdateCategories");
  windows.emplace_back(
      [&] { return std::make_unique<FragmentForm>(*session, Request::Insert, "News"); },
      "UpdateCatHTML");
  windows.emplace_back([&] { return std::make_unique<CategoryLocationsWindow>(*session, news); },
                       "BrowseURL:K_Category");
  for (auto& [make, section] : windows) {
    SCOPED_TRACE(section.toStdString());
    auto w = make();
    w->show();
    w->move(31, 37);
    // The position is read back after the close, from the section named for the window; the value
    // comes back as text.
    w->close();
    EXPECT_EQ(program->positionIni().value(section, "XPos"), "31");
  }
  // The location form is the exception: moving and closing it leaves no position behind.
  LocationForm form(*session, Request::Insert);
  form.show();
  form.move(31, 37);
  form.close();
  EXPECT_FALSE(program->positionIni().contains("UpdateBRENVOLT", "XPos"));
}

TEST_F(CategoryWindowsTest, LocationsOfTheCategoryInDescriptionOrder) {
  addCategory("News");
  addCategory("Other");
  // Zulu is stored before Alpha, so the expected list can't result from the stored order.
  addLocation("http://z.example", "News", "Zulu");
  addLocation("http://a.example", "News", "Alpha");
  addLocation("http://o.example", "Other", "Other one");
  auto w = browse("News");

  whenModal<CategoryLocationsWindow>([&](CategoryLocationsWindow* list) {
    EXPECT_EQ(list->windowTitle(), "Browse Location by Category");
    EXPECT_EQ(column(list->list(), 1), (QStringList{"Alpha", "Zulu"}));
    // A new location starts in the category on view.
    whenModal<LocationForm>([](LocationForm* form) {
      EXPECT_EQ(find<QComboBox>(form, "Category")->currentText(), "News");
      find<QLineEdit>(form, "Location")->setText("http://m.example");
      find<QLineEdit>(form, "Description")->setText("Mike");
      click(form, "OkButton");
    });
    click(list, "NewButton");
    EXPECT_EQ(column(list->list(), 1), (QStringList{"Alpha", "Mike", "Zulu"}));
    // Mike sorts between the other two, and the highlight goes to the new row and not to the top
    // or the end.
    EXPECT_EQ(list->list()->currentIndex().row(), 1);
    click(list, "CloseButton");
  });
  click(w.get(), "LocationsButton");
  // Three stored at the start plus the one made in the dialog.
  EXPECT_EQ(locations().size(), 4u);
}

TEST_F(CategoryWindowsTest, NewLocationFromACategorysListStartsEmptyButForItsCategory) {
  const CategoryRecord news = addCategory("News");
  // A real file on disk, named below as the original file of the highlighted location; the test
  // needs it to notice whether a deletion reaches it.
  const QString shortcut = folder.filePath("Imported.url");
  {
    // The enclosing block closes the file, so its content is written out before anything else
    // looks at it.
    QFile f(shortcut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[InternetShortcut]\nURL=http://full.example/\n");
  }
  // The highlighted location has every field filled, the hidden ones too.
  LocationRecord full;
  full.Location = "http://full.example/";
  full.Description = "Full";
  full.Category = "News";
  full.Rating = 8;
  full.Keyword = "kw";
  full.UserName = "someone";
  full.Password = "secret";
  full.LastVisit = 72552;
  full.LastValidated = 72553;
  full.Validated = 1;
  full.MovedTo = "http://moved.example/";
  full.Comments = "comments";
  full.SiteInfo = "info";
  full.Custom1 = full.Custom2 = full.Custom3 = "custom";
  full.OriginalFilename = shortcut;
  addLocation(full);

  struct Case {
    const char* window;
    std::function<std::unique_ptr<QWidget>()> open;
    QString newButton;
  };
  // The same New action is reached in two ways, from the locations page of the category form and
  // from the separate window, and both must start from a blank record instead of a copy of the
  // highlighted one.
  const Case cases[] = {
      {"category form",
       [&]() -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<CategoryForm>(*session, Request::Change, news);
         form->sheet()->setCurrentIndex(2);
         return form;
       },
       "LocationNew"},
      {"Browse Location by Category",
       [&] { return std::make_unique<CategoryLocationsWindow>(*session, news); }, "NewButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    messages.shown.clear();
    auto w = c.open();
    w->show();
    // The window's name makes the address different in each round, so the new record can be picked
    // out below.
    const QString url = QString("http://new.example/") + c.window;
    whenModal<LocationForm>([&](LocationForm* form) {
      EXPECT_EQ(find<QComboBox>(form, "Category")->currentText(), "News");
      for (const char* name : {"Description", "Keyword", "UserName", "Password", "LastVisit",
                               "MovedTo", "LastValidated", "Custom1"})
        EXPECT_EQ(find<QLineEdit>(form, name)->text(), "") << name;
      EXPECT_EQ(find<QPlainTextEdit>(form, "Comments")->toPlainText(), "");
      EXPECT_EQ(find<QSpinBox>(form, "Rating")->value(), 0);
      // The highlighted location has Validated set to 1, so a copied value would select another
      // button.
      EXPECT_TRUE(find<QRadioButton>(form, "Unknown")->isChecked());
      find<QLineEdit>(form, "Location")->setText(url);
      click(form, "OkButton");
    });
    click(w.get(), c.newButton);

    LocationRecord made;
    for (const auto& l : locations())
      if (l.Location == url) made = l;
    // If no record has the address, made is still blank and the test stops here, before the
    // comparison and the deletion.
    ASSERT_EQ(made.Location, url);
    // Built from defaults and compared as a whole, so a value carried over into a field the form
    // doesn't show is caught as well. The position is copied because it is assigned on insertion.
    LocationRecord expected;
    expected.Location = url;
    expected.Category = "News";
    expected.Keyword = "http";  // from the scheme, as for any new location
    expected.position = made.position;
    EXPECT_EQ(made, expected);

    // Deleting the new location leaves the other one's shortcut alone.
    messages.answer(Button::Yes);
    LocationForm remove(*session, Request::Delete, made);
    EXPECT_EQ(remove.exec(), QDialog::Accepted);
    // One question and no other: had the new record taken over the original filename, its deletion
    // could concern that file too. Removing the record also leaves the next round with the same
    // single location to start from.
    EXPECT_EQ(messages.titles(), QStringList{"Confirm Delete"});
    EXPECT_TRUE(QFile::exists(shortcut));
  }
  EXPECT_EQ(locations().size(), 1u);
}

TEST_F(CategoryWindowsTest, CancellingAChangedFragmentAsksToSave) {
  addCategory("News");
  const CatHTMLRecord stored = addFragment("News", html::kReplaceTitle, "<h1>");
  FragmentForm unchanged(*session, Request::Change, "News", stored);
  unchanged.show();
  EXPECT_EQ(unchanged.windowTitle(), "Edit HTML");
  EXPECT_TRUE(find<QRadioButton>(&unchanged, html::kReplaceTitle)->isChecked());
  // No answer is prepared, since nothing was edited and the form should close without a question.
  // The title check at the end covers this form too, as the messages aren't cleared in between.
  click(&unchanged, "CancelButton");
  EXPECT_FALSE(unchanged.isVisible());

  FragmentForm changed(*session, Request::Change, "News", stored);
  changed.show();
  find<QPlainTextEdit>(&changed, "HTMLtoAdd")->setPlainText("<h2>");
  // Answering Yes turns the cancel into a save: the form reports Completed and the new text is
  // stored.
  messages.answer(Button::Yes);
  click(&changed, "CancelButton");
  EXPECT_EQ(messages.titles(), QStringList{"Save Record"});
  EXPECT_EQ(changed.response(), Response::Completed);
  EXPECT_EQ(fragments()[0].HTMLtoAdd, "<h2>");
}

TEST_F(CategoryWindowsTest, WindowsOpenedByOthersShowTheirMessagesInTheFrame) {
  const CategoryRecord news = addCategory("News");
  // Declared ahead of the windows, which are given it as their parent and go away at the end of
  // each round, before the frame does.
  QMainWindow frame;
  // QMainWindow creates its status bar on the first call, so there is one before any window looks
  // for it.
  frame.statusBar();
  struct Case {
    std::function<std::unique_ptr<QWidget>()> open;
    QString control;
    QString message;
  };
  const Case cases[] = {
      {[&] {
         return std::make_unique<LocationForm>(*session, Request::Insert, LocationRecord{}, &frame);
       },
       "Location", "Location (URL)"},
      {[&] {
         return std::make_unique<CategoryPicker>(*session, Request::Select, QString(), &frame);
       },
       "CategoryList", "Browsing Records"},
      {[&] { return std::make_unique<CategoryLocationsWindow>(*session, news, &frame); },
       "LocationList", "Browsing Records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    // Two of the cases expect the same text, so a message left from the round before would let the
    // next one pass without doing anything.
    frame.statusBar()->clearMessage();
    auto w = c.open();
    w->show();
    // The pointer coming onto a control puts up its message.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(find(w.get(), c.control), &enter);
    EXPECT_EQ(frame.statusBar()->currentMessage(), c.message);
  }
}

}  // namespace
}  // namespace bv
