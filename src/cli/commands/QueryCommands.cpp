// brenvolt-cli query save and delete: the saved queries that the browser's query dialog keeps,
// and that `--query @NAME` runs (query list is with the other small tables).
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/Text.h"
#include "query/SavedQueries.h"

namespace bv {

// Saves the expression under the name, over the one saved under it before; an expression that
// does not compile is refused.
int saveQuery(CliSession& s) {
  SavedQueryRecord q;
  q.Description = s.words()[0];
  q.Expression = s.words()[1].trimmed();
  if (isBlank(q.Description)) return s.refuse(QStringLiteral("Query Description must be entered."));
  const CompiledQuery compiled = compileQuery(q.Expression);
  if (!compiled.ok()) return s.refuse(compiled.error->message);
  SavedQueriesFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  const std::optional<SavedQueryRecord> before = findSavedQuery(f, q.Description);
  if (f.readFailed()) return 1;
  if (!before) return f.insert(q) ? 0 : 1;
  q.position = before->position;
  return f.update(q, &*before) ? 0 : 1;
}

int deleteSavedQuery(CliSession& s) {
  const QString name = s.words()[0];
  if (!s.hasFile(SavedQueryRecord::table())) return s.refuse(unknownSavedQueryText(name));
  SavedQueriesFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  const std::optional<SavedQueryRecord> found = findSavedQuery(f, name);
  if (f.readFailed()) return 1;
  if (!found) return s.refuse(unknownSavedQueryText(name));
  return f.remove(*found) ? 0 : 1;
}

}  // namespace bv
