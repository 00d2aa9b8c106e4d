#pragma once
// The list offered after "&Validate All Links": the locations that passed
// before and fail now, and those that failed before and pass now, each with
// the reason of its new verdict.
#include <vector>

#include "ui/ProcedureWindow.h"
#include "validator/LinkValidation.h"

class QTreeWidget;

namespace bv {

inline const QString kValidationChangesProcedure = QStringLiteral("ValidationChanges");

class ValidationChangesWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  ValidationChangesWindow(WindowSession& session, const std::vector<LinkOutcome>& changed,
                          QWidget* parent = nullptr);
  QTreeWidget* list() const { return list_; }

 private:
  QTreeWidget* list_;
};

}  // namespace bv
