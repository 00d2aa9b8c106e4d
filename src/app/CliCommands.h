#pragma once
// The table of brenvolt-cli's commands: the one place that knows the
// command of every subsystem.
#include <QByteArrayList>
#include <QList>

#include "cli/CommandDef.h"

namespace bv {

class CliSession;

const QList<CommandDef>& cliCommands();
// brenvolt-cli completion SHELL: prints the shell's completion script.
int printCompletion(CliSession& s);
// Whether the command line names a command that paints pages (print): it runs
// under a QGuiApplication on the offscreen platform, so it needs no display.
bool cliNeedsPainting(const QByteArrayList& arguments);

}  // namespace bv
