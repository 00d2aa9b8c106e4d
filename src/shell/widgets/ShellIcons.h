#pragma once
#include <QIcon>
#include <QString>

namespace bv {

// An icon of the program's resources (":/icons/<name>.png"); the program's own
// icon is "brenvolt".
QIcon shellIcon(const QString& name);
// Registers the program's resources (icons, help pages); safe to call again.
void ensureShellResources();

}  // namespace bv
