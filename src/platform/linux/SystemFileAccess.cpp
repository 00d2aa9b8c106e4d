/*
 * Answers file existence and write permission from the file system through one shared, stateless
 * object.
 */
#include <unistd.h>

#include <QFile>

#include "platform/FileAccess.h"

namespace bv {
namespace {
class SystemFileAccess final : public FileAccess {
 public:
  bool exists(const QString& path) const override { return QFile::exists(path); }
  bool isWritable(const QString& path) const override {
    // Also false for a path that does not exist.
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
  }
};
}  // namespace

FileAccess& FileAccess::system() {
  static SystemFileAccess access;
  return access;
}

}  // namespace bv
