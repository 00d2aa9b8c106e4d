// The export dialog: the file name's extension, the category choice shown only
// for "Selected", the missing name, and a whole run with its History entry, its
// INI keys and the launch question.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/FileManager.h"
#include "fakes/SessionFixture.h"
#include "platform/Launcher.h"
#include "transfer/widgets/ExportDialog.h"

using namespace bv;
using namespace bv::test;

namespace {

// Drives the export dialog through its own widgets, without showing it. A test chooses a type and
// a name, queues the answer to the message box that will follow, and clicks OK; the whole export
// runs inside that click. Afterwards the test looks at the messages, the written file, the INI
// keys and the History table. What one run leaves in the INI file is what the next dialog starts
// from.
class ExportDialogTest : public SessionFixture {
 protected:
  // setEditText only fills the field; it is acceptFileName that turns LINKS into links.htm.
  void typeName(ExportDialog& d, const QString& text) {
    d.fileCombo()->setEditText(text);
    d.acceptFileName();
  }
  // The clock stands still, so two runs in one test fall in the same minute and share one History
  // record.
  ExportDialogTest() { clock.time = QDateTime(QDate(1999, 8, 19), QTime(17, 18)); }
};

TEST_F(ExportDialogTest, ANameWithoutADotGetsTheExtensionOfTheChosenType) {
  ExportDialog d(*session);
  d.typeButton(0)->setChecked(true);
  typeName(d, QStringLiteral("LINKS"));
  EXPECT_EQ(d.settings().fileName, QStringLiteral("links.htm"));
  EXPECT_EQ(d.fileCombo()->currentText(), QStringLiteral("links.htm"));
  d.typeButton(3)->setChecked(true);  // a later change of type keeps the name
  EXPECT_EQ(d.settings().fileName, QStringLiteral("links.htm"));
  // The extension is chosen when a name is accepted, so the same name typed again now gets .txt
  // from the new type.
  typeName(d, QStringLiteral("LINKS"));
  EXPECT_EQ(d.settings().fileName, QStringLiteral("links.txt"));
  // A name with a dot is left alone: it keeps its capitals and its .HTM although a text type is
  // chosen.
  typeName(d, QStringLiteral("My.Links.HTM"));
  EXPECT_EQ(d.settings().fileName, QStringLiteral("My.Links.HTM"));
}

TEST_F(ExportDialogTest, TheCategoryChoiceShowsOnlyForSelected) {
  ExportDialog d(*session);
  d.allButton()->setChecked(true);
  // isHidden tells the widget's own state. isVisible would be false in both cases, because the
  // dialog itself is never shown.
  EXPECT_TRUE(d.categoryList()->isHidden());
  EXPECT_TRUE(d.categoryPrompt()->isHidden());
  d.selectedButton()->setChecked(true);
  EXPECT_FALSE(d.categoryList()->isHidden());
  EXPECT_FALSE(d.categoryPrompt()->isHidden());
}

TEST_F(ExportDialogTest, OkWithoutANameAsksForOneAndDoesNothingElse) {
  ExportDialog d(*session);
  // The answer must be queued before the click, since the message box is asked and answered inside
  // it.
  messages.answer(Button::Ok);
  d.okButton()->click();
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("Information Required")});
  EXPECT_EQ(messages.lastText(), QStringLiteral("You must enter an export file name."));
  // A refused OK must leave no trace: neither the INI key here nor a History record below.
  EXPECT_FALSE(program->brenvoltIni().contains(QStringLiteral("Export"), QStringLiteral("Name")));
  HistoryFile history(program->storage(), program->messages());
  ASSERT_EQ(history.open(), kOpened);
  EXPECT_EQ(history.records(), 0);
}

TEST_F(ExportDialogTest, OkExportsRemembersTheFileAndOffersToOpenIt) {
  {
    // The block closes both tables before any dialog is opened.
    CategoriesFile categories(program->storage(), program->messages());
    ASSERT_EQ(categories.open(), kOpened);
    CategoryRecord c{QStringLiteral("News"), 0, {}};
    ASSERT_TRUE(categories.insert(c));
    LocationsFile locations(program->storage(), program->messages());
    ASSERT_EQ(locations.open(), kOpened);
    // No description is set, which is what puts "No Description" into the HTML table checked
    // below.
    LocationRecord r;
    r.Location = QStringLiteral("https://lwn.net/");
    r.Category = QStringLiteral("News");
    ASSERT_TRUE(locations.insert(r));
  }
  const QString file = folder.filePath(QStringLiteral("site.htm"));
  {
    // The first use: no type chosen, so the run writes an empty file and still asks.
    ExportDialog d(*session);
    EXPECT_EQ(d.settings().type, QString());
    typeName(d, file);
    // The No is checked further down, where the launcher has opened only the one file of the
    // second run.
    messages.answer(Button::No);
    d.okButton()->click();
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("Export Complete"));
    QFile out(file);
    // Opening for reading fails when there is no file, so this separates an empty export from one
    // that was never written.
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray());
  }
  ExportDialog d(*session);
  EXPECT_EQ(d.fileCombo()->currentText(), file);  // from BRENVOLT.INI
  d.typeButton(0)->setChecked(true);
  d.siteInfoBox()->setChecked(true);
  messages.answer(Button::Yes);
  d.okButton()->click();
  EXPECT_EQ(messages.lastText(),
            QStringLiteral("Would you like to launch ") + file + QStringLiteral(" now?"));
  // Exactly one entry: the Yes of this run opened the file, and the No of the first run opened
  // nothing.
  EXPECT_EQ(launcher.opened, QStringList{file});
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_TRUE(out.readAll().contains("<td>No Description</td>"));

  const IniFile& ini = program->brenvoltIni();
  EXPECT_EQ(ini.value(QStringLiteral("Export"), QStringLiteral("Type")),
            QStringLiteral("HTML - Table"));
  EXPECT_EQ(ini.value(QStringLiteral("Export"), QStringLiteral("SiteInfo")), QStringLiteral("1"));
  // The test never chooses an order, so this is the dialog's own default being saved.
  EXPECT_EQ(ini.value(QStringLiteral("Export"), QStringLiteral("Order")),
            QStringLiteral("Location"));
  // Both runs are in History and in the file list (after its heading).
  HistoryFile history(program->storage(), program->messages());
  ASSERT_EQ(history.open(), kOpened);
  EXPECT_EQ(history.records(), 1);  // the same file, day and minute: one record
  // An ASSERT, because the two items read next must exist.
  ASSERT_GE(d.fileCombo()->count(), 2);
  EXPECT_EQ(d.fileCombo()->itemText(0), QStringLiteral("Previously Exported Files"));
  EXPECT_EQ(d.fileCombo()->itemText(1), file);
}

}  // namespace
