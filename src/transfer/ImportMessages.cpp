#include "transfer/ImportMessages.h"

#include "data/StandardMessages.h"

namespace bv::msg {

QString urlsImportedText(int count) {
  return QString::number(count) + QStringLiteral(" URL(s) imported.");
}

Message urlsImported(int count) {
  Message m;
  m.title = QStringLiteral("Complete");
  m.text = urlsImportedText(count);
  return m;
}

Message documentNotOpened(const QString& file, const QString& errorText) {
  // The standard text; a document the user named wrongly is no reason to end the program.
  Message m = fileAccessError(file, errorText);
  m.kind = MessageKind::Information;
  m.haltText.clear();
  return m;
}

}  // namespace bv::msg
