// The query's message texts, each written once.
#include "query/QueryMessages.h"

#include "data/StandardMessages.h"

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

Message queryNoLongerValid(const QString& detail, bool beforeRunning) {
  Message m;
  m.title = QStringLiteral("Query No Longer Valid");
  m.text = QStringLiteral(
               "This query is no longer valid because fields\nand/or expressions were renamed or "
               "deleted from\nthe database after you created the query.\n \n") +
           (beforeRunning ? QStringLiteral("You must edit the query and fix the problems\nbefore "
                                           "it can be used.")
                          : QStringLiteral("You should go through the query and make the\n"
                                           "necessary corrections to fix this query.")) +
           QStringLiteral("\n\n") + detail;
  m.icon = MessageIcon::Exclamation;
  return m;
}

Message saveQueryQuestion() {
  return question(QStringLiteral("Save Query"),
                  QStringLiteral("Would you like to save this query?"));
}

}  // namespace bv::msg
