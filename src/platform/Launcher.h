#pragma once
#include <QString>

namespace bv {

// Results of Launcher::shellOpen. They follow the numbering of the classic shell "open" call,
// which is what the user sees in "Error Code ..." messages: anything above 32 is success, the
// small numbers name the failure.
namespace shell {
inline constexpr int kOutOfResources = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kBadFormat = 11;
inline constexpr int kAssociationIncomplete = 27;
inline constexpr int kNoAssociation = 31;
inline constexpr int kOpened = 42;

inline constexpr bool succeeded(int result) {
  return result > 32;
}
}  // namespace shell

// Opens locations, documents and programs with what the desktop associates with them, and
// starts programs. Nothing here waits for the started program.
class Launcher {
 public:
  virtual ~Launcher() = default;

  // Opens file (a URL, a document, a folder or a program) with its associated program; for a
  // program, parameters are its arguments. A non-empty directory is the working directory of
  // what is started. Returns a shell::* result: > 32 when the open was handed on.
  virtual int shellOpen(const QString& file, const QString& parameters,
                        const QString& directory) = 0;

  // Starts commandLine (a program followed by its arguments) detached, in directory when that is
  // not empty. Returns whether the program was started.
  virtual bool startProgram(const QString& commandLine, const QString& directory = QString()) = 0;

  // Shows or hides the wait cursor around a program start; does nothing where there is no cursor.
  virtual void setWaitCursor(bool /*on*/) {}
};

}  // namespace bv
