// brenvolt-cli clip: standard input taken as one clipboard text, filed as
// the clipboard monitor files a newly copied text.
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "clipboard/ClipboardIntake.h"
#include "data/StandardMessages.h"
#include "platform/Clock.h"

namespace bv {

int clipLocations(CliSession& s) {
  const QByteArray bytes = s.input().readAll();
  if (!isValidUtf8(bytes)) {
    s.messages().show(msg::notUtf8(QStringLiteral("The text on standard input")));
    return 1;
  }
  const SystemClock clock;
  ClipboardIntake intake(s.storage(), s.messages(), clock);
  if (!intake.open()) return 1;
  for (const QString& line : intake.take(QString::fromUtf8(bytes))) s.out() << line << '\n';
  return 0;
}

}  // namespace bv
