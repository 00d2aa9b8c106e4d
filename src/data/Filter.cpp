// The builders of filters and their SQL text.
#include "data/Filter.h"

#include "data/Storage.h"
#include "data/Text.h"
#include "data/TextFunctions.h"

namespace bv {
namespace {

// Gives the SQL spelling of each comparison. The switch names all six values, so the return after
// it serves only a number cast to Comparison from outside the enumeration.
const char* sqlOperator(Comparison op) {
  switch (op) {
    case Comparison::Equal:
      return "=";
    case Comparison::NotEqual:
      return "<>";
    case Comparison::Less:
      return "<";
    case Comparison::LessOrEqual:
      return "<=";
    case Comparison::Greater:
      return ">";
    case Comparison::GreaterOrEqual:
      return ">=";
  }
  return "=";
}

// A LIKE pattern that matches `text` literally, with \ as the escape.
QString likeEscaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    // The backslash is escaped too, or one in the text would be taken as the escape of the
    // character after it: 50%_a becomes 50\%\_a.
    if (c == u'%' || c == u'_' || c == u'\\') out += u'\\';
    out += c;
  }
  return out;
}

// Whether a key of the table that compares without regard to case begins with the field.
bool leadsCaseBlindKey(const TableDesc& table, const QString& field) {
  // Only the first component counts: the engine can seek in a key by a field only when the key
  // starts with it.
  for (const KeyDesc& k : table.keys)
    if (k.caseBlind && !k.components.empty() && k.components.front().field == field) return true;
  return false;
}

}  // namespace

// Writes one side of a condition. The name comes from the table's own description, not from the
// caller, and the collation follows the function call, so it applies to the capitals. CaseBlind
// has no effect on a field that is not text.
QString Filter::operand(const TableDesc& table, const Field& field, Letters letters) {
  const FieldDesc& f = table.field(field.name);  // throws UnknownName
  QString s =
      field.upper ? QStringLiteral("%1(%2)").arg(QLatin1String(kUpperFunction), f.name) : f.name;
  if (letters == Letters::CaseBlind && f.isText())
    s += QStringLiteral(" COLLATE ") + QLatin1String(kCaseBlindCollation);
  return s;
}

Filter Filter::compare(const TableDesc& table, const Field& field, Comparison op,
                       const QVariant& value, Letters letters) {
  const FieldDesc& f = table.field(field.name);
  QVariant v = value;
  if (f.type == FieldType::Text && value.typeId() == QMetaType::QString)
    v = clip(value.toString());  // texts are stored clipped
  const QString text =
      QStringLiteral("%1 %2 ?").arg(operand(table, field, letters), sqlOperator(op));
  // A text equal letter for letter is also equal without regard to case: said as well, it lets
  // the engine seek in a key that begins with the field (the keys compare without regard to
  // case) in place of reading every record.
  if (op == Comparison::Equal && letters == Letters::Exact && !field.upper &&
      f.type == FieldType::Text && leadsCaseBlindKey(table, f.name))
    return Filter(
        &table,
        QStringLiteral("(%1 AND %2 = ?)").arg(text, operand(table, field, Letters::CaseBlind)),
        {v, v});
  return Filter(&table, text, {v});
}

// The collation is written on the left side only, as an explicit COLLATE there governs the whole
// comparison. No value is bound.
Filter Filter::compareFields(const TableDesc& table, const Field& field, Comparison op,
                             const Field& other, Letters letters) {
  return Filter(&table,
                QStringLiteral("%1 %2 %3")
                    .arg(operand(table, field, letters), sqlOperator(op),
                         operand(table, other, Letters::Exact)),
                {});
}

// Without regard to case, both sides are folded and the text becomes an escaped pattern: 50% is
// bound as %50\%%. Exactly, instr takes the text literally, so nothing is escaped, and it gives 0
// when the text is absent. Unlike in compare, trailing spaces of the text are kept and must match.
Filter Filter::contains(const TableDesc& table, const Field& field, const QString& text,
                        Letters letters) {
  const QString of = operand(table, field, Letters::Exact);
  if (letters == Letters::CaseBlind)
    return Filter(&table,
                  QStringLiteral("%1(%2) LIKE ? ESCAPE '\\'").arg(QLatin1String(kFoldFunction), of),
                  {QStringLiteral("%") + likeEscaped(text.toCaseFolded()) + QStringLiteral("%")});
  return Filter(&table, QStringLiteral("instr(%1, ?) > 0").arg(of), {text});
}

