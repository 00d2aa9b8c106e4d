// Registers a hotkey (Windows key + U, or the key text given) through the program's hotkeys on
// the desktop it runs on, prints "failed:" with the names the desktop refused, then a line
// "pressed NAME" for each press until it is stopped (SIGTERM). Used by hotkey_grabs.sh.
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "platform/linux/DesktopHotKeys.h"
#include "platform/linux/StopSignals.h"
#include "shell/HotKeys.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const std::unique_ptr<bv::GlobalHotKeys> system = bv::makeDesktopHotKeys();
  bv::HotKeys keys(*system);
  QObject::connect(&keys, &bv::HotKeys::HotKeyPressed, &app, [&keys] {
    while (const auto key = keys.takePressed()) std::printf("pressed %s\n", qPrintable(key->name));
    std::fflush(stdout);
  });
  keys.Add(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("WinU"));
  keys.Activate();
  QStringList failed;
  for (const bv::HotKeyEntry& e : keys.failed()) failed << e.name;
  std::printf("failed: %s\n", qPrintable(failed.join(u',')));
  std::fflush(stdout);
  bv::StopSignals stops;
  QObject::connect(&stops, &bv::StopSignals::stopRequested, &app, [] { QCoreApplication::quit(); });
  return app.exec();
}
