/*
 * Refuses a blank program name and otherwise reports whether QProcess could launch the program
 * detached.
 */
#include "platform/linux/DetachedProgramStarter.h"

#include <QProcess>

namespace bv {

bool DetachedProgramStarter::startDetached(const QString& program, const QStringList& arguments) {
  if (program.trimmed().isEmpty()) return false;
  return QProcess::startDetached(program, arguments);
}

}  // namespace bv
