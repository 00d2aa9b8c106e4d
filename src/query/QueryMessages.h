#pragma once
// The query's own message texts.
#include "platform/MessageService.h"

namespace bv::msg {

// A query that does not compile, with what is wrong and where.
Message invalidQuery(const QString& detail);
// A saved query whose text no longer compiles, with what is wrong (the query's name in it).
// Before it is run the query must be mended; before it is changed, the user is told to mend it.
Message queryNoLongerValid(const QString& detail, bool beforeRunning);
// After a query made for the one run: whether to keep it among the saved queries.
Message saveQueryQuestion();

}  // namespace bv::msg
