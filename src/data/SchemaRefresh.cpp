#include "data/SchemaRefresh.h"

#include <sqlite3.h>

#include "data/Storage.h"

namespace bv {

void refreshSchema(Storage& storage, const TableDesc& table) {
  const QByteArray sql = QStringLiteral("SELECT 1 FROM %1.sqlite_master LIMIT 1")
                             .arg(storage.schemaOf(table))
                             .toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(storage.handle(), sql.constData(), -1, &st, nullptr) == SQLITE_OK)
    sqlite3_step(st);  // the step checks the schema's version and reloads it
  sqlite3_finalize(st);
}

}  // namespace bv
