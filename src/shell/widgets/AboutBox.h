#pragma once
#include "ui/ProcedureWindow.h"

namespace bv {

// `About`: the program's logo, version and build, with "Cl&ose" and "&Help".
class AboutBox : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit AboutBox(WindowSession& session, QWidget* parent = nullptr);

  // Opens the About box beside the frame, or brings the open one forward.
  static AboutBox* showAbout(WindowSession& session, QWidget* frame);

  // "Build 4 of " and the build day in the short date picture.
  static QString buildLine();
};

}  // namespace bv
