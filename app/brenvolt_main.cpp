#include <QApplication>
#include <cstdio>

#include "app/StartArguments.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
  // --help, --version and a wrong argument are answered before the GUI starts.
  if (const auto answered = bv::answerStartArguments(argc, argv, stdout, stderr)) return *answered;
  QApplication app(argc, argv);
  return bv::runBrenvolt(app);
}
