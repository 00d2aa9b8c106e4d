#pragma once
#include <QString>
#include <QStringList>

namespace bv {

// Starts another program by name, without a shell and without waiting for it.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Returns whether the program could be started.
  virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

}  // namespace bv
