#pragma once
// The table of brenvolt-cli's commands: the one place that knows the
// command of every subsystem.
#include <QList>

#include "cli/Commands.h"

namespace bv {

const QList<CommandSpec>& cliCommands();

}  // namespace bv
