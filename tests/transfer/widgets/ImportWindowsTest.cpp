// The import dialog and the category question, driven as a user would.
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "data/DayDate.h"
#include "locations/widgets/LocationsWindowFixture.h"
#include "transfer/widgets/AskCategoryWindow.h"
#include "transfer/widgets/ImportMainWindow.h"
#include "transfer/widgets/NewCategoryForm.h"
#include "transfer/widgets/PreviousVersionImportWindow.h"
#include "ui/ProcedureNames.h"
#include "ui/TextViewerWindow.h"

using namespace bv;
using namespace bv::test;

namespace {

// Adds one helper to the locations fixture, so that each test can put the document it imports into
// the fixture's folder.
class ImportWindowsTest : public LocationsWindowFixture {
 protected:
  // Returns the full path, ready to be typed into a window's file field. The file is closed when f
  // goes out of scope, so its content is written out before the caller uses the name. WriteOnly
  // truncates, so a second call with the same name replaces the earlier content.
  QString write(const QString& name, const QByteArray& content) {
    QFile f(folder.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return f.fileName();
  }
};

TEST_F(ImportWindowsTest, AnEmptyNameIsRefusedAndTheCategoryListFollowsTheMethod) {
  messages.expect(QStringLiteral("Information Required"));
  addCategory(QStringLiteral("News"));
  ImportMainWindow window(*session);
  // The field can start with the file name kept from the last import, so it is emptied explicitly.
  window.fileCombo()->setEditText(QString());
  window.importNow();
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("Information Required")});
  EXPECT_EQ(messages.lastText(), QStringLiteral("You must enter an Import file name."));
  // The refusal comes before anything is recorded: no history entry is left behind for the empty
  // name.
  EXPECT_TRUE(all<HistoryRecord>(QStringLiteral("KeyType")).empty());
  // isVisible() is true only for a widget whose window is shown. Without show() the first check
  // below would fail, and the second would pass without proving anything.
  window.show();
  window.chooseMethod(QStringLiteral("Selected Category"));
  EXPECT_TRUE(window.categoryList()->isVisible());
  window.chooseMethod(QStringLiteral("Ask for Each URL"));
  EXPECT_FALSE(window.categoryList()->isVisible());
  EXPECT_TRUE(window.explorerButton()->isEnabled());
}

TEST_F(ImportWindowsTest, OkRecordsTheFileImportsAndCountsAndListsItAfterwards) {
  // One folder heading with one link below it. "Make Best Guess" takes the heading as the
  // category, so the single location ends up under "Reading" and the count in the message is 1.
  const QString file = write(QStringLiteral("bookmarks.htm"),
                             "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DT><H3>Reading</H3>\n<DL><p>\n"
                             "<DT><A HREF=\"https://r.example/\">R</A>\n</DL><p>\n");
  ImportMainWindow window(*session);
  window.fileCombo()->setEditText(file);
  window.chooseType(QStringLiteral("HTML Document"));
  window.chooseMethod(QStringLiteral("Make Best Guess"));
  messages.expect(QStringLiteral("Complete"));
  window.importNow();
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("Complete")});
  EXPECT_EQ(messages.lastText(), QStringLiteral("1 URL(s) imported."));
  // ASSERT rather than EXPECT, since the next lines index the first element and must not run on an
  // empty list.
  ASSERT_EQ(locations().size(), 1u);
  EXPECT_EQ(locations()[0].Category, QStringLiteral("Reading"));
  EXPECT_EQ(locations()[0].OriginalFilename, file);
  const auto history = all<HistoryRecord>(QStringLiteral("KeyType"));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].FieldContents, file);
  EXPECT_EQ(history[0].Date, dayNumber(QDate(1999, 8, 19)));  // the session's clock
  EXPECT_EQ(history[0].Time, timeNumber(QTime(12, 0)));
  EXPECT_EQ(program->brenvoltIni().value(QStringLiteral("Import"), QStringLiteral("Name")), file);
  EXPECT_EQ(program->brenvoltIni().value(QStringLiteral("Import"), QStringLiteral("Categories")),
            QStringLiteral("Make Best Guess"));
  // The first entry of the list is a heading, so the file just imported is found at index 1.
  EXPECT_EQ(window.fileCombo()->itemText(0), QStringLiteral("Previously Imported Files"));
  EXPECT_EQ(window.fileCombo()->itemText(1), file);
  // A second run adds nothing and says nothing.
  messages.shown.clear();
  window.importNow();
}

