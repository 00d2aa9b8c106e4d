// Runs the engine's quick check on each table file and names the damaged ones.
#include "cli/CheckFiles.h"

#include <QFileInfo>

#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/FileIntegrity.h"
#include "data/Records.h"
#include "data/StandardMessages.h"

namespace bv {

int checkFiles(Storage& storage, MessageService& messages, QTextStream& out) {
  int status = 0;
  // One table of each file: the check covers the whole file.
  for (const TableDesc* table :
       {&LocationRecord::table(), &CategoryRecord::table(), &CatHTMLRecord::table(),
        &HistoryRecord::table(), &SavedQueryRecord::table()}) {
    const QString name = QFileInfo(storage.filePath(*table)).fileName();
    if (!QFileInfo::exists(storage.filePath(*table))) {
      out << name << ": no file\n";
      continue;
    }
    const int wait = storage.options().lockRecoveryMs;
    auto o = storage.openTable(*table, false, false, wait);
    if (o.result == kAccessDenied) o = storage.openTable(*table, false, true, wait);
    if (o.result == kLocked) {
      messages.show(msg::fileNotChecked(name, o.errorText));
      out << name << ": not checked\n";
      status = 1;
      continue;
    }
    // A file without its table yet (an empty one) is still checked as a file.
    const QString problem = o.result == kOpened || o.result == kNotFound
                                ? quickCheck(storage.handle(), storage.schemaOf(*table))
                                : o.errorText;
    if (problem.isEmpty()) {
      out << name << ": ok\n";
      continue;
    }
    messages.show(msg::fileDamaged(name, problem));
    out << name << ": damaged\n";
    status = 1;
  }
  out.flush();
  return status;
}

int checkTableFiles(CliSession& s) {
  if (!s.holdsData()) return s.noData(QStringLiteral("check"));
  return checkFiles(s.storage(), s.messages(), s.out());
}

}  // namespace bv
