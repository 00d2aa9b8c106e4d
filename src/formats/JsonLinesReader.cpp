// Reading the objects of a "JSON Lines (all fields)" file back into records.
#include "formats/JsonLinesReader.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>
#include <limits>

#include "data/LinkTestResult.h"
#include "data/Text.h"
#include "formats/JsonLines.h"

namespace bv {
namespace {

// The largest value a number field holds: a decimal of its digits, a byte (a link test's
// result only "Failed"), a 32-bit date or time.
qint64 largestOf(const FieldDesc& f) {
  // Tested before the switch, since this field is a byte too and would otherwise allow up to 255.
  if (f.type == FieldType::Byte && f.name == QLatin1String("Validated"))
    return static_cast<int>(LinkTestResult::Failed);
  switch (f.type) {
    case FieldType::Decimal: {
      // For a width of 4, n goes from 1 to 10000 and the largest value is 9999.
      qint64 n = 1;
      for (int i = 0; i < f.width; ++i) n *= 10;
      return n - 1;
    }
    case FieldType::Byte:
      return 255;
    default:
      return std::numeric_limits<qint32>::max();
  }
}

// Dates and times may be negative, down to the smallest 32-bit number; every other number field
// starts at 0.
qint64 smallestOf(const FieldDesc& f) {
  return f.type == FieldType::Date || f.type == FieldType::Time ? std::numeric_limits<qint32>::min()
                                                                : 0;
}

// Whether the text is stored as given: a fixed text loses only trailing spaces, a memo nothing.
bool fits(const FieldDesc& f, const QString& text) {
  // Trailing spaces come off before measuring, so 3 letters and 5 spaces fit a width of 3. A text
  // fits when cutting it takes nothing away.
  const QString kept = f.type == FieldType::Memo ? text : clip(text);
  return cutToWidth(kept, f.width).size() == kept.size();
}

}  // namespace

// Walks the members and the field descriptions by one index, so both lists must keep the same
// order. The first field that does not fit ends the reading, and only then is `problem` written.
template <class R>
std::optional<R> recordFromJsonLines(const QJsonObject& o, QString* problem) {
  R record;
  const auto& fields = R::table().fields;
  const auto& m = members<R>();
  for (size_t i = 0; i < m.size(); ++i) {
    const FieldDesc& f = fields[i];
    const QJsonValue v = o.value(f.name);
    // A null counts as a missing field, so the member keeps the value the record was made with.
    if (v.isUndefined() || v.isNull()) continue;
    if (auto p = std::get_if<QString R::*>(&m[i])) {
      if (!v.isString()) {
        *problem = QStringLiteral("%1 is not a text").arg(f.name);
        return std::nullopt;
      }
      const QString text = v.toString();
      if (!fits(f, text)) {
        *problem = QStringLiteral("%1 is longer than %2 characters").arg(f.name).arg(f.width);
        return std::nullopt;
      }
      record.*(*p) = text;
      continue;
    }
    // The number is checked as read, before it is made an integer: one far out of range
    // (6e46) has no integer to be made into.
    const double d = v.toDouble();
    if (!v.isDouble() || !std::isfinite(d) || d != std::trunc(d) ||
        d < static_cast<double>(smallestOf(f)) || d > static_cast<double>(largestOf(f))) {
      *problem = QStringLiteral("%1 is not a whole number from %2 to %3")
                     .arg(f.name)
                     .arg(smallestOf(f))
                     .arg(largestOf(f));
      return std::nullopt;
    }
    record.*std::get<int R::*>(m[i]) = static_cast<int>(d);
  }
  return record;
}

// The header only declares the template, so these lines make the versions other files link to;
// another record type needs a line of its own here.
template std::optional<CategoryRecord> recordFromJsonLines(const QJsonObject&, QString*);
template std::optional<CatHTMLRecord> recordFromJsonLines(const QJsonObject&, QString*);
template std::optional<LocationRecord> recordFromJsonLines(const QJsonObject&, QString*);

namespace {

// A blank line reports nothing; any other leads to exactly one call on `events`.
void readLine(const QByteArray& line, qint64 number, JsonLinesEvents& events) {
  if (line.trimmed().isEmpty()) return;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    events.passedOver(number, error.error != QJsonParseError::NoError
                                  ? QStringLiteral("not JSON (%1)").arg(error.errorString())
                                  : QStringLiteral("not a JSON object"));
    return;
  }
  const QJsonObject o = doc.object();
  const QJsonValue table = o.value(kJsonLinesTableKey);
  QString problem;
  // toString() is empty for a value that is not a string, so a number or a null matches no label
  // and ends in the last branch.
  auto named = [&table](const TableDesc& t) {
    return table.toString().compare(t.label, Qt::CaseInsensitive) == 0;
  };
  // A record that reads well is handed on and returns at once; one that does not leaves its reason
  // in `problem` and falls through to passedOver() below.
  if (table.isUndefined() || named(LocationRecord::table())) {
    if (auto r = recordFromJsonLines<LocationRecord>(o, &problem)) return events.location(*r);
  } else if (named(CategoryRecord::table())) {
    if (auto r = recordFromJsonLines<CategoryRecord>(o, &problem)) return events.category(*r);
  } else if (named(CatHTMLRecord::table())) {
    if (auto r = recordFromJsonLines<CatHTMLRecord>(o, &problem)) return events.fragment(*r);
  } else {
    problem = table.isString() ? QStringLiteral("no table is named %1").arg(table.toString())
                               : QStringLiteral("%1 is not a text").arg(kJsonLinesTableKey);
  }
  events.passedOver(number, problem);
}

}  // namespace

ReadOutcome readJsonLines(QIODevice& device, JsonLinesEvents& events,
                          const std::function<bool(qint64, qint64)>& keepGoing) {
  const qint64 total = device.isSequential() ? 0 : device.size();
  qint64 done = 0;
  qint64 number = 0;
  while (!device.atEnd()) {
    const QByteArray line = device.readLine();
    // A blank line still holds its line end, so nothing read before the end of the device means a
    // read error.
    if (line.isEmpty() && !device.atEnd()) return {false, device.errorString()};
    done += line.size();
    readLine(line, ++number, events);
    if (keepGoing && !keepGoing(done, total)) return {false, {}};
  }
  return {};
}

}  // namespace bv
