#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/MessageService.h"

namespace bv {

// Shows each message as a modal QMessageBox over the given parent.
class DialogMessageService final : public MessageService {
 public:
  void setParent(QWidget* parent) { parent_ = parent; }
  Button ask(const Message& message) override;
  [[noreturn]] void halt(const QString& haltText) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace bv
