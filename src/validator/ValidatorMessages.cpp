// The validator's message texts, each written once.
#include "validator/ValidatorMessages.h"

namespace bv::msg {

namespace {

// Both confirmation texts go through one helper, so a change to its title or its button argument
// changes both messages at once; these functions only build the message, and asking it is left to
// the caller.
Message question(const QString& text) {
  return Message::question(QStringLiteral("Import from IE"), text, Button::No);
}

}  // namespace

Message validateAllLinksQuestion() {
  return question(QStringLiteral(
      "This process will test all HTTP links in your database, and mark those that are no longer "
      "valid.  This may take a long time.  Do you wish to proceed?"));
}

Message validateFavoritesQuestion() {
  return question(
      QStringLiteral("This process will provide a list of your Microsoft Internet Explorer "
                     "bookmarks that are no longer valid.  Do you wish to proceed?"));
}

}  // namespace bv::msg
