#pragma once
// Putting a file written through QSaveFile in place only when all of it reached the disk. A
// write that a full disk (or a file size limit) cuts short leaves no error on the device: the
// system takes part of the buffered bytes, the rest is dropped, and commit() would put the
// cut file in place of the old one.
#include <QSaveFile>
#include <QString>

namespace bv {

// Commits the file when every byte written is in it; else cancels it (the old file stays)
// and gives the reason in `errorText` (when given).
bool commitWholeFile(QSaveFile& file, QString* errorText);

}  // namespace bv
