/*
 * Reads and writes a text file one line per record, handing lines out as bytes that lineText() can
 * turn into text. Both open methods close the file held before, so one object can serve several
 * files in turn.
 */
#include "data/TextLineFile.h"

#include <QStringDecoder>

#include "data/Text.h"

namespace bv {

QString TextLineFile::displayName() const {
  return table_ == Table::ASCIIfile ? QStringLiteral("ASCII file for import and export [ASCIIfile]")
                                    : QStringLiteral("ASCII file for import and export [Output]");
}

bool TextLineFile::openForReading(const QString& path) {
  close();
  file_.setFileName(path);
  return file_.open(QIODevice::ReadOnly);
}

bool TextLineFile::openForWriting(const QString& path, bool append) {
  close();
  file_.setFileName(path);
  return file_.open(append ? QIODevice::WriteOnly | QIODevice::Append
                           : QIODevice::WriteOnly | QIODevice::Truncate);
}

void TextLineFile::close() {
  if (file_.isOpen()) file_.close();
}

std::optional<QByteArray> TextLineFile::nextLine() {
  // An empty line gives an empty array; only the end, or a file not open, gives nullopt.
  if (!file_.isOpen() || file_.atEnd()) return std::nullopt;
  QByteArray line = file_.readLine();
  if (line.endsWith('\n')) line.chop(1);
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

QString TextLineFile::lineText(const QByteArray& bytes) {
  // Stateless makes a sequence broken off at the end of the line count as an error, so such a line
  // is read as Latin-1.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  return clip(cutToWidth(text, kTextLineWidth));
}

bool TextLineFile::writeLine(const QString& line) {
  const QByteArray bytes = line.toUtf8() + '\n';
  // A partly written line counts as failed.
  return file_.write(bytes) == bytes.size();
}

}  // namespace bv
