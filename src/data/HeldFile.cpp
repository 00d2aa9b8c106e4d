// Finds the table file that another program holds by trying a write on each, without waiting.
#include "data/HeldFile.h"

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
int step(Storage& storage, const QString& sql, QString* firstValue = nullptr) {
  Statement st = storage.prepare(sql);
  if (!st) return storage.lastErrorCode();
  if (st.step() == Statement::Row && firstValue) *firstValue = st.columnText(0);
  return st.resultCode();
}

// Whether a write on the schema's file is refused because another connection holds it.
bool isHeld(Storage& storage, const QString& schema) {
  if (!storage.exec(QStringLiteral("BEGIN"))) return false;
  // Reading the file's schema is refused while another program writes the file out;
  // a change that deletes nothing still takes the file's write lock like any change.
  QString table;
  int rc = step(storage,
                QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' LIMIT 1")
                    .arg(quoted(schema)),
                &table);
  if (!table.isEmpty())  // the schema's first table was read
    rc = step(storage,
              QStringLiteral("DELETE FROM %1.%2 WHERE 0").arg(quoted(schema), quoted(table)));
  storage.exec(QStringLiteral("ROLLBACK"));
  return fileInUse(rc);
}

}  // namespace

QString heldFileName(Storage& storage, const QString& otherwise) {
  if (storage.inTransaction()) return otherwise;
  std::vector<std::pair<QString, QString>> files;  // schema, file
  if (Statement st = storage.prepare(QStringLiteral("PRAGMA database_list"))) {
    while (st.step() == Statement::Row) {
      const QString schema = st.columnText(1), file = st.columnText(2);
      if (!schema.isEmpty() && !file.isEmpty()) files.emplace_back(schema, file);
    }
  }
  QString held;
  storage.setBusyTimeout(0);
  for (const auto& [schema, file] : files) {
    if (!isHeld(storage, schema)) continue;
    held = QFileInfo(file).fileName();
    break;
  }
  storage.setBusyTimeout(storage.options().lockRecoveryMs);
  return held.isEmpty() ? otherwise : held;
}

}  // namespace bv
