#pragma once
#include <QFile>
#include <QString>
#include <optional>

namespace bv {

// The two text tables, ASCIIfile (import) and Output (export): a file read or
// written one line per record. Reading gives the next line without its line
// end, at most 512 characters; writing adds the record as one whole line,
// however long.
class TextLineFile {
 public:
  enum class Table { ASCIIfile, Output };
  explicit TextLineFile(Table table) : table_(table) {}

  // What the messages call the table.
  QString displayName() const;

  bool openForReading(const QString& path);
  // Creates or empties the file for writing; `append` keeps what it holds.
  bool openForWriting(const QString& path, bool append = false);
  void close();
  bool isOpen() const { return file_.isOpen(); }

  // The next line as bytes (the reader decides the encoding); nullopt at the end.
  std::optional<QByteArray> nextLine();
  // UTF-8 when the bytes are valid UTF-8, else Latin-1, cut to 512 characters and clipped.
  static QString lineText(const QByteArray& bytes);
  bool writeLine(const QString& line);

  QString errorText() const { return file_.errorString(); }

 private:
  Table table_;
  QFile file_;
};

inline constexpr int kTextLineWidth = 512;

}  // namespace bv
