#pragma once
// One page (or text file) of an export, written whole: the lines go to a
// temporary file beside the target, which replaces the target only when the
// page is complete. A failed or abandoned page leaves the earlier file intact.
// The complete page is renamed over the target without a sync of its own: the
// rename alone keeps a failed or cancelled run from leaving half a page, and an
// export of a hundred pages (or one text file of 150 MB) does not wait for the
// disk once per page. Nor does it wait for the disk to take back the room of
// the files it replaces: each is let go on another thread.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace bv {

// A complete page under a temporary name beside its target, not yet in place.
struct WrittenPage {
  QString path;          // the page as it was named
  QByteArray target;     // the file it replaces, symbolic links followed
  QByteArray temporary;  // where it is written
};

class ExportPageFile {
 public:
  ExportPageFile() = default;
  ExportPageFile(const ExportPageFile&) = delete;
  ExportPageFile& operator=(const ExportPageFile&) = delete;
  ~ExportPageFile() { discard(); }

  // Starts the page; false (with errorText()) when its temporary file cannot be made.
  bool open(const QString& path);
  // The pages opened from now on are for their owner alone (a file holding passwords).
  void setOwnerOnly(bool ownerOnly) { ownerOnly_ = ownerOnly; }
  bool isOpen() const { return open_; }
  const QString& path() const { return path_; }

  // Adds one whole line. After the first failure the page takes no more lines.
  void writeLine(QStringView line);
  // A line built in place: append to the buffer, then call endLine().
  QByteArray& buffer() { return buffer_; }
  void endLine();

  // Puts the complete page in place of the target; false (with errorText()) when it fails.
  bool commit();
  // Completes the page under a temporary name and leaves the target as it is,
  // for a set of pages that go in place together (ExportPageSet); nullopt
  // (with errorText()) when the page could not be written.
  std::optional<WrittenPage> setAside();
  // Drops the page unwritten; the target stays as it was.
  void discard();

  // Whether a write has failed since open(); the failure's text.
  bool failed() const { return failed_; }
  const QString& errorText() const { return error_; }

 private:
  void flushIfFull();
  bool flush();
  void fail(int error);
  void closeTemporary();
  bool nameTemporary();

  int fd_ = -1;             // the temporary file
  bool anonymous_ = false;  // made without a name (O_TMPFILE): named only when complete
  QByteArray tempName_;     // its name when it has one
  QByteArray target_;       // the file it replaces, symbolic links followed
  QString path_;
  QByteArray buffer_;
  QString error_;
  bool open_ = false;
  bool failed_ = false;
  bool ownerOnly_ = false;
  static constexpr qsizetype kFlushAt = 1 << 18;
};

// The pages of one export that replace the earlier ones only all together: a
// run that fails on any page (a full disk, say) puts none in place and leaves
// the whole earlier set as it was.
class ExportPageSet {
 public:
  ExportPageSet() = default;
  ExportPageSet(const ExportPageSet&) = delete;
  ExportPageSet& operator=(const ExportPageSet&) = delete;
  ~ExportPageSet() { discard(); }

  void add(WrittenPage page) { pages_.push_back(std::move(page)); }
  // Puts every page in place in the order they were added; at a failure the
  // pages not yet placed are dropped, and `failedPath` and `errorText` tell it.
  bool place(QString* failedPath, QString* errorText);
  // Drops every page not yet placed: their targets stay as they were.
  void discard();

 private:
  std::vector<WrittenPage> pages_;
};

}  // namespace bv