Filter Filter::beginsWith(const TableDesc& table, const Field& field, const QString& text,
                          Letters letters) {
  const QString of = operand(table, field, Letters::Exact);
  if (letters == Letters::CaseBlind)
    return Filter(&table,
                  QStringLiteral("%1(%2) LIKE ? ESCAPE '\\'").arg(QLatin1String(kFoldFunction), of),
                  {likeEscaped(text.toCaseFolded()) + QStringLiteral("%")});
  // The text is bound twice, for its length and for the comparison. The engine measures it because
  // substr counts in the same characters, while QString::size() counts UTF-16 units.
  return Filter(&table, QStringLiteral("substr(%1, 1, length(?)) = ?").arg(of), {text, text});
}

Filter Filter::related(const TableDesc& table, const QString& field, const QString& relatedField,
                       const Filter& condition) {
  // The inner SELECT takes its table from the condition, so a filter that names none, such as an
  // empty one, cannot be used here.
  if (!condition.table_) throw UnknownName("related table of a filter on", table.label);
  const TableDesc& other = *condition.table_;
  return Filter(&table,
                QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4)")
                    .arg(operand(table, field, Letters::CaseBlind),
                         operand(other, relatedField, Letters::Exact), qualifiedTableName(other),
                         condition.text_),
                condition.values_);
}

// The expression is bound as a value, but index and operand go into the SQL as given. They must
// hold no question mark, which sql() would number as a value.
Filter Filter::matchingWords(const TableDesc& table, const QString& index, const QString& operand,
                             const QString& expression) {
  return Filter(
      &table,
      QStringLiteral("rowid IN (SELECT docid FROM %1 WHERE %2 MATCH ?)").arg(index, operand),
      {expression});
}

Filter Filter::combined(const Filter& a, const Filter& b, const char* op) {
  // Tables are compared by address, so both filters must be built from the same TableDesc object.
  // A filter without a table goes with any other and takes over its table.
  if (a.table_ && b.table_ && a.table_ != b.table_)
    throw UnknownName("field of another table in a filter on", a.table_->label);
  std::vector<QVariant> values = a.values_;
  // The values follow in the order of the two texts, since sql() numbers the question marks from
  // left to right. The parentheses below keep an OR inside one part from being split by an AND.
  values.insert(values.end(), b.values_.begin(), b.values_.end());
  return Filter(a.table_ ? a.table_ : b.table_,
                QStringLiteral("(%1) %2 (%3)").arg(a.text_, QLatin1String(op), b.text_),
                std::move(values));
}

Filter operator&&(const Filter& a, const Filter& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return Filter::combined(a, b, "AND");
}

Filter operator||(const Filter& a, const Filter& b) {
  // An empty side already admits every record, so the other side's condition and values are
  // dropped with it.
  if (a.isEmpty() || b.isEmpty()) return {};
  return Filter::combined(a, b, "OR");
}

Filter operator!(const Filter& a) {
  // The text must not be empty here, as that would mean every record instead of none.
  if (a.isEmpty()) return Filter(nullptr, QStringLiteral("0"), {});  // no record
  return Filter(a.table_, QStringLiteral("NOT (%1)").arg(a.text_), a.values_);
}

QString Filter::sql() const {
  QString out;
  // Room for four more characters per value: a question mark grows by two as :f1 and by four as
  // :f999.
  out.reserve(text_.size() + 4 * static_cast<qsizetype>(values_.size()));
  size_t n = 0;
  for (QChar c : text_) {
    // Numbering waits until here so that filters can be joined without renumbering: Name = ? and
    // Size > ? joined by AND give (Name = :f1) AND (Size > :f2).
    if (c == u'?')
      out += placeholder(n++);
    else
      out += c;
  }
  return out;
}

}  // namespace bv
