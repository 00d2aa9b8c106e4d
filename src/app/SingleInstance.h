#pragma once
// One copy of the window program per data folder: the first copy listens on a local socket
// named after the folder, and a later copy started on the same folder asks it to bring its
// frame forward instead of starting. The socket lives in a folder of the user's runtime
// folder that only the user can enter, and the first copy answers only peers of its own user.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace bv {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // `dataFolder` is the working folder (the table files' folder).
  explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Claim {
    First,      // this copy listens: it is the one copy on the folder
    Raised,     // a running copy was asked to come forward: this one ends
    Unguarded,  // no socket could be made: the program starts without the guard
  };
  // Asks a running copy to come forward, else listens in its place. A socket left behind by a
  // copy that was killed answers no one: it is removed and listened on afresh.
  Claim claim(QString* why = nullptr);

  // Called on the program's thread each time another copy asks for the frame.
  void setRaiseHandler(std::function<void()> raise) { raise_ = std::move(raise); }

  // The socket's path: <runtime folder>/brenvolt/instance-<hash of the folder>.
  QString socketPath() const { return socketPath_; }

 private:
  void answerNext();

  QString socketPath_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> raise_;
};

}  // namespace bv
