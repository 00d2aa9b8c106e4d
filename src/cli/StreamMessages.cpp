#include "cli/StreamMessages.h"

#include <cstdlib>

namespace bv {

Button StreamMessages::ask(const Message& message) {
  ++shown_;
  err_ << message.title << ": " << message.text << Qt::endl;
  return message.defaultButton;
}

void StreamMessages::halt(const QString& haltText) {
  err_ << haltText << Qt::endl;
  err_.flush();
  std::exit(1);
}

}  // namespace bv
