#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/Cli.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout), err(stderr);
  QStringList args = app.arguments();
  args.removeFirst();
  const int status = bv::runCli(args, out, err);
  out.flush();
  err.flush();
  return status;
}
