#pragma once
// The saved queries: a description and a query text each, kept in the
// program's Queries table (URL_Q). The text is compiled afresh at every use,
// its values bound like those of any query, so a query that no longer
// compiles (a field gone) is named instead of run.
#include <QString>
#include <optional>
#include <vector>

#include "data/FileManager.h"
#include "query/Query.h"

namespace bv {

// "@NAME" in place of a query text names a saved query: NAME, or nothing
// when the text is a query itself (no query begins with "@").
std::optional<QString> savedQueryName(const QString& text);

// Every saved query, by description.
std::vector<SavedQueryRecord> savedQueries(SavedQueriesFile& file);
// The saved query of that description, in any letter case.
std::optional<SavedQueryRecord> findSavedQuery(SavedQueriesFile& file, const QString& description);

// A saved query's text compiled; one that no longer compiles gives an error
// that names the query.
CompiledQuery compileSavedQuery(const SavedQueryRecord& query);

// The refusal of a name that no saved query has.
QString unknownSavedQueryText(const QString& name);

}  // namespace bv
