// The command lines of both programs under the fuzzer, the arguments split at NUL bytes:
// brenvolt-cli's parsing, grammar and value checks, up to the command itself (which here only
// returns), and the window program's own arguments.
#include <QBuffer>
#include <QTextStream>
#include <vector>

#include "app/CliCommands.h"
#include "app/StartArguments.h"
#include "cli/Cli.h"
#include "fuzz/FuzzInput.h"

namespace {

int ranCommand(bv::CliSession&) {
  return 0;
}

// The program's commands, each running no further than its checks.
const QList<bv::CommandDef>& commands() {
  static const QList<bv::CommandDef> table = [] {
    QList<bv::CommandDef> t = bv::cliCommands();
    for (auto& c : t) c.run = ranCommand;
    return t;
  }();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayList arguments = bv::fuzz::bytes(data, size).split('\0');
  QString outText, errText;
  QTextStream out(&outText), err(&errText);
  QBuffer input;
  input.open(QIODevice::ReadOnly);
  const int status = bv::runCli(commands(), arguments, out, err, input);
  bv::fuzz::require(status >= 0 && status <= 2, "the status is done, refused or usage");

  std::vector<const char*> argv{"brenvolt"};
  for (const QByteArray& a : arguments) argv.push_back(a.constData());
  argv.push_back(nullptr);
  static std::FILE* const sink = std::fopen("/dev/null", "w");
  bv::answerStartArguments(static_cast<int>(argv.size() - 1), argv.data(), sink, sink);
  return 0;
}
