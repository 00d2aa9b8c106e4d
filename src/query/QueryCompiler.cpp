// From the tree of a query to a filter of bound values, with the checks of
// each literal against the kind of its field. A condition on a category's
// field becomes a condition on the locations filed under such a category.
#include <QDate>
#include <QRegularExpression>

#include "data/DayDate.h"
#include "data/Records.h"
#include "query/Query.h"
#include "query/QueryParser.h"

namespace bv {
namespace {

// Turns a query text into a Filter over the locations. compileQuery bounds the length and has
// parseQuery build the tree; compiled then walks it, joining the branches with the operators of
// Filter and handing each leaf to condition. A leaf's Filter is built on the table of its left
// field, and onLocations lifts it to the locations, so the joins above deal with one table. Faults
// are thrown through queryFault wherever they are found and become the error of the result.
const TableDesc& table() {
  return LocationRecord::table();
}

// The table a field of the list belongs to.
const TableDesc& tableOf(const QueryField& f) {
  return f.ofCategory() ? CategoryRecord::table() : LocationRecord::table();
}

// A condition on a category's fields selects the locations filed under a category for which
// it holds.
Filter onLocations(const QueryField& f, const Filter& condition) {
  if (!f.ofCategory()) return condition;
  // Without this step a category's condition would be joined to a location's on another table, as
  // in CAT:Flag = 1 AND URL:Rating = 3.
  return Filter::related(table(), QStringLiteral("Category"), QStringLiteral("Category"),
                         condition);
}

QString choicesText(const QueryField& f) {
  QStringList numbers;
  for (int i = 0; i < f.choices.size(); ++i) numbers << QString::number(i);
  QStringList names = f.choices;
  // The list must not be empty here. The last name is taken from a copy, so the field keeps its
  // choices: three of them give "Unknown, Passed or Failed (0, 1, 2)".
  const QString last = names.takeLast();
  return QStringLiteral("%1 or %2 (%3)")
      .arg(names.join(QStringLiteral(", ")), last, numbers.join(QStringLiteral(", ")));
}

QString kindText(const QueryField& f) {
  switch (f.kind) {
    case QueryFieldKind::Text:
      return QStringLiteral("text");
    case QueryFieldKind::Number:
    case QueryFieldKind::Flag:
      return QStringLiteral("numbers");
    case QueryFieldKind::Date:
      return QStringLiteral("dates");
    case QueryFieldKind::Choice:
      return choicesText(f);
  }
  return {};
}

// The operand must name a field; a literal's field is null.
Filter::Field operandField(const QueryOperand& o) {
  return Filter::Field(o.field->name, o.upper);
}

// A date written YYYY-MM-DD as its day number, or -1.
int dateValue(const QString& text) {
  static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  if (!shape.match(text).hasMatch()) return -1;
  const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
  // The pattern only fixes the digits and dashes; a day such as 2024-02-30 passes it and is
  // refused here.
  return d.isValid() ? dayNumber(d) : -1;
}

// The literal as the value its field is compared with (in capitals for UPPER(field)).
QVariant literalValue(const QueryField& f, const QueryOperand& o, bool inCapitals) {
  const QueryToken& t = o.literal;
  const QString shown = t.source;
  const int at = o.position;
  // The parser lets the bare words Unknown, Passed and Failed through as literals for any field.
  // URL:Location = Passed is therefore stopped here, with the advice to put quotes around the
  // word.
  if (t.kind == QueryToken::Name && f.kind != QueryFieldKind::Choice)
    queryFault(at, QStringLiteral("\"%1\" at character %2 is a value of URL:Validated; write a "
                                  "text for %3 in quotes.")
                       .arg(shown)
                       .arg(at)
                       .arg(f.qualified()));
  switch (f.kind) {
    case QueryFieldKind::Text: {
      // A number or date written without quotes is compared as it was spelled: 007 stays "007" and
      // does not become 7.
      const QString text = t.kind == QueryToken::Text ? t.text : t.source;
      // UPPER turns the field's side into capitals, so a literal left in small letters could not
      // equal it.
      return inCapitals ? text.toUpper() : text;
    }
    case QueryFieldKind::Number:
    case QueryFieldKind::Flag: {
      if (t.kind == QueryToken::Number) return t.number;
      bool ok = false;
      const qint64 n = t.text.trimmed().toLongLong(&ok);
      // A quoted whole number counts too, which is the way to write a negative one: '-5' gives -5,
      // while the lexer refuses a bare minus sign. A date token fails the kind test and ends at
      // the general fault below.
      if (t.kind == QueryToken::Text && ok) return n;
      break;
    }
    case QueryFieldKind::Date: {
      if (t.kind == QueryToken::Number) return t.number;  // a day number; 0 is no date
      // Date tokens and quoted texts meet here, since both carry their characters in text.
      const int day = dateValue(t.text.trimmed());
      if (day >= 0) return day;
      queryFault(at, QStringLiteral("%1 holds dates: \"%2\" at character %3 is not a date "
                                    "written YYYY-MM-DD.")
                         .arg(f.qualified(), t.text)
                         .arg(at));
    }
    case QueryFieldKind::Choice: {
      // A choice's number, or its text.
      if (t.kind == QueryToken::Number) {
        // The number is an index into the choices: with three of them 0 to 2 pass, and 3 leads to
        // the fault below.
        if (t.number >= 0 && t.number < f.choices.size()) return t.number;
        break;
      }
      // The index found is the value compared, so Passed, 'passed' and 1 all give 1.
      for (int i = 0; i < f.choices.size(); ++i)
        if (f.choices[i].compare(t.text.trimmed(), Qt::CaseInsensitive) == 0) return i;
      break;
    }
  }
  // Cases left by break end here. URL:Validated = 3 is reported as holding "Unknown, Passed or
  // Failed (0, 1, 2)", with "3" at character 17.
  queryFault(at, QStringLiteral("%1 holds %2: \"%3\" at character %4 is not one of them.")
                     .arg(f.qualified(), kindText(f), t.kind == QueryToken::Text ? t.text : shown)
                     .arg(at));
}

void needText(const QueryOperand& o, const QString& what) {
  if (!o.field->isText())
    queryFault(o.position, QStringLiteral("%1 needs a text field: %2 at character %3 holds %4.")
                               .arg(what, o.field->qualified())
                               .arg(o.position)
                               .arg(kindText(*o.field)));
}

Filter condition(const QueryNode& n);

// Relies on the parser's shape of the tree: And and Or have both branches, Not has its left one.
Filter compiled(const QueryNode& n) {
  switch (n.kind) {
    case QueryNode::And:
      return compiled(*n.left) && compiled(*n.right);
    case QueryNode::Or:
      return compiled(*n.left) || compiled(*n.right);
    case QueryNode::Not:
      // The leaves below are already lifted, so NOT CAT:Flag = 1 negates the selection of
      // locations, not the test on the category.
      return !compiled(*n.left);
    case QueryNode::Contains:
    case QueryNode::BeginsWith:
    case QueryNode::Compare:
      break;
  }
  return onLocations(*n.lhs.field, condition(n));
}

// One condition, on the table of its field.
Filter condition(const QueryNode& n) {
  const TableDesc& of = tableOf(*n.lhs.field);
  if (n.kind == QueryNode::Contains || n.kind == QueryNode::BeginsWith) {
    needText(n.lhs, n.opText);
    // The source of a quoted text still has its quotes, so only a bare number is taken from there,
    // with its leading zeros.
    const QString text =
        n.rhs.literal.kind == QueryToken::Text ? n.rhs.literal.text : n.rhs.literal.source;
    return n.kind == QueryNode::Contains
               ? Filter::contains(of, operandField(n.lhs), text, Letters::CaseBlind)
               : Filter::beginsWith(of, operandField(n.lhs), text, Letters::CaseBlind);
  }
  if (n.lhs.upper) needText(n.lhs, QStringLiteral("UPPER"));
  if (n.rhs.field) {
    if (n.rhs.upper) needText(n.rhs, QStringLiteral("UPPER"));
    // Dates, choices, flags and numbers count as one group here, so a date field may be compared
    // with a number field.
    if (n.lhs.field->isText() != n.rhs.field->isText())
      queryFault(n.position,
                 QStringLiteral("%1 and %2 cannot be compared (\"%3\" at character %4): one "
                                "holds text, the other numbers.")
                     .arg(n.lhs.field->qualified(), n.rhs.field->qualified(), n.opText)
                     .arg(n.position));
    // compareFields gets a single table, so both fields must belong to it.
    if (n.lhs.field->ofCategory() != n.rhs.field->ofCategory())
      queryFault(n.position,
                 QStringLiteral("%1 and %2 cannot be compared (\"%3\" at character %4): one is "
                                "a field of the category, the other of the location.")
                     .arg(n.lhs.field->qualified(), n.rhs.field->qualified(), n.opText)
                     .arg(n.position));
    return Filter::compareFields(of, operandField(n.lhs), n.op, operandField(n.rhs));
  }
  return Filter::compare(of, operandField(n.lhs), n.op,
                         literalValue(*n.lhs.field, n.rhs, n.lhs.upper));
}

}  // namespace

CompiledQuery compileQuery(const QString& text) {
  CompiledQuery out;
  if (text.size() > kMaxQueryLength) {
    out.error =
        QueryError{kMaxQueryLength + 1,
                   QStringLiteral("The query is longer than %1 characters.").arg(kMaxQueryLength)};
    return out;
  }
  try {
    const auto tree = parseQuery(text);
    // A blank text gives no tree and leaves both the filter and the error at their defaults.
    if (tree) out.filter = compiled(*tree);
  } catch (const QueryFault& f) {
    out.error = f.error;
    out.filter = {};
  }
  return out;
}

}  // namespace bv
