#pragma once
#include "ui/ProcedureWindow.h"

namespace bv {

// Stands in for the locations browser ("BrowseBRENVOLT") until it is built:
// an empty child window titled "Browse Locations".
class LocationBrowserPlaceholder : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit LocationBrowserPlaceholder(Program& program, QWidget* parent = nullptr);
};

}  // namespace bv
