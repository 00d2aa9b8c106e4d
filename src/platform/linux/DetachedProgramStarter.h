#pragma once
#include "platform/ProgramStarter.h"

namespace bv {

// Starts programs with QProcess::startDetached: the program is looked up on
// PATH and gets its arguments as a list, never through a shell.
class DetachedProgramStarter final : public ProgramStarter {
 public:
  bool startDetached(const QString& program, const QStringList& arguments) override;
};

}  // namespace bv
