// Registers a hotkey (Windows key + U, or the key text given) through the program's hotkeys on
// the desktop it runs on (with --portal: through the GlobalShortcuts portal of the session
// bus, whatever the display), prints "failed:" with the names the desktop refused, then a line
// "pressed NAME" for each press until it is stopped (SIGTERM). Used by hotkey_grabs.sh and
// hotkey_portal.sh.
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "platform/linux/DesktopHotKeys.h"
#include "platform/linux/PortalHotKeys.h"
#include "platform/linux/StopSignals.h"
#include "shell/HotKeys.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  std::unique_ptr<bv::GlobalHotKeys> system;
  if (args.removeAll(QStringLiteral("--portal"))) {
    system = bv::PortalHotKeys::create();
    if (!system) system = std::make_unique<bv::NoGlobalHotKeys>();
  } else {
    system = bv::makeDesktopHotKeys();
  }
  bv::HotKeys keys(*system);
  QObject::connect(&keys, &bv::HotKeys::HotKeyPressed, &app, [&keys] {
    while (const auto key = keys.takePressed()) std::printf("pressed %s\n", qPrintable(key->name));
    std::fflush(stdout);
  });
  keys.Add(args.isEmpty() ? QStringLiteral("WinU") : args.first());
  keys.Activate();
  QStringList failed;
  for (const bv::HotKeyEntry& e : keys.failed()) failed << e.name;
  std::printf("failed: %s\n", qPrintable(failed.join(u',')));
  std::fflush(stdout);
  bv::StopSignals stops;
  QObject::connect(&stops, &bv::StopSignals::stopRequested, &app, [] { QCoreApplication::quit(); });
  return app.exec();
}
