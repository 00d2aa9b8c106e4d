#pragma once
// The conditions of the query dialog, one row each (field, operator, value,
// joined to the row before by AND or OR), and the expression text they make.
#include <QString>
#include <QStringList>
#include <vector>

namespace bv {

// The twelve operators of the dialog, in the order of their texts.
enum class QueryOperator {
  Equal,
  NotEqual,
  Greater,
  Less,
  GreaterOrEqual,
  LessOrEqual,
  BeginsWith,
  Contains,
  NotBeginWith,
  NotContain,
  Checked,
  NotChecked
};

// "Is Equal To", "Is NOT Equal To", ... "Is Checked", "Is NOT Checked".
const QStringList& queryOperatorTexts();
QString queryOperatorText(QueryOperator op);
// Whether the operator takes a value ("Is Checked" and "Is NOT Checked" take none).
bool operatorTakesValue(QueryOperator op);

struct QueryRow {
  bool orJoin = false;  // joined to the row before by OR (else AND); unused on the first row
  QString field;        // the field's name, "Rating" or "URL:Rating"
  QueryOperator op = QueryOperator::Equal;
  QString value;  // as typed; for URL:Validated the choice's text or number
};

// The expression of the rows, read with the usual precedence (AND before OR).
// A text value goes in quotes (a quote inside doubled); a number, a date
// written YYYY-MM-DD and a choice of URL:Validated go as they are when they
// look so, else quoted, so the compiler names what is wrong with them.
// "Is Checked" means the field holds something (not blank, not 0).
QString queryExpression(const std::vector<QueryRow>& rows);
// A text as a quoted literal of the language.
QString quotedLiteral(const QString& text);

}  // namespace bv
