// Finds the table file that another program holds by trying a write on each, without waiting.
#include "data/HeldFile.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <utility>
#include <vector>

#include "data/EngineResult.h"
#include "data/Storage.h"

namespace bv {
namespace {

QString quoted(const QString& name) {
  QString q = name;
  return QLatin1Char('"') + q.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Runs one statement to its end (or its first row); the engine's result code.
int step(sqlite3* db, const QString& sql, QString* firstValue = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && firstValue)
    *firstValue = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return rc;
}

// Whether a write on the schema's file is refused because another connection holds it.
bool isHeld(sqlite3* db, const QString& schema) {
  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  // Reading the file's schema is refused while another program writes the file out;
  // a change that deletes nothing still takes the file's write lock like any change.
  QString table;
  int rc = step(db,
                QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' LIMIT 1")
                    .arg(quoted(schema)),
                &table);
  if (rc == SQLITE_ROW)
    rc = step(db, QStringLiteral("DELETE FROM %1.%2 WHERE 0").arg(quoted(schema), quoted(table)));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return fileInUse(rc);
}

}  // namespace

QString heldFileName(Storage& storage, const QString& otherwise) {
  if (storage.inTransaction()) return otherwise;
  sqlite3* db = storage.handle();
  std::vector<std::pair<QString, QString>> files;  // schema, file
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* schema = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        const auto* file = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        if (schema && file && *file)
          files.emplace_back(QString::fromUtf8(schema), QString::fromUtf8(file));
      }
    }
    sqlite3_finalize(st);
  }
  QString held;
  storage.setBusyTimeout(0);
  for (const auto& [schema, file] : files) {
    if (!isHeld(db, schema)) continue;
    held = QFileInfo(file).fileName();
    break;
  }
  storage.setBusyTimeout(storage.options().lockRecoveryMs);
  return held.isEmpty() ? otherwise : held;
}

}  // namespace bv
