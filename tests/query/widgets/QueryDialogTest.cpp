// The query dialog: rows joined by AND and OR, the manual entry, and the check at "&Finish".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "locations/widgets/LocationsWindowFixture.h"
#include "query/widgets/QueryDialog.h"

namespace bv {
namespace {

// The dialogs are built on the fixture's session and never run with exec(); clicks act at once and
// result() is read straight after.
class QueryDialogTest : public test::LocationsWindowFixture {
 protected:
  // Picks an entry by its shown text. findText returns the first match, so for a text that occurs
  // twice, such as "Category", this selects the category's field and not the location's.
  static void choose(QueryDialog& d, const QString& name, const QString& text) {
    auto* box = find<QComboBox>(&d, name);
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
  }
};

// Builds three rows, checks the expression, removes one and finishes from the manual entry.
TEST_F(QueryDialogTest, RowsMakeTheExpression) {
  QueryDialog d(*session, QString());
  EXPECT_EQ(d.windowTitle(), "Query Wizard");
  EXPECT_FALSE(d.manual());
  QStringList operators;
  auto* op = find<QComboBox>(&d, "Operator1");
  for (int i = 0; i < op->count(); ++i) operators << op->itemText(i);
  EXPECT_EQ(operators, queryOperatorTexts());
  // The category's fields first, then the location's; the tip tells the two "Category" apart.
  auto* fields = find<QComboBox>(&d, "Field1");
  ASSERT_EQ(fields->count(), 20);
  EXPECT_EQ(fields->itemText(0), "Category");
  EXPECT_EQ(fields->itemData(0, Qt::ToolTipRole).toString(), "CAT:Category");
  EXPECT_EQ(fields->itemText(3), "Location (URL)");
  EXPECT_EQ(fields->itemData(5, Qt::ToolTipRole).toString(), "URL:Category");

  choose(d, "Field1", "Rating");
  choose(d, "Operator1", "Is Greater Than or Equal To");
  find<QLineEdit>(&d, "Value1")->setText("9");
  // Adds the second row, joined by OR. Its boxes "Field2" and "Choice2" can be looked up only
  // after this click.
  click(&d, "ORButton");
  choose(d, "Field2", "Validated 0=Unknown, 1=Pass, 2=Fail");
  // A field with fixed choices takes its value from a list instead of the line edit. Operator2 is
  // left alone and stands at its first entry, which gives the "=" in the expression.
  choose(d, "Choice2", "Failed");
  click(&d, "ANDButton");
  choose(d, "Field3", "Description of site");
  choose(d, "Operator3", "Does NOT Contain");
  find<QLineEdit>(&d, "Value3")->setText("it's");
  EXPECT_EQ(d.expression(),
            "URL:Rating >= 9 OR URL:Validated = Failed AND NOT URL:Description CONTAINS 'it''s'");
  EXPECT_EQ(find<QLineEdit>(&d, "Expression")->text(), d.expression());
  click(&d, "DeleteButton");  // the last row
  // The third row is gone, and with it the AND that joined it.
  EXPECT_EQ(d.rowCount(), 2);
  // "&Manual" starts from the rows.
  click(&d, "ManualButton");
  EXPECT_EQ(find<QLineEdit>(&d, "ManualEntry")->text(),
            "URL:Rating >= 9 OR URL:Validated = Failed");
  click(&d, "FinishButton");
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The condition on Flag needs no value: "Is Checked" alone becomes "<> 0".
TEST_F(QueryDialogTest, RowsOnTheCategorysFields) {
  QueryDialog d(*session, QString());
  choose(d, "Field1", "Flag");
  choose(d, "Operator1", "Is Checked");
  click(&d, "ANDButton");
  find<QComboBox>(&d, "Field2")->setCurrentIndex(2);  // the category's "Description"
  choose(d, "Operator2", "Contains");
  find<QLineEdit>(&d, "Value2")->setText("news");
  EXPECT_EQ(d.expression(), "CAT:Flag <> 0 AND CAT:Description CONTAINS 'news'");
  click(&d, "FinishButton");
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(QueryDialogTest, AWrongExpressionIsNamedAndTheDialogStays) {
  // A query passed to the constructor opens the dialog in manual entry, while an empty one starts
  // it with rows.
  QueryDialog d(*session, "Rating = 5");
  // Shown so that isVisible() can later tell whether the dialog stayed open after the refused
  // query.
  d.show();
  ASSERT_TRUE(d.manual());
  auto* typed = find<QLineEdit>(&d, "ManualEntry");
  EXPECT_EQ(typed->text(), "Rating = 5");
  // The same length as the compiler's limit, so a query that is too long cannot be typed.
  EXPECT_EQ(typed->maxLength(), 1024);
  typed->setText("Rating = 5 AND (Category = 'News'");
  // The answer is queued before the click, because the message is put up while the click is being
  // handled.
  messages.answer(Button::Ok);
  click(&d, "FinishButton");
  EXPECT_EQ(messages.lastTitle(), "Invalid Query");
  EXPECT_EQ(messages.lastText(),
            "The query you have designed is invalid.\nPlease review your query and correct the "
            "problem.\n\nThe parenthesis at character 16 is not closed.");
  EXPECT_TRUE(d.isVisible());
  // The cursor counts from 0 and the message from 1: character 16, the open parenthesis, has
  // position 15 before it.
  EXPECT_EQ(typed->cursorPosition(), 15);
  // After the correction the same dialog accepts, and expression() returns the typed text
  // unchanged.
  typed->setText("Rating = 5 AND (Category = 'News')");
  click(&d, "FinishButton");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.expression(), "Rating = 5 AND (Category = 'News')");

  QueryDialog cancelled(*session, QString());
  cancelled.show();
  click(&cancelled, "CancelButton");
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace bv
