#include "cli/StreamMessages.h"

#include <cstdlib>

#include "data/StandardMessages.h"

namespace bv {

Button StreamMessages::ask(const Message& message) {
  ++shown_;
  if (message.title == msg::recordRetrievalError({}, {}).title) ++readErrors_;
  err_ << message.title << ": " << message.text << Qt::endl;
  // A fatal message or a file warning names the text the program then ends with.
  announcedHalt_ = message.kind == MessageKind::Fatal && message.haltText.isEmpty()
                       ? message.text
                       : message.haltText;
  return message.defaultButton;
}

void StreamMessages::halt(const QString& haltText) {
  // The message just shown already said it: it is not written a second time.
  if (haltText != announcedHalt_) err_ << haltText << Qt::endl;
  err_.flush();
  std::exit(1);
}

}  // namespace bv
