// The query's message texts, each written once.
#include "query/QueryMessages.h"

namespace bv::msg {

Message invalidQuery(const QString& detail) {
  Message m;
  m.title = QStringLiteral("Invalid Query");
  m.text = QStringLiteral(
               "The query you have designed is invalid.\nPlease review your query and correct the "
               "problem.\n\n") +
           detail;
  m.icon = MessageIcon::Exclamation;
  return m;
}

}  // namespace bv::msg
