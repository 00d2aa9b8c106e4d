// The saved queries: finding one by its description and compiling its text.
#include "query/SavedQueries.h"

#include "data/RecordFields.h"

namespace bv {

// Every query that compiles fits the field whole: none is cut when it is saved.
static_assert(fieldWidth<SavedQueryRecord>("Expression") == kMaxQueryLength);

std::optional<QString> savedQueryName(const QString& text) {
  const QString t = text.trimmed();
  if (!t.startsWith(QLatin1Char('@'))) return std::nullopt;
  return t.mid(1).trimmed();
}

std::vector<SavedQueryRecord> savedQueries(SavedQueriesFile& file) {
  return file.readAll(KeyRange{QStringLiteral("K_Description")});
}

std::optional<SavedQueryRecord> findSavedQuery(SavedQueriesFile& file, const QString& description) {
  SavedQueryRecord probe;
  probe.Description = description;
  return file.fetch(QStringLiteral("K_Description"), probe);
}

CompiledQuery compileSavedQuery(const SavedQueryRecord& query) {
  CompiledQuery q = compileQuery(query.Expression);
  if (!q.ok())
    q.error->message = QStringLiteral("The saved query \"%1\" no longer compiles: %2")
                           .arg(query.Description, q.error->message);
  return q;
}

QString unknownSavedQueryText(const QString& name) {
  return QStringLiteral("No saved query named %1.").arg(name);
}

}  // namespace bv
