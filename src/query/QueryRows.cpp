// Writing the query dialog's rows as an expression of the query language.
#include "query/QueryRows.h"

#include <QRegularExpression>

#include "query/QueryFields.h"

namespace bv {

// Writes the rows of the query dialog as query text for the parser to read back. queryExpression
// joins the rows, condition writes one row as a field, an operator and a value, and literalFor
// picks a spelling of the value that suits the kind of the field. Values that fit no bare form are
// put in quotes, so judging them is left to the compiler.
const QStringList& queryOperatorTexts() {
  static const QStringList texts{QStringLiteral("Is Equal To"),
                                 QStringLiteral("Is NOT Equal To"),
                                 QStringLiteral("Is Greater Than"),
                                 QStringLiteral("Is Less Than"),
                                 QStringLiteral("Is Greater Than or Equal To"),
                                 QStringLiteral("Is Less Than or Equal To"),
                                 QStringLiteral("Begins With"),
                                 QStringLiteral("Contains"),
                                 QStringLiteral("Does NOT Begin With"),
                                 QStringLiteral("Does NOT Contain"),
                                 QStringLiteral("Is Checked"),
                                 QStringLiteral("Is NOT Checked")};
  return texts;
}

QString queryOperatorText(QueryOperator op) {
  // The operator's number is the index, so the texts must keep the order of QueryOperator. A
  // number outside the list gives an empty text.
  return queryOperatorTexts().value(static_cast<int>(op));
}

bool operatorTakesValue(QueryOperator op) {
  return op != QueryOperator::Checked && op != QueryOperator::NotChecked;
}

QString quotedLiteral(const QString& text) {
  QString inner = text;
  // Doubling is how the lexer expects a quote inside quotes: it's becomes 'it''s'.
  inner.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

namespace {

// The value as a literal for its field.
QString literalFor(const QueryField* f, const QString& value) {
  // Nine digits is also the lexer's limit for a bare number; a longer one goes into quotes.
  static const QRegularExpression number(QStringLiteral("^\\d{1,9}$"));
  static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  const QString v = value.trimmed();
  if (f && (f->kind == QueryFieldKind::Number || f->kind == QueryFieldKind::Flag) &&
      number.match(v).hasMatch())
    return v;
  if (f && f->kind == QueryFieldKind::Date &&
      (date.match(v).hasMatch() || number.match(v).hasMatch()))
    return v;
  if (f && f->kind == QueryFieldKind::Choice) {
    if (number.match(v).hasMatch()) return v;
    for (const QString& c : f->choices)
      if (c.compare(v, Qt::CaseInsensitive) == 0) return c;
  }
  // Spaces around the value are kept for a text field, where they may matter, and dropped for the
  // other kinds.
  return quotedLiteral(f && !f->isText() ? v : value);
}

QString condition(const QueryRow& row) {
  const QueryField* f = findQueryField(row.field);
  // An unknown field is written as it stands, so that the parser can name it in its message.
  const QString name = f ? f->qualified() : row.field;
  const QString value = literalFor(f, row.value);
  // What an unchecked field equals: 0, or the empty text for a text field.
  const QString empty = f && !f->isText() ? QStringLiteral("0") : QStringLiteral("''");
  switch (row.op) {
    case QueryOperator::Equal:
      return name + QStringLiteral(" = ") + value;
    case QueryOperator::NotEqual:
      return name + QStringLiteral(" <> ") + value;
    case QueryOperator::Greater:
      return name + QStringLiteral(" > ") + value;
    case QueryOperator::Less:
      return name + QStringLiteral(" < ") + value;
    case QueryOperator::GreaterOrEqual:
      return name + QStringLiteral(" >= ") + value;
    case QueryOperator::LessOrEqual:
      return name + QStringLiteral(" <= ") + value;
    case QueryOperator::BeginsWith:
      // Quoted even for digits, and with the row's value untrimmed, so the search is for exactly
      // what was entered.
      return name + QStringLiteral(" BEGINS WITH ") + quotedLiteral(row.value);
    case QueryOperator::Contains:
      return name + QStringLiteral(" CONTAINS ") + quotedLiteral(row.value);
    case QueryOperator::NotBeginWith:
      // NOT stands before the field and covers this one condition, so no parentheses are needed.
      return QStringLiteral("NOT ") + name + QStringLiteral(" BEGINS WITH ") +
             quotedLiteral(row.value);
    case QueryOperator::NotContain:
      return QStringLiteral("NOT ") + name + QStringLiteral(" CONTAINS ") +
             quotedLiteral(row.value);
    case QueryOperator::Checked:
      return name + QStringLiteral(" <> ") + empty;
    case QueryOperator::NotChecked:
      return name + QStringLiteral(" = ") + empty;
  }
  return {};
}

}  // namespace

QString queryExpression(const std::vector<QueryRow>& rows) {
  QString out;
  for (size_t i = 0; i < rows.size(); ++i) {
    // No parentheses are written, so AND binds first: a, OR b, AND c means a OR (b AND c). The
    // first row's orJoin is not read, and without rows the text is empty, which the parser takes
    // as no condition.
    if (i > 0) out += rows[i].orJoin ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    out += condition(rows[i]);
  }
  return out;
}

}  // namespace bv
