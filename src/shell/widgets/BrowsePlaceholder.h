#pragma once
#include "shell/widgets/ProcedureWindow.h"

namespace bv {

// Stands in for the locations browser ("BrowseBRENVOLT") until it is built:
// an empty child window titled "Browse Locations".
class BrowsePlaceholder : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit BrowsePlaceholder(Program& program, QWidget* parent = nullptr);
};

}  // namespace bv
