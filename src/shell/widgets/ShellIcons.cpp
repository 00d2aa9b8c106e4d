#include "shell/widgets/ShellIcons.h"

// The resources live in a static library, so they are registered by hand
// (at global scope, as Q_INIT_RESOURCE requires).
static void initBrenvoltResources() {
  Q_INIT_RESOURCE(brenvolt);
}

namespace bv {

void ensureShellResources() {
  static const bool registered = (initBrenvoltResources(), true);
  Q_UNUSED(registered);
}

QIcon shellIcon(const QString& name) {
  ensureShellResources();
  return QIcon(QStringLiteral(":/icons/%1.png").arg(name));
}

}  // namespace bv
