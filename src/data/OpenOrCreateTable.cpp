/*
 * Opens a table or ends the program, and builds the texts of the warnings shown on the way. A
 * table already open is just adopted once more; otherwise one open result is carried through the
 * steps for a locked, a missing and a key-damaged file, each of which may replace it, and the
 * final checks judge what is left. A failure shows its message first and then halts with the short
 * text of the same case.
 */
#include "data/OpenOrCreateTable.h"

#include <QFileInfo>

namespace bv {

Message fileWarningMessage(int warningCase, const QString& tableName, const QString& errorText) {
  Message m;
  m.icon = MessageIcon::Information;
  const QString end = QStringLiteral(".  Press OK to end this application.");
  switch (warningCase) {
    case 1:
      m.title = QStringLiteral("Invalid File");
      // Both texts go into one arg() call, which fills the places in a single pass: a "%2" inside
      // the error text stays as it is instead of taking the table name.
      m.text = QStringLiteral("Error: (%1) accessing %2").arg(errorText, tableName) + end;
      m.haltText = QStringLiteral("Invalid File!");
      break;
    case 2:
      m.title = QStringLiteral("Invalid Key");
      m.text = tableName + QStringLiteral(" key file is invalid.  Do you want to rebuild the key?");
      m.icon = MessageIcon::Exclamation;
      m.buttons = {Button::Yes, Button::No};
      m.defaultButton = Button::Yes;
      m.kind = MessageKind::Question;
      m.haltText = QStringLiteral("Invalid Key!");
      break;
    case 3:
      m.title = QStringLiteral("Key Rebuild Error");
      m.text = QStringLiteral("Error: (%1) repairing key for %2").arg(errorText, tableName) + end;
      m.haltText = QStringLiteral("Error Rebuilding Key!");
      break;
    case 4:
      m.title = QStringLiteral("File Creation Error");
      m.text = QStringLiteral("Error: (%1) creating %2").arg(errorText, tableName) + end;
      m.haltText = QStringLiteral("File Creation Error!");
      break;
    case 5:
      m.title = QStringLiteral("File Creation Error");
      m.text =
          QStringLiteral("Error: (%1) opening created file:%2").arg(errorText, tableName) + end;
      m.haltText = QStringLiteral("File Creation Error!");
      break;
    case 30:
      m.title = QStringLiteral("File Access Error");
      m.text =
          QStringLiteral("File (%1) could not be opened.  Error: %2.").arg(tableName, errorText);
      m.haltText = QStringLiteral("Disk Error");
      break;
    case 35:
      m.title = QStringLiteral("Record Retrieval Error");
      m.text = QStringLiteral(
                   "Error: (%1) attempting to access a record from the %2 file.  Returning to "
                   "previous window.")
                   .arg(errorText, tableName);
      break;
    case 36:
      m.title = QStringLiteral("View Open Error");
      m.text =
          QStringLiteral(
              "Error: (%1) attempting to open the current VIEW. Filter and Range Limits ignored.")
              .arg(errorText);
      break;
    default:
      m.title = QStringLiteral("File Error");
      m.text = QStringLiteral("Error: (%1) on %2.").arg(errorText, tableName);
  }
  return m;
}

Button FileWarning(MessageService& messages, int warningCase, const QString& tableName,
                   const QString& errorText) {
  return messages.ask(fileWarningMessage(warningCase, tableName, errorText));
}

void OpenOrCreateTable(TableManager& table, bool create, bool skipMissing, OpenMode mode,
                       bool shared) {
  if (table.isOpen()) {  // already open on this connection: success
    table.adoptOpen(table.isReadOnly());
    return;
  }
  Storage& storage = table.storage();
  MessageService& messages = table.messages();
  const TableDesc& desc = table.table();
  const QString name = QFileInfo(storage.filePath(desc)).fileName();
  const bool readOnly = !shared && mode == OpenMode::ReadOnly;
  const int recovery = storage.options().lockRecoveryMs;
  // The steps below rely on halt() not returning: after a fail() they go on as if the open had
  // succeeded.
  auto fail = [&](int warningCase, const QString& errorText) {
    FileWarning(messages, warningCase, name, errorText);
    messages.halt(fileWarningMessage(warningCase, name, errorText).haltText);
  };

  auto o = storage.openTable(desc, false, readOnly, 0);
  // The first try does not wait, so the recovery time is spent only on a file found locked.
  if (o.result == kLocked) o = storage.openTable(desc, false, readOnly, recovery);
  // With skipMissing a missing file is not created: the result stays kNotFound and ends in case 30
  // below.
  if (o.result == kNotFound && !skipMissing) {
    if (!create) fail(4, o.errorText);
    o = storage.openTable(desc, true, false, recovery);
    if (o.result != kOpened) fail(4, o.errorText);
    // The file is created with write access, so a read-only request needs a second open; if that
    // one fails, the message is case 5, since the file itself was made.
    if (readOnly) o = storage.openTable(desc, false, readOnly, recovery);
    if (o.result != kOpened) fail(5, o.errorText);
  }
  if (o.result == kKeysInvalid) {
    if (FileWarning(messages, 2, name, o.errorText) != Button::Yes)
      messages.halt(fileWarningMessage(2, name, o.errorText).haltText);
    QString err;
    if (!storage.rebuildKeys(desc, &err)) fail(3, err);
    // There is no second offer to rebuild: keys still reported invalid here end in case 30.
    o = storage.openTable(desc, false, readOnly, recovery);
  }
  if (o.result == kInvalidDeclaration) fail(1, o.errorText);
  if (o.result != kOpened) fail(30, o.errorText);
  table.adoptOpen(o.readOnly);
}

}  // namespace bv
