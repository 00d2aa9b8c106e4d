#pragma once
// The backup file: a tar archive (POSIX ustar) of plain files, so any tar
// program can list and unpack it. The writer puts the archive in place only
// when it is complete and on the disk; the reader unpacks each member to the
// place its caller gives for the member's name, and stops at the first name
// the caller does not know, so no name in the file can lead outside the
// places the caller chose.
#include <QSaveFile>
#include <QString>
#include <functional>

namespace bv {

class BackupArchiveWriter {
 public:
  explicit BackupArchiveWriter(QString path);

  // Starts the archive beside its target; false with errorText() when it cannot.
  bool open();
  // Adds the file at `source` as the member `name` (a relative name of at most 99 bytes).
  bool addFile(const QString& name, const QString& source);
  bool addData(const QString& name, const QByteArray& data);
  // Ends the archive and puts it in place of the target.
  bool commit();
  const QString& errorText() const { return error_; }

 private:
  bool addHeader(const QString& name, qint64 size);
  bool write(const char* data, qint64 size);
  bool pad(qint64 size);

  QSaveFile file_;
  QString error_;
};

// Where a member goes: the path to unpack it to, or empty for a name that is not known (the
// reading then stops with that name as its error).
using MemberPlace = std::function<QString(const QString& name)>;

// Unpacks every member of the archive, each to the path placeOf() gives, as a new file (0600)
// synced to the disk; `names` gets the members in their order. False with the reason (a name
// not known, a member that is not a plain file, a damaged or cut archive, a file that cannot be
// written); the files already unpacked are left for the caller, who knows their places.
bool readBackupArchive(const QString& path, const MemberPlace& placeOf, QStringList* names,
                       QString* errorText);

}  // namespace bv
