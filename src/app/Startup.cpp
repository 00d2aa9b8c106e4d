#include "app/Startup.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/FrameCommands.h"
#include "app/SingleInstance.h"
#include "app/StartArguments.h"
#include "data/DataPassphrase.h"
#include "data/Paths.h"
#include "data/Program.h"
#include "platform/Clock.h"
#include "platform/Keyring.h"
#include "platform/linux/DesktopHotKeys.h"
#include "platform/linux/DesktopLauncher.h"
#include "platform/linux/DetachedProgramStarter.h"
#include "platform/linux/FreedesktopNotifications.h"
#include "platform/linux/StopSignals.h"
#include "platform/widgets/DesktopUrlOpener.h"
#include "platform/widgets/DialogMessageService.h"
#include "platform/widgets/QtClipboard.h"
#include "shell/BuildSettings.h"
#include "shell/PasswordGate.h"
#include "shell/widgets/MainFrame.h"
#include "shell/widgets/PasswordDialog.h"
#include "shell/widgets/ShellIcons.h"
#include "transfer/ExportSettings.h"
#include "ui/ProcedureNames.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowSession.h"

namespace bv {

int runBrenvolt(QApplication& app) {
  app.setApplicationName(QStringLiteral("brenvolt"));
  // No display name: Qt would append it to every window title ("Options —
  // Brenvolt 2000"), and each window's title is its own text.
  app.setDesktopFileName(QStringLiteral("io.github.brenvolt.Brenvolt"));
  app.setWindowIcon(shellIcon(QStringLiteral("brenvolt")));

  // The working folder holds the tables and POSITION.INI; relative names resolve in it.
  QString error;
  if (!enterWorkingFolder(&error)) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
  }
  // A copy already running on this data folder comes forward, and this one ends.
  SingleInstance instance(workingFolder());
  if (!app.arguments().contains(QLatin1String(kNewInstanceOption))) {
    QString why;
    const SingleInstance::Claim claim = instance.claim(&why);
    if (claim == SingleInstance::Claim::Raised) return 0;
    if (claim == SingleInstance::Claim::Unguarded)
      std::fprintf(stderr, "brenvolt: no guard against a second copy: %s\n", qPrintable(why));
  }

  DialogMessageService messages;
  SystemClock clock;
  DetachedProgramStarter programs;
  DesktopUrlOpener urls;
  DesktopLauncher launcher;
  launcher.setWaitCursorHandler([](bool on) {
    if (on)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });
  QtClipboard clipboard;
  // The desktop's hotkeys outlive the frame, which withdraws its own when it goes.
  const std::unique_ptr<GlobalHotKeys> hotKeys = makeDesktopHotKeys();
  // The frame may be hidden in the tray while a dialog closes: only the frame's close ends
  // the program.
  app.setQuitOnLastWindowClosed(false);
  int exitCode = 0;
  {
    // The data file's passphrase: a first start that makes the file with a keyring on the
    // desktop makes a random one and keeps it there.
    const DataPassphrase passphrase =
        findDataPassphrase(workingFolder(), *makeDesktopKeyring(), true);
    Program program(messages, ProgramPaths{workingFolder(), configFolder()}, passphrase.passphrase);
    program.sharedFileName = QStringLiteral("bookmark.htm");
    program.versionText = kVersionText;
    program.bodyFlag = bodyFlagOf(program.brenvoltIni());

    // What the windows share while the GUI runs; it outlives every window.
    WindowSession session(program, WindowServices{clock, launcher, clipboard, programs, urls});
    MainFrame frame(session);
    messages.setParent(&frame);
    installFrameCommands(frame);
    QObject::connect(&frame, &MainFrame::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // Stopped from outside (SIGTERM, the end of the session), the frame takes itself down in
    // order: placements written, hotkeys withdrawn; the tables close when the program goes.
    StopSignals stops;
    QObject::connect(&stops, &StopSignals::stopRequested, &frame, [&frame] {
      frame.endSession();
      QCoreApplication::exit(0);
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &frame,
                     [&frame] { frame.endSession(); });

    // The options come first: the password gate reads them. A first start
    // creates the data file with its Configuration table here.
    program.settings().loadSettings(program.options);
    frame.startTrayAndHotKeys(*hotKeys);

    // A cancelled or wrong password ends the program without a word.
    if (!passwordGate(program.options, [&session] { return PasswordDialog::GetPassword(session); }))
      return 0;

    frame.installSessionHook();
    restorePlacement(&frame, program.positionIni(), procedure::Main);
    frame.applyTrayChoice();
    frame.show();
    // Only once the password is given may another copy bring the frame forward.
    instance.setRaiseHandler([&frame] { frame.bringToFront(); });
    FreedesktopNotifications notifications(QStringLiteral("Brenvolt 2000"),
                                           QStringLiteral("brenvolt"));
    session.runNotices.attach(&notifications, [&frame] { frame.bringToFront(); });
    // Said once, for the first minute, beside the day and time: the status tips of the
    // controls would replace it at once in the line's own text.
    if (passphrase.source == DataPassphrase::Source::Default) {
      auto* warning =
          new QLabel(QStringLiteral("The data file is protected only by the default passphrase."),
                     frame.statusBar());
      warning->setObjectName(QStringLiteral("defaultPassphraseNote"));
      frame.statusBar()->insertPermanentWidget(0, warning);
      QTimer::singleShot(std::chrono::minutes(1), warning, &QWidget::hide);
    }
    frame.startSplash();
    exitCode = app.exec();
    instance.setRaiseHandler({});
    session.runNotices.attach(nullptr, {});
    messages.setParent(nullptr);
    program.saveIniFiles();
  }
  return exitCode;
}

}  // namespace bv
