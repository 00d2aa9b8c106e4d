#pragma once
// Opening a file that the user names (a document to import, the previous
// version's table, a help text) for reading: only a regular file is read. A
// device such as /dev/zero would be read without end and a FIFO without a
// writer would wait for ever, so both are refused before they are opened, and
// the open itself never waits (a FIFO put in the file's place meanwhile).
#include <QFile>
#include <QString>

namespace bv {

// The reason the path is no regular file to read ("No such file or
// directory", "Is a directory", "Not a regular file"); empty when it is one.
// Symbolic links are followed.
QString notRegularFileText(const QString& path);

// Opens the regular file for reading; false with the reason in `errorText`
// (the texts above, or the system's) when it is not one or cannot be opened.
bool openRegularFile(QFile& file, QString* errorText);

}  // namespace bv
