#pragma once
// The shell completion scripts of brenvolt-cli (bash, zsh, fish), made from its
// table of commands, so that a command or option added to the table completes
// without a change here. Category and saved query names come from the data
// folder at completion time, through brenvolt-cli itself.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "cli/CommandDef.h"

namespace bv {

// The shells a script is made for.
QStringList completionShells();

// The script for `shell` ("bash", "zsh" or "fish"), or nullopt for another name.
std::optional<QString> completionScript(const QList<CommandDef>& commands, const QString& shell);

}  // namespace bv
