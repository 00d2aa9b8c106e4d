#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "app/CliCommands.h"
#include "cli/Cli.h"

int main(int argc, char** argv) {
  // The arguments as the bytes they are: QCoreApplication::arguments() would
  // decode them and replace what is not UTF-8 without a word.
  QByteArrayList args;
  for (int i = 1; i < argc; ++i) args << QByteArray(argv[i]);
  // A command that paints pages (print) needs fonts, so a QGuiApplication; on the
  // offscreen platform it needs no display.
  std::unique_ptr<QCoreApplication> app;
  if (bv::cliNeedsPainting(args)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's notes (a missing runtime folder and the like) are not the
    // command's output: only its critical messages reach standard error.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QTextStream out(stdout), err(stderr);
  QFile input;
  input.open(stdin, QIODevice::ReadOnly);
  const int status = bv::runCli(bv::cliCommands(), args, out, err, input);
  out.flush();
  err.flush();
  return status;
}
