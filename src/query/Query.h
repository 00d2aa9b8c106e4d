#pragma once
// The query language of the browser, the command line and the report
// wizard, compiled to a filter of the Locations table: every field checked
// against the query field list and every literal a bound value, so that no
// query text can change what the SQL does.
#include <QString>
#include <optional>

#include "data/Filter.h"
#include "query/QueryError.h"

namespace bv {

// The longest query text the browser and the dialog keep.
inline constexpr int kMaxQueryLength = 1024;

struct CompiledQuery {
  Filter filter;  // no condition for a blank text
  std::optional<QueryError> error;
  bool ok() const { return !error.has_value(); }
};

// Parses and compiles a query text; a fault gives the error and an empty filter.
CompiledQuery compileQuery(const QString& text);

}  // namespace bv
