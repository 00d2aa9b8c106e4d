// The saved queries window: a query saved after its run, found again by the next run of the
// program, selected, changed and deleted; a stored text that no longer compiles; a taken name.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "locations/widgets/LocationsWindowFixture.h"
#include "query/widgets/QueryDescriptionForm.h"
#include "query/widgets/QueryDialog.h"
#include "query/widgets/SavedQueriesDialog.h"

namespace bv {
namespace {

class SavedQueriesDialogTest : public test::LocationsWindowFixture {
 protected:
  // The rows of the list: description, and the expression after a tab when it has one.
  static QStringList rows(const SavedQueriesDialog& d) {
    QStringList out;
    for (int i = 0; i < d.list()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = d.list()->topLevelItem(i);
      out << (item->text(1).isEmpty() ? item->text(0) : item->text(0) + '\t' + item->text(1));
    }
    return out;
  }
  static void highlight(SavedQueriesDialog& d, const QString& description) {
    const auto found = d.list()->findItems(description, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << description.toStdString();
    d.list()->setCurrentItem(found.front());
  }
  // Types the query into the query dialog when it comes, and finishes it.
  void whenQueryDialog(const QString& expected, const QString& typed) {
    whenModal<QueryDialog>([=](QueryDialog* q) {
      if (!expected.isEmpty()) {
        EXPECT_TRUE(q->manual());
        EXPECT_EQ(find<QLineEdit>(q, "ManualEntry")->text(), expected);
      }
      q->setManual(true);
      find<QLineEdit>(q, "ManualEntry")->setText(typed);
      q->finish();
    });
  }
  // Names the query in the description form when it comes: "&OK" (or Cancel).
  void whenDescriptionForm(const QString& title, const QString& description, bool ok = true) {
    whenModal<QueryDescriptionForm>([=](QueryDescriptionForm* f) {
      EXPECT_EQ(f->windowTitle(), title);
      find<QLineEdit>(f, "Description")->setText(description);
      click(f, ok ? "OkButton" : "CancelButton");
    });
  }
  void restart() {
    session.reset();
    program = std::make_unique<Program>(messages, ProgramPaths{folder.path(), folder.path()},
                                        test::kTestPassphrase, 300);
    session = std::make_unique<WindowSession>(*program, windowServices());
  }
};

TEST_F(SavedQueriesDialogTest,
       ACustomQuerySavedIsThereAfterARestartAndIsSelectedChangedAndDeleted) {
  {
    SavedQueriesDialog d(*session, QString());
    EXPECT_EQ(d.windowTitle(), "Queries");
    EXPECT_EQ(rows(d), QStringList({"All Records", "Custom Query..."}));
    EXPECT_EQ(d.list()->currentItem()->text(0), "Custom Query...");
    whenQueryDialog({}, "Rating >= 8");
    messages.expect("Save Query", Button::Yes);
    whenDescriptionForm("Add New Query", "Good ones");
    d.select();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.expression(), "Rating >= 8");
  }
  restart();
  {
    // The query applied now is highlighted; "&Select" runs it.
    SavedQueriesDialog d(*session, "Rating >= 8");
    EXPECT_EQ(rows(d), QStringList({"All Records", "Custom Query...", "Good ones\tRating >= 8"}));
    EXPECT_EQ(d.list()->currentItem()->text(0), "Good ones");
    d.select();
    EXPECT_EQ(d.expression(), "Rating >= 8");
  }
  {
    SavedQueriesDialog d(*session, QString());
    highlight(d, "Good ones");
    whenQueryDialog("Rating >= 8", "Rating >= 9");
    whenDescriptionForm("Change Existing Query", "Best ones");
    d.changeQuery();
    EXPECT_EQ(rows(d), QStringList({"All Records", "Custom Query...", "Best ones\tRating >= 9"}));
    EXPECT_EQ(d.list()->currentItem()->text(0), "Best ones");
    messages.expect("Confirm Delete", Button::Yes);
    d.deleteQuery();
    EXPECT_EQ(rows(d), QStringList({"All Records", "Custom Query..."}));
    highlight(d, "All Records");
    d.select();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.expression(), QString());
  }
  EXPECT_TRUE(all<SavedQueryRecord>("K_Description").empty());
}

TEST_F(SavedQueriesDialogTest, AQueryNotSavedRunsOnceAndATakenNameIsRefused) {
  SavedQueriesDialog d(*session, QString());
  whenQueryDialog({}, "Rating = 1");
  whenDescriptionForm("Add New Query", "Ones");
  d.addQuery();
  EXPECT_EQ(rows(d).last(), "Ones\tRating = 1");

  // A second query under the same name: refused, the form stays; Cancel goes back to the
  // query, and cancelling that leaves the list as it was.
  whenQueryDialog({}, "Rating = 2");
  whenModal<QueryDescriptionForm>([this](QueryDescriptionForm* f) {
    find<QLineEdit>(f, "Description")->setText("ONES");
    messages.expect("Duplicate Key Error");
    click(f, "OkButton");
    EXPECT_TRUE(f->isVisible());
    whenModal<QueryDialog>([this](QueryDialog* q) {
      EXPECT_EQ(find<QLineEdit>(q, "ManualEntry")->text(), "Rating = 2");
      click(q, "CancelButton");
    });
    click(f, "CancelButton");
  });
  d.addQuery();
  EXPECT_EQ(all<SavedQueryRecord>("K_Description").size(), 1u);

  // "Custom Query..." answered No: run, not kept.
  highlight(d, "Custom Query...");
  whenQueryDialog({}, "Rating = 3");
  messages.expect("Save Query", Button::No);
  d.select();
  EXPECT_EQ(d.expression(), "Rating = 3");
  EXPECT_EQ(all<SavedQueryRecord>("K_Description").size(), 1u);
}

TEST_F(SavedQueriesDialogTest, AStoredQueryThatNoLongerCompilesIsNamedAndNotRun) {
  {
    SavedQueriesFile f(program->storage(), messages);
    ASSERT_EQ(f.open(), kOpened);
    SavedQueryRecord stale{"Old", "Ratin >= 8"};
    ASSERT_TRUE(f.insert(stale));
  }
  SavedQueriesDialog d(*session, QString());
  d.show();
  highlight(d, "Old");
  messages.expect("Query No Longer Valid");
  QTest::keyClick(d.list(), Qt::Key_Return);  // "&Select", once
  EXPECT_TRUE(messages.lastText().startsWith("This query is no longer valid because fields\n"));
  EXPECT_TRUE(messages.lastText().contains("You must edit the query and fix the problems\n"));
  EXPECT_TRUE(messages.lastText().endsWith(
      "The saved query \"Old\" no longer compiles: Unknown field \"Ratin\" at character 1."));
  EXPECT_TRUE(d.isVisible()) << "not run";

  // "&Change" says so too, then opens it to be mended.
  messages.expect("Query No Longer Valid");
  whenQueryDialog("Ratin >= 8", "Rating >= 8");
  whenDescriptionForm("Change Existing Query", "Old");
  d.changeQuery();
  EXPECT_TRUE(messages.lastText().contains("You should go through the query"));
  EXPECT_EQ(rows(d).last(), "Old\tRating >= 8");
  d.select();
  EXPECT_EQ(d.expression(), "Rating >= 8");
}

}  // namespace
}  // namespace bv
