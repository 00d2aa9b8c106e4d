// The ustar headers and members of the backup file.
#include "backup/BackupArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <array>
#include <cstring>

#include "data/RegularFile.h"
#include "data/WholeFile.h"

namespace bv {
namespace {

// Writes and reads the backup's tar file in 512-byte blocks. The writer goes from open() through
// addData() and addFile(), each giving a header, the bytes and zero padding, to commit(), which
// ends the archive and puts it in place. Its steps return false on failure and leave the reason in
// error_. readBackupArchive() walks the same layout, checking each header before it asks the
// caller for a place and creates a file there.
constexpr qint64 kBlock = 512;
// Contents are copied in pieces of at most 1 MiB, so a large table file is never held in memory
// whole.
constexpr qint64 kChunk = 1 << 20;

using Header = std::array<char, kBlock>;

void putOctal(char* field, int width, qint64 value) {
  // width - 1 digits and a NUL, as tar writes them.
  const QByteArray digits = QByteArray::number(value, 8).rightJustified(width - 1, '0');
  std::memcpy(field, digits.constData(), static_cast<size_t>(width - 1));
  field[width - 1] = '\0';
}

// The checksum's own field, bytes 148 to 155, counts as eight spaces whatever it holds. The sum is
// therefore the same before the writer fills the field and after the reader loads it.
unsigned checksumOf(const Header& h) {
  unsigned sum = 0;
  for (int i = 0; i < kBlock; ++i)
    sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(h[static_cast<size_t>(i)]);
  return sum;
}

// Accepts leading spaces, then octal digits, then only spaces or NULs. A field without a digit
// gives false, so a blank size is not taken for zero.
bool readOctal(const char* field, int width, qint64* out) {
  qint64 v = 0;
  int i = 0;
  while (i < width && field[i] == ' ') ++i;
  bool any = false;
  for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
    // Tested before the multiplication, so v cannot overflow however wide the field is.
    if (v > (qint64(1) << 40)) return false;
    v = v * 8 + (field[i] - '0');
    any = true;
  }
  for (; i < width; ++i)
    if (field[i] != ' ' && field[i] != '\0') return false;
  *out = v;
  return any;
}

bool syncAndClose(int fd) {
  const bool ok = ::fsync(fd) == 0;
  // close() stands first so that the descriptor is released even when fsync() failed; the result
  // is true only if both succeeded.
  return ::close(fd) == 0 && ok;
}

}  // namespace

BackupArchiveWriter::BackupArchiveWriter(QString path) : file_(std::move(path)) {}

bool BackupArchiveWriter::open() {
  // The copies hold the user's data: the file is its owner's alone, as the table files are.
  if (file_.open(QIODevice::WriteOnly) && ::fchmod(file_.handle(), 0600) == 0) return true;
  error_ = QStringLiteral("%1: %2").arg(file_.fileName(), file_.errorString());
  return false;
}

bool BackupArchiveWriter::write(const char* data, qint64 size) {
  if (file_.write(data, size) == size) return true;
  error_ = QStringLiteral("%1: %2").arg(file_.fileName(), file_.errorString());
  return false;
}

bool BackupArchiveWriter::pad(qint64 size) {
  static const Header zeros{};
  // The outer remainder turns a full block into nothing: 1000 bytes need 24 more, 1024 need 0 and
  // not 512.
  const qint64 rest = (kBlock - size % kBlock) % kBlock;
  return write(zeros.data(), rest);
}

bool BackupArchiveWriter::addHeader(const QString& name, qint64 size) {
  const QByteArray n = name.toUtf8();
  Header h{};
  // At most 99 bytes are copied into the 100-byte field, so the zeroed header always leaves a NUL
  // after the name.
  std::memcpy(h.data(), n.constData(), static_cast<size_t>(qMin<qsizetype>(n.size(), 99)));
  putOctal(h.data() + 100, 8, 0600);
  putOctal(h.data() + 108, 8, 0);
  putOctal(h.data() + 116, 8, 0);
  putOctal(h.data() + 124, 12, size);
  putOctal(h.data() + 136, 12, QDateTime::currentSecsSinceEpoch());
  h[156] = '0';
  std::memcpy(h.data() + 257, "ustar", 6);
  std::memcpy(h.data() + 263, "00", 2);
  // Summed last, when every other field is filled: a field changed after this would make the
  // reader reject the header. The sum is stored as six digits, a NUL and a space.
  const QByteArray sum = QByteArray::number(checksumOf(h), 8).rightJustified(6, '0');
  std::memcpy(h.data() + 148, sum.constData(), 6);
  h[154] = '\0';
  h[155] = ' ';
  return write(h.data(), kBlock);
}

