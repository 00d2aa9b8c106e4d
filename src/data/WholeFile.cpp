#include "data/WholeFile.h"

namespace bv {

bool commitWholeFile(QSaveFile& file, QString* errorText) {
  const qint64 written = file.pos();
  if (!file.flush() || file.size() != written) {
    // The device's own error text is of no help here ("Unknown error").
    if (errorText) *errorText = QStringLiteral("not all of it could be written: the disk is full");
    file.cancelWriting();
    return false;
  }
  if (file.commit()) return true;
  if (errorText) *errorText = file.errorString();
  return false;
}

}  // namespace bv
