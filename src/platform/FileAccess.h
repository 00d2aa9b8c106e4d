#pragma once
#include <QString>

namespace bv {

// What the table store asks of the file system before it opens a file. Tests
// replace it to play a file without write access (root may write anything).
class FileAccess {
 public:
  virtual ~FileAccess() = default;
  virtual bool exists(const QString& path) const = 0;
  virtual bool isWritable(const QString& path) const = 0;
  static FileAccess& system();
};

}  // namespace bv
