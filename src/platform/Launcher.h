#pragma once
#include <QString>
#include <QStringList>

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

// Opens locations and documents with what the desktop associates with them, and starts
// programs. Opening never starts a program: a program is only started by startProgram, with
// exactly the arguments given. Nothing here waits for the started program.
class Launcher {
 public:
  virtual ~Launcher() = default;

  // The program that starting `name` would run, as an absolute path: a name with a slash is a
  // path (a relative one taken in a non-empty directory), a bare name is looked for on the
  // search path. Empty when the name is no program: a location, a document, a folder, nothing.
  virtual QString findProgram(const QString& name, const QString& directory) = 0;

  // Opens file (a location, a document or a folder) with its associated program. A non-empty
  // directory is the working directory of what is started. A program is not opened here.
  // Returns a shell::* result: > 32 when the open was handed on.
  virtual int shellOpen(const QString& file, const QString& directory) = 0;

  // Starts program with exactly these arguments, detached and without a shell, in directory
  // when that is not empty. Returns whether the program was started.
  virtual bool startProgram(const QString& program, const QStringList& arguments,
                            const QString& directory) = 0;

  // Shows or hides the wait cursor around a program start; does nothing where there is no cursor.
  virtual void setWaitCursor(bool /*on*/) {}
};

}  // namespace bv
