#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "app/CliCommands.h"
#include "cli/Cli.h"

int main(int argc, char** argv) {
  // The arguments as the bytes they are: QCoreApplication::arguments() would
  // decode them and replace what is not UTF-8 without a word.
  QByteArrayList args;
  for (int i = 1; i < argc; ++i) args << QByteArray(argv[i]);
  QCoreApplication app(argc, argv);
  QTextStream out(stdout), err(stderr);
  QFile input;
  input.open(stdin, QIODevice::ReadOnly);
  const int status = bv::runCli(bv::cliCommands(), args, out, err, input);
  out.flush();
  err.flush();
  return status;
}
