// Opens its one argument the way the program opens a location: launchTarget through the
// desktop launcher, so through the real xdg-open. A message the program would show is printed
// on standard error and makes the exit status 1. Used by launch_through_xdg_open.sh.
#include <QCoreApplication>
#include <cstdio>

#include "locations/LaunchTarget.h"
#include "platform/linux/DesktopLauncher.h"

namespace {

class PrintedMessages final : public bv::MessageService {
 public:
  bv::Button ask(const bv::Message& message) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
    ++shown;
    return message.defaultButton;
  }
  [[noreturn]] void halt(const QString& haltText) override {
    std::fprintf(stderr, "halted: %s\n", qPrintable(haltText));
    std::exit(2);
  }
  int shown = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <location>\n", argv[0]);
    return 2;
  }
  bv::DesktopLauncher launcher;
  PrintedMessages messages;
  bv::launchTarget(QString::fromLocal8Bit(argv[1]), QString(), launcher, messages);
  return messages.shown == 0 ? 0 : 1;
}
