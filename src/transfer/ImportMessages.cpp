/*
 * Builds the texts and messages that tell the user how a document import ended or why it cannot
 * start. The functions only put together values and show nothing themselves; the caller passes a
 * message on or uses the bare text as a job's result.
 */
#include "transfer/ImportMessages.h"

#include "data/StandardMessages.h"

namespace bv::msg {

// The passed-over text follows the full stop, so it must bring its own leading space and
// punctuation.
QString urlsImportedText(int count, const PassedOver& passedOver) {
  return QString::number(count) + QStringLiteral(" URL(s) imported.") + passedOver.text();
}

Message urlsImported(int count, const PassedOver& passedOver) {
  Message m;
  m.title = QStringLiteral("Complete");
  m.text = urlsImportedText(count, passedOver);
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

namespace bv::msg {

Message importFileNameRequired() {
  Message m;
  m.title = QStringLiteral("Information Required");
  m.text = QStringLiteral("You must enter an Import file name.");
  return m;
}

Message cannotImportPreviousVersion() {
  Message m;
  m.title = QStringLiteral("Cannot Import");
  m.text = QStringLiteral(
      "You can only import from databases created by Brenvolt version 1.5 and above.");
  return m;
}

QString namesDifferOnlyInCase(const QStringList& files) {
  // The list must not be empty, since takeLast needs an entry, and the sentence needs two or more
  // to make sense. Files A, B and C read "A, B and C".
  QStringList named = files;
  const QString last = named.takeLast();
  return QStringLiteral("the name matches %1 and %2, which differ only in letter case")
      .arg(named.join(QStringLiteral(", ")), last);
}

}  // namespace bv::msg
