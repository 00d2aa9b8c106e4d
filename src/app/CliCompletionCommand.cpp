// brenvolt-cli completion bash|zsh|fish: the completion script of the shell,
// made from the program's table of commands.
#include "app/CliCommands.h"
#include "cli/CliSession.h"
#include "cli/Completion.h"

namespace bv {

int printCompletion(CliSession& s) {
  const QString shell = s.words().value(0);
  const std::optional<QString> script = completionScript(cliCommands(), shell);
  if (!script)
    return s.usageError(QStringLiteral("completion: no shell named %1 (one of %2)")
                            .arg(shell, completionShells().join(QStringLiteral(", "))));
  s.out() << *script;
  return 0;
}

}  // namespace bv