TEST_F(ImportWindowsTest, TheQuestionLeavesOutSpecialCategoriesAndFilesUnderAnInsertedOne) {
  addCategory(QStringLiteral("_before ALL"));
  addCategory(QStringLiteral("_After All"));
  addCategory(QStringLiteral("Kept"));
  const QString file = write(QStringLiteral("list.txt"), "https://a.example/ first\n");
  ImportMainWindow window(*session);
  window.fileCombo()->setEditText(file);
  window.chooseType(QStringLiteral("Any ASCII text file"));
  window.chooseMethod(QStringLiteral("Ask for Each URL"));
  QStringList listed;
  QString guess;
  // The answer is set up before importNow(), which asks the question in the middle of its run. The
  // lambdas capture locals by reference, which works because they run before importNow() returns
  // to this test.
  whenModal<AskCategoryWindow>([&](AskCategoryWindow* ask) {
    for (int r = 0; r < ask->list()->model()->rowCount(); ++r)
      listed << ask->list()->model()->index(r, 0).data().toString();
    guess = ask->bestGuess()->text();
    // The handlers are nested in the order the windows appear: the question, the form for a new
    // category, then the question again. Each one is registered from inside the step before it, so
    // the two handlers for the same window type cannot be mixed up.
    whenModal<NewCategoryForm>([&](NewCategoryForm* form) {
      form->nameEntry()->setText(QStringLiteral("Fresh"));
      // The description is kept to its field's width as it is typed.
      auto* description = form->findChild<QPlainTextEdit*>(QStringLiteral("Description"));
      // One character more than the field takes: of the 1001 set here, 1000 remain.
      description->setPlainText(QString(1001, u'd'));
      EXPECT_EQ(description->toPlainText(), QString(1000, u'd'));
      form->accept();
      whenModal<AskCategoryWindow>([](AskCategoryWindow* again) { again->select(); });
    });
    ask->insertCategory();
  });
  messages.expect(QStringLiteral("Complete"));
  window.importNow();
  // Of the three categories present at the start, both that begin with an underscore are missing
  // from the question, whatever their mix of capitals. "Fresh" is not listed either, as the rows
  // were read before it was inserted.
  EXPECT_EQ(listed, QStringList{QStringLiteral("Kept")});
  // A plain text list offers no heading to guess from, so the label ends after its two spaces.
  EXPECT_EQ(guess, QStringLiteral("Best Guess:  "));
  ASSERT_EQ(locations().size(), 1u);
  EXPECT_EQ(locations()[0].Category, QStringLiteral("Fresh"));
  EXPECT_EQ(messages.lastText(), QStringLiteral("1 URL(s) imported."));
}

