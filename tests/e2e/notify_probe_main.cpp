// Tells the end of a run through the program's desktop notices and prints what follows:
// "told", then "raised" when the notice is clicked, or "no click" after two seconds. With
// --active its own window is the active one first. For notifications.sh.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "platform/linux/FreedesktopNotifications.h"
#include "ui/RunNotices.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool active = app.arguments().contains(QStringLiteral("--active"));
  QWidget frame;
  bv::FreedesktopNotifications desktop(QStringLiteral("Brenvolt 2000"), QStringLiteral("brenvolt"));
  bv::RunNotices notices;
  notices.attach(&desktop, [] {
    std::printf("raised\n");
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  if (active) {
    frame.show();
    frame.activateWindow();
  }
  QTimer::singleShot(active ? 500 : 0, [&] {
    if (active && QApplication::activeWindow() != &frame) {
      std::printf("the window did not become active\n");
      QCoreApplication::exit(1);
      return;
    }
    notices.runEnded(bv::notice::validationEnded(true, 480, 20));
    std::printf("told\n");
    std::fflush(stdout);
  });
  QTimer::singleShot(2500, [] {
    std::printf("no click\n");
    QCoreApplication::exit(0);
  });
  return app.exec();
}
