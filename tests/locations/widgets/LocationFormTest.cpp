/*
 * Drives the location form the way a user would, by filling its controls, pressing its buttons and
 * answering its message boxes, and then checks what was stored. Controls are found by object name,
 * and the answer to a box is queued before the click that brings it up, because the box is handled
 * inside that click. The cases cover inserting, changing and deleting, among them the derived
 * keyword, field widths, the category check and the question on cancelling. Where a test loops
 * over cases, it clears earlier messages or uses separate URLs so that one pass cannot influence
 * the next.
 */
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "LocationsWindowFixture.h"
#include "data/DayDate.h"
#include "locations/widgets/LocationForm.h"

namespace bv {
namespace {

class LocationFormTest : public test::LocationsWindowFixture {
 protected:
  // News is the only category that exists at the start, so a test can count on any other name
  // being refused until it adds it.
  LocationFormTest() { addCategory("News"); }

  // A form shown for the request, on the given record.
  std::unique_ptr<LocationForm> form(Request request, const LocationRecord& record = {}) {
    // The default record is empty, which suits an insert; a change needs the record as it was
    // stored.
    auto f = std::make_unique<LocationForm>(*session, request, record);
    f->show();
    return f;
  }
  static QLineEdit* entry(const LocationForm* f, const QString& name) {
    return find<QLineEdit>(f, name);
  }
  // Sets the text of the editable box without choosing from its list, so names that do not exist
  // can be entered too.
  static void setCategory(const LocationForm* f, const QString& name) {
    find<QComboBox>(f, "Category")->setEditText(name);
  }
  // Returns nothing for an unknown URL instead of failing, because several tests check that a
  // record was not saved.
  std::optional<LocationRecord> stored(const QString& url) {
    for (const auto& l : locations())
      if (l.Location == url) return l;
    return std::nullopt;
  }
};

TEST_F(LocationFormTest, KeywordComesFromTheSchemeOnlyForANewRecordWithoutOne) {
  struct Case {
    Request request;
    const char* location;
    const char* typedKeyword;
    const char* keyword;
  };
  // The scheme is taken without its "://" and cut to ten characters, so "verylongscheme" becomes
  // "verylongsc". A mailto address keeps its colon, and a location without a scheme gives "?". A
  // typed keyword wins, and a changed record with a blank keyword stays blank.
  const Case cases[] = {
      {Request::Insert, "http://www.example.com/", "", "http"},
      {Request::Insert, "https://secure.example.com", "", "https"},
      {Request::Insert, "mailto:someone@example.com", "", "mailto:"},
      {Request::Insert, "www.example.com", "", "?"},
      {Request::Insert, "verylongscheme://example.com", "", "verylongsc"},
      {Request::Insert, "ftp://files.example.com", "mine", "mine"},
      {Request::Change, "http://old.example.com", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    LocationRecord record;
    // A change needs a record that already exists, so it is stored first and the form works on
    // that one.
    if (c.request == Request::Change) record = addLocation(c.location, "News");
    auto f = form(c.request, record);
    entry(f.get(), "Location")->setText(c.location);
    entry(f.get(), "Keyword")->setText(c.typedKeyword);
    setCategory(f.get(), "News");
    click(f.get(), "OkButton");
    EXPECT_FALSE(f->isVisible());
    ASSERT_TRUE(stored(c.location));
    EXPECT_EQ(stored(c.location)->Keyword, QString(c.keyword));
  }
}

TEST_F(LocationFormTest, LeavingTheChangedLocationFillsTheKeyword) {
  auto f = form(Request::Insert);
  // Focus changes reach the controls only in an active window, and this test depends on the field
  // being left.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  QLineEdit* location = entry(f.get(), "Location");
  location->setFocus();
  // Typed key by key and not set by the program, so that the field counts as edited by the user
  // when the focus moves on.
  QTest::keyClicks(location, "gopher://hole.example");
  entry(f.get(), "Description")->setFocus();
  EXPECT_EQ(entry(f.get(), "Keyword")->text(), "gopher");
}

TEST_F(LocationFormTest, ShowsTheRecordInItsControls) {
  LocationRecord r;
  r.Location = "http://shown.example";
  r.Description = QString(150, 'd');
  r.Category = "News";
  r.LastValidated = 72552;  // 19 August 1999
  r.Validated = 2;
  const LocationRecord saved = addLocation(r);

  auto f = form(Request::Change, saved);
  EXPECT_EQ(f->windowTitle(), "Edit Location");
  // The stored description has 150 characters, but the entry takes 100 at most, so only the first
  // 100 are on view.
  EXPECT_EQ(entry(f.get(), "Description")->text(), QString(100, 'd'));
  auto* rating = find<QSpinBox>(f.get(), "Rating");
  EXPECT_EQ(rating->text().trimmed(), "");  // zero shows blank
  rating->setValue(12);
  // Ratings end at 10, so 12 is pulled back to the limit.
  EXPECT_EQ(rating->value(), 10);
  // Back to the stored value. Otherwise the form would hold a real change, and Cancel below would
  // ask whether to save it.
  rating->setValue(0);
  EXPECT_EQ(entry(f.get(), "LastVisit")->text(), "");
  EXPECT_EQ(entry(f.get(), "LastValidated")->text(),
            QLocale().toString(QDate(1999, 8, 19), QLocale::ShortFormat));
  EXPECT_TRUE(find<QRadioButton>(f.get(), "Failed")->isChecked());
  EXPECT_EQ(find<QComboBox>(f.get(), "Category")->currentText(), "News");

  // Nothing changed, so no question; the description is still whole.
  click(f.get(), "CancelButton");
  EXPECT_EQ(f->response(), Response::Cancelled);
  // The shortened text on view does not count as a change and must not reach the store through
  // Cancel.
  EXPECT_EQ(stored(r.Location)->Description, QString(150, 'd'));

  // Saved, it keeps the 100 characters on view; the dates are saved as they stand.
  auto edit = form(Request::Change, saved);
  // One real change is enough to save the whole form, and this time the shortened description is
  // written along with it.
  find<QSpinBox>(edit.get(), "Rating")->setValue(7);
  click(edit.get(), "OkButton");
  const LocationRecord after = *stored(r.Location);
  EXPECT_EQ(after.Description, QString(100, 'd'));
  EXPECT_EQ(after.Rating, 7);
  EXPECT_EQ(after.LastValidated, 72552);
  EXPECT_EQ(after.LastVisit, 0);
  EXPECT_EQ(after.Validated, 2);

  auto fresh = form(Request::Insert);
  EXPECT_EQ(fresh->windowTitle(), "New Location");
  EXPECT_EQ(entry(fresh.get(), "Description")->maxLength(), 100);
}

// Each field's control takes its width and its message from the table's
// description (the description entry shows at most 100 characters).
TEST_F(LocationFormTest, ControlsTakeTheirWidthsAndMessagesFromTheTable) {
  auto f = form(Request::Insert);
  int seen = 0;
  // Relies on each control having the same object name as its table field, so a new text field
  // with a matching control is checked without any change here.
  for (const FieldDesc& d : LocationRecord::table().fields) {
    SCOPED_TRACE(d.name.toStdString());
    if (!d.isText()) continue;
    const int width = d.name == "Description" ? std::min(d.width, 100) : d.width;
    if (auto* e = f->findChild<QLineEdit*>(d.name)) {
      EXPECT_EQ(e->maxLength(), width);
      EXPECT_EQ(e->statusTip(), d.description);
    } else if (auto* c = f->findChild<QComboBox*>(d.name)) {
      EXPECT_EQ(c->lineEdit()->maxLength(), width);
      EXPECT_EQ(c->statusTip(), d.description);
    } else if (auto* m = f->findChild<QPlainTextEdit*>(d.name)) {
      // A plain text edit has no maximum length to ask for, so the limit is tried out: five
      // characters too many go in and exactly the field's width must remain.
      m->setPlainText(QString(width + 5, u'm'));
      EXPECT_EQ(m->toPlainText().size(), width);
      EXPECT_EQ(m->statusTip(), d.description);
    } else {
      continue;  // a field the form does not show
    }
    ++seen;
  }
  // A field without a control is skipped silently, so without this count the test would pass even
  // if no control were found at all.
  EXPECT_EQ(seen, 12);  // every text field but the original file name
}

TEST_F(LocationFormTest, UnknownOrEmptyCategoryIsRefusedUntilItExists) {
  for (const QString& category : {QString("Nowhere"), QString()}) {
    SCOPED_TRACE(category.toStdString());
    messages.shown.clear();
    auto f = form(Request::Insert);
    // The category is part of the URL, so the two passes save different locations.
    const QString url = "http://x.example/" + category;
    entry(f.get(), "Location")->setText(url);
    setCategory(f.get(), category);
    messages.expect("Field contents error");
    click(f.get(), "OkButton");
    EXPECT_EQ(messages.titles(), QStringList{"Field contents error"});
    EXPECT_EQ(messages.lastText(), "The value of Category must be found in the Categories file.");
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(stored(url));

    // The same form is still open and succeeds once the category exists, so the name must be
    // looked up afresh at each OK. This holds for the empty name as well, once a category with
    // that name is there.
    addCategory(category);
    click(f.get(), "OkButton");
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(stored(url));
  }
}

TEST_F(LocationFormTest, ReturnOnAnUnknownCategoryRefusesItOnce) {
  auto f = form(Request::Insert);
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  entry(f.get(), "Location")->setText("http://return.example");
  QLineEdit* typed = find<QComboBox>(f.get(), "Category")->lineEdit();
  typed->setFocus();
  QTest::keyClicks(typed, "Nowhere");
  messages.expect("Field contents error");
  QTest::keyClick(typed, Qt::Key_Return);
  // Return both finishes the entry in the field and confirms the form. Comparing the whole list of
  // titles makes sure that the refusal comes up once and not once for each.
  EXPECT_EQ(messages.titles(), QStringList{"Field contents error"});
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(stored("http://return.example"));

  // Return on a known category saves the record.
  messages.shown.clear();
  // Selects the rejected name so that the typed one replaces it.
  typed->selectAll();
  QTest::keyClicks(typed, "News");
  QTest::keyClick(typed, Qt::Key_Return);
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(stored("http://return.example"));
}

TEST_F(LocationFormTest, CancellingAChangedRecordAsksToSave) {
  struct Case {
    Button answer;
    bool open, saved;
    Response response;
  };
  // Yes saves and closes, No closes without saving, and Cancel keeps the form open with no
  // response set, so the user can go on editing.
  for (const Case& c : {Case{Button::Yes, false, true, Response::Completed},
                        Case{Button::No, false, false, Response::Cancelled},
                        Case{Button::Cancel, true, false, Response::None}}) {
    SCOPED_TRACE(int(c.answer));
    messages.shown.clear();
    const QString url = QString("http://save%1.example").arg(int(c.answer));
    auto f = form(Request::Insert);
    // Starts on the third page, so that the return to the first one after Cancel can be seen.
    f->sheet()->setCurrentIndex(2);
    entry(f.get(), "Location")->setText(url);
    setCategory(f.get(), "News");
    messages.answer(c.answer);
    click(f.get(), "CancelButton");
    EXPECT_EQ(messages.titles(), QStringList{"Save Record"});
    EXPECT_EQ(f->isVisible(), c.open);
    EXPECT_EQ(stored(url).has_value(), c.saved);
    EXPECT_EQ(f->response(), c.response);
    if (c.open) {
      EXPECT_EQ(f->sheet()->currentIndex(), 0);  // back at the first control
    }
  }
}

TEST_F(LocationFormTest, DeleteOffersToRemoveTheShortcutFirst) {
  const QString shortcut = folder.filePath("Example Site.url");
  const QString page = folder.filePath("bookmark.htm");
  struct Case {
    const char* name;
    QString file;
    bool createFile;
    Button shortcutAnswer;  // None: no question
    Button confirmAnswer;
  };
  // The two questions are independent. The first case removes the shortcut although the record is
  // then kept, and the second does the reverse. The shortcut question is asked only for a .url
  // file that still exists; the other three cases go straight to the confirmation.
  const Case cases[] = {
      {"shortcut removed, record kept", shortcut, true, Button::Yes, Button::No},
      {"shortcut kept, record deleted", shortcut, true, Button::No, Button::Yes},
      {"shortcut gone", shortcut, false, Button::None, Button::Yes},
      {"not a shortcut", page, true, Button::None, Button::Yes},
      {"entered by hand", QString(), false, Button::None, Button::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    // The second case leaves its shortcut on disk, and the third needs it gone, so every pass
    // clears the file before deciding whether to create it.
    if (!c.file.isEmpty()) QFile::remove(c.file);
    if (c.createFile) {
      QFile f(c.file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("[InternetShortcut]\nURL=http://example.com/\n");
    }
    LocationRecord r;
    r.Location = "http://example.com/";
    r.Category = "News";
    r.OriginalFilename = c.file;
    r = addLocation(r);

    QStringList asked;
    if (c.shortcutAnswer != Button::None) {
      // Answers are queued in the order of the questions: first the one about the shortcut, if it
      // is expected, then the confirmation.
      messages.answer(c.shortcutAnswer);
      asked << "Remove Link";
    }
    messages.answer(c.confirmAnswer);
    asked << "Confirm Delete";
    LocationForm f(*session, Request::Delete, r);
    const int result = f.exec();
    EXPECT_FALSE(f.isVisible());

    EXPECT_EQ(messages.titles(), asked);
    if (c.shortcutAnswer != Button::None) {
      EXPECT_EQ(messages.shown[0].text, "Delete original MSIE shortcut?\n\n" + c.file);
    }
    const bool deleted = c.confirmAnswer == Button::Yes;
    // Result, response and the stored record follow the confirmation alone, whatever was answered
    // about the shortcut.
    EXPECT_EQ(result, deleted ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(f.response(), deleted ? Response::Completed : Response::Cancelled);
    EXPECT_EQ(stored(r.Location).has_value(), !deleted);
    // The file disappears only after a Yes to its own question; the bookmark page is never asked
    // about and stays even though its record is deleted.
    EXPECT_EQ(QFile::exists(c.file), c.createFile && c.shortcutAnswer != Button::Yes);
    // All cases use the same URL, so a record that was kept has to be removed before the next pass
    // adds its own.
    if (!deleted) {
      LocationsFile file(program->storage(), messages);
      file.open();
      file.remove(*stored(r.Location));
    }
  }
}

}  // namespace
}  // namespace bv