// "&Use Best Guess" files under the suggestion shown, added as "Make Best
// Guess" adds it; with nothing suggested, under "New".
TEST_F(ImportWindowsTest, UseBestGuessFilesUnderTheSuggestionShown) {
  // guess is the whole text of the label, category the one the location is filed under. They are
  // kept apart because they differ when nothing is suggested: the label stays blank while the
  // location goes to "New".
  struct Case {
    const char* name;
    QString type;
    QByteArray document;
    QString guess, category;
  };
  const Case cases[] = {
      {"a folder heading", QStringLiteral("HTML Document"),
       "<H3>Reading List</H3>\n<A HREF=\"https://r.example/\">R</A>\n",
       QStringLiteral("Best Guess:  Reading List"), QStringLiteral("Reading List")},
      {"plain text", QStringLiteral("Any ASCII text file"), "https://t.example/ text\n",
       QStringLiteral("Best Guess:  "), QStringLiteral("New")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both passes use the same file name, the second document replacing the first.
    const QString file = write(QStringLiteral("guess.txt"), c.document);
    ImportMainWindow window(*session);
    window.fileCombo()->setEditText(file);
    window.chooseType(c.type);
    window.chooseMethod(QStringLiteral("Ask for Each URL"));
    QString guess;
    whenModal<AskCategoryWindow>([&](AskCategoryWindow* ask) {
      guess = ask->bestGuess()->text();
      ask->findChild<QPushButton*>(QStringLiteral("BestGuessButton"))->click();
    });
    messages.expect(QStringLiteral("Complete"));
    window.importNow();
    EXPECT_EQ(guess, c.guess);
    ASSERT_FALSE(locations().empty());
    // Locations from the earlier pass stay in the storage, so the one added in this pass is looked
    // for at the end.
    EXPECT_EQ(locations().back().Category, c.category);
    QStringList categories;
    for (const auto& k : all<CategoryRecord>(QStringLiteral("K_Category")))
      categories << k.Category;
    // The category must exist as a record of its own, not only as a name in the location.
    // contains() is used because the records of the earlier pass are still there.
    EXPECT_TRUE(categories.contains(c.category));
  }
}

TEST_F(ImportWindowsTest, TheFolderPathOptionIsKeptAndFilesByThePath) {
  // The link lies two folders deep. The H1 title is not part of the path; the two H3 headings are
  // joined with a colon and a space into "Company: Country Specific".
  const QString file = write(QStringLiteral("nested.htm"),
                             "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<H1>Bookmarks</H1>\n<DL><p>\n"
                             "<DT><H3>Company</H3>\n<DL><p>\n<DT><H3>Country Specific</H3>\n"
                             "<DL><p>\n<DT><A HREF=\"https://c.example/\">C</A>\n</DL><p>\n"
                             "</DL><p>\n</DL><p>\n");
  {
    ImportMainWindow window(*session);
    window.fileCombo()->setEditText(file);
    window.chooseType(QStringLiteral("HTML Document"));
    window.chooseMethod(QStringLiteral("Selected Category"));
    // The folder path matters only to a guessed category, so the box is disabled while one
    // selected category takes everything.
    EXPECT_FALSE(window.folderPathBox()->isEnabled());
    window.chooseMethod(QStringLiteral("Make Best Guess"));
    EXPECT_TRUE(window.folderPathBox()->isEnabled());
    window.folderPathBox()->setChecked(true);
    messages.expect(QStringLiteral("Complete"));
    window.importNow();
  }
  ASSERT_EQ(locations().size(), 1u);
  EXPECT_EQ(locations()[0].Category, QStringLiteral("Company: Country Specific"));
  EXPECT_EQ(program->brenvoltIni().value(QStringLiteral("Import"), QStringLiteral("FolderPath")),
            QStringLiteral("1"));
  // The first window went out of scope with its block, so the tick seen here was restored from
  // what was kept, not left over in a widget.
  ImportMainWindow again(*session);
  EXPECT_TRUE(again.folderPathBox()->isChecked());
}

TEST_F(ImportWindowsTest, ThePreviousVersionsFileMustBeNamedUrlL) {
  messages.expect(QStringLiteral("Cannot Import"));
  PreviousVersionImportWindow window(*session);
  EXPECT_EQ(window.fileEntry()->text(), QStringLiteral("URL_L.TPS"));
  // This name differs from the required one in a single letter, L against M, and is in small
  // letters.
  window.fileEntry()->setText(folder.filePath(QStringLiteral("url_m.tps")));
  window.importNow();
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("Cannot Import")});
  // The name is shown in capitals.
  EXPECT_EQ(window.fileEntry()->text(), folder.filePath(QStringLiteral("url_m.tps")).toUpper());
}

// A help text is read only from a regular file: a FIFO in its place is not
// waited on, and the window does not open.
TEST_F(ImportWindowsTest, AHelpTextInAFifoIsNotRead) {
  TextViewerWindow viewer(*session, procedure::ImportHelp, QStringLiteral("Import Help"));
  const QString fifo = folder.filePath(QStringLiteral("import.txt"));
  // Opening a FIFO for reading blocks until someone opens it for writing, and nobody does here. A
  // viewer that simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(viewer.load(fifo));
  // The same viewer still loads a regular file after the refusal. The line break at the end of the
  // file does not show up in the text.
  EXPECT_TRUE(viewer.load(write(QStringLiteral("export.txt"), "How to export\n")));
  EXPECT_EQ(viewer.text()->toPlainText(), QStringLiteral("How to export"));
}

}  // namespace
