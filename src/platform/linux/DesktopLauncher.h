#pragma once
#include <functional>

#include "platform/Launcher.h"

namespace bv {

// The Launcher of the Linux desktop. Locations and documents go to the desktop's handler,
// xdg-open (looked up on PATH at each call); programs (executable machine programs and scripts)
// are never handed to it, only started directly. No shell is ever involved: a location reaches
// xdg-open as one argument, and a program gets exactly the arguments it is given.
class DesktopLauncher : public Launcher {
 public:
  // xdg-open returns as soon as the handler has been asked to open the location; a handler that
  // takes longer than this is left running and the open counts as done.
  static constexpr int kDefaultHandlerTimeoutMs = 5000;

  explicit DesktopLauncher(int handlerTimeoutMs = kDefaultHandlerTimeoutMs);

  QString findProgram(const QString& name, const QString& directory) override;
  int shellOpen(const QString& file, const QString& directory) override;
  bool startProgram(const QString& program, const QStringList& arguments,
                    const QString& directory) override;
  void setWaitCursor(bool on) override;

  // The GUI installs what shows the wait cursor; without a handler the cursor is left alone.
  void setWaitCursorHandler(std::function<void(bool)> handler);

 private:
  int openWithHandler(const QString& argument, const QString& directory);

  int handlerTimeoutMs_;
  std::function<void(bool)> waitCursor_;
};

}  // namespace bv
