#pragma once
#include "ui/ProcedureWindow.h"

class QLineEdit;

namespace bv {

// `GetPassword`: "Security Check", the masked password question of start-up.
class PasswordDialog : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit PasswordDialog(WindowSession& session, QWidget* parent = nullptr);
  QLineEdit* entry() const { return entry_; }

  // Asks modally; returns the typed password, or "**Cancelled**".
  static QString GetPassword(WindowSession& session, QWidget* parent = nullptr);

 private:
  QLineEdit* entry_;
};

}  // namespace bv
