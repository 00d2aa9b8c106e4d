// BVUPPER and BVFOLD: a text in capitals, and case-folded, for filters.
#include "data/TextFunctions.h"

#include <sqlite3.h>

#include <QString>

namespace bv {
namespace {

QString inCapitals(const QString& s) {
  return s.toUpper();
}
QString folded(const QString& s) {
  return s.toCaseFolded();
}

template <QString (*Change)(const QString&)>
void changed(sqlite3_context* context, int, sqlite3_value** args) {
  // NULL stays NULL instead of turning into an empty text.
  if (sqlite3_value_type(args[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  // The text is asked for first, because that call may convert the value and so change the byte
  // count read next.
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  const QByteArray out = Change(QString::fromUtf8(text, sqlite3_value_bytes(args[0]))).toUtf8();
  // SQLITE_TRANSIENT makes the engine copy the bytes, since `out` is gone when this returns.
  sqlite3_result_text(context, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

void addTextFunctions(sqlite3* db) {
  // Deterministic: equal input gives equal output, so the engine may reuse a result within a
  // statement.
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, kUpperFunction, 1, flags, nullptr, changed<inCapitals>, nullptr,
                          nullptr);
  sqlite3_create_function(db, kFoldFunction, 1, flags, nullptr, changed<folded>, nullptr, nullptr);
}

}  // namespace bv
