#pragma once
// The query's own message texts.
#include "platform/MessageService.h"

namespace bv::msg {

// A query that does not compile, with what is wrong and where.
Message invalidQuery(const QString& detail);

}  // namespace bv::msg
