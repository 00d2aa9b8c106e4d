#pragma once
// Small browser session files made by the tests: Firefox's "mozLz40" file
// around an LZ4 block of literals only (a valid block that any LZ4 reader
// unpacks), and a Firefox profile that holds one with its lock.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace bv::test {

inline QByteArray le32(qint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

// An LZ4 block of one sequence of literals: the length in the token, then in bytes of 255.
inline QByteArray lz4Literals(const QByteArray& data) {
  QByteArray block;
  const qsizetype n = data.size();
  block.append(char(std::min<qsizetype>(n, 15) << 4));
  for (qsizetype left = n - 15; left >= 0; left -= 255)
    block.append(char(std::min<qsizetype>(left, 255)));
  return block + data;
}

// "mozLz40\0", the unpacked size (as declared, when given), the block.
inline QByteArray mozLz4(const QByteArray& json, qint32 declared = -1) {
  return QByteArray("mozLz40", 8) + le32(declared < 0 ? qint32(json.size()) : declared) +
         lz4Literals(json);
}

// A Firefox profile under home whose browser runs as process `pid`, with its session.
inline bool writeFirefoxProfile(const QString& home, const QString& profile, const QByteArray& json,
                                qint64 pid) {
  const QString folder = home + "/.mozilla/firefox/" + profile;
  QDir().mkpath(folder + "/sessionstore-backups");
  QFile f(folder + "/sessionstore-backups/recovery.jsonlz4");
  if (!f.open(QIODevice::WriteOnly) || f.write(mozLz4(json)) < 0) return false;
  const QByteArray lock = "127.0.0.1:+" + QByteArray::number(pid);
  return ::symlink(lock.constData(), QFile::encodeName(folder + "/lock").constData()) == 0;
}

}  // namespace bv::test
