// The validator's message texts, each written once.
#include "validator/ValidatorMessages.h"

namespace bv::msg {

Message validateAllLinksQuestion() {
  Message m;
  m.title = QStringLiteral("Import from IE");
  m.text = QStringLiteral(
      "This process will test all HTTP links in your database, and mark those that are no longer "
      "valid.  This may take a long time.  Do you wish to proceed?");
  m.icon = MessageIcon::Question;
  m.buttons = {Button::Yes, Button::No};
  // No is preselected, so pressing Enter by habit does not start a long run; the caller goes on
  // only when the answer is Yes.
  m.defaultButton = Button::No;
  m.kind = MessageKind::Question;
  return m;
}

}  // namespace bv::msg