bool BackupArchiveWriter::addData(const QString& name, const QByteArray& data) {
  return addHeader(name, data.size()) && write(data.constData(), data.size()) && pad(data.size());
}

bool BackupArchiveWriter::addFile(const QString& name, const QString& source) {
  QFile in(source);
  QString why;
  if (!openRegularFile(in, &why)) {
    error_ = QStringLiteral("%1: %2").arg(source, why);
    return false;
  }
  // The size is taken once, because the header goes out before the contents. A file that grows
  // meanwhile is copied only up to this size.
  const qint64 size = in.size();
  if (!addHeader(name, size)) return false;
  qint64 done = 0;
  while (done < size) {
    const QByteArray chunk = in.read(qMin(kChunk, size - done));
    // An empty read before the promised size means an error or a file that became shorter; going
    // on would leave the member out of step with its header.
    if (chunk.isEmpty()) {
      error_ = QStringLiteral("%1: %2").arg(source, in.errorString());
      return false;
    }
    if (!write(chunk.constData(), chunk.size())) return false;
    done += chunk.size();
  }
  return pad(size);
}

bool BackupArchiveWriter::commit() {
  static const Header zeros{};
  // Two zero blocks end the archive; the reader returns at the first of them.
  if (!write(zeros.data(), kBlock) || !write(zeros.data(), kBlock)) return false;
  // Put in place only when every byte reached the disk (QSaveFile syncs the file before it
  // renames it); a full disk leaves the old file.
  QString why;
  if (commitWholeFile(file_, &why)) return true;
  error_ = QStringLiteral("%1: %2").arg(file_.fileName(), why);
  return false;
}

bool readBackupArchive(const QString& path, const MemberPlace& placeOf, QStringList* names,
                       QString* errorText) {
  QFile in(path);
  QString why;
  auto fail = [&](const QString& text) {
    *errorText = QStringLiteral("%1: %2").arg(path, text);
    return false;
  };
  if (!openRegularFile(in, &why)) return fail(why);
  const QString damaged = QStringLiteral("not a backup file of this program, or a damaged one");
  for (;;) {
    Header h{};
    // A file that stops without a zero block ends here as damaged, even if all its members were
    // whole.
    if (in.read(h.data(), kBlock) != kBlock) return fail(damaged);
    if (std::all_of(h.begin(), h.end(), [](char c) { return c == '\0'; })) return true;
    qint64 size = 0, sum = 0;
    if (std::memcmp(h.data() + 257, "ustar", 5) != 0 || !readOctal(h.data() + 148, 8, &sum) ||
        sum != checksumOf(h) || !readOctal(h.data() + 124, 12, &size))
      return fail(damaged);
    // A name that fills all 100 bytes has no NUL, hence the bounded length.
    const QString name = QString::fromUtf8(h.data(), qstrnlen(h.data(), 100));
    if (h[156] != '0' && h[156] != '\0')
      return fail(QStringLiteral("%1 is not a plain file").arg(name));
    const QString place = placeOf(name);
    if (place.isEmpty())
      return fail(QStringLiteral("it holds %1, which is none of the program's files").arg(name));
    if (names->contains(name)) return fail(QStringLiteral("it holds %1 twice").arg(name));
    // O_EXCL makes an existing file or link at the place an error, so unpacking never overwrites
    // anything.
    const int fd = ::open(QFile::encodeName(place).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
      return fail(QStringLiteral("%1: %2").arg(place, QString::fromLocal8Bit(strerror(errno))));
    *names << name;
    qint64 done = 0;
    while (done < size) {
      const QByteArray chunk = in.read(qMin(kChunk, size - done));
      if (chunk.isEmpty()) {
        ::close(fd);
        return fail(QStringLiteral("it is cut short in %1").arg(name));
      }
      if (::write(fd, chunk.constData(), static_cast<size_t>(chunk.size())) != chunk.size()) {
        // The error text is taken before close(), which may change errno.
        const QString error = QString::fromLocal8Bit(strerror(errno));
        ::close(fd);
        return fail(QStringLiteral("%1: %2").arg(place, error));
      }
      done += chunk.size();
    }
    if (!syncAndClose(fd))
      return fail(QStringLiteral("%1: %2").arg(place, QString::fromLocal8Bit(strerror(errno))));
    // Skips the zeros that pad() wrote, so that the next read starts on a header.
    const qint64 rest = (kBlock - size % kBlock) % kBlock;
    if (in.skip(rest) != rest) return fail(damaged);
  }
}

}  // namespace bv
