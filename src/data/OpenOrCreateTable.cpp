/*
 * Opens a table's file in stages, each acting on the result of the latest attempt and replacing it
 * when it tries again. A lock, a missing file and invalid keys each have their own stage, and any
 * result still not open ends in a fatal message. Both ways out pass through adoptOpen, which hands
 * the open file to the table.
 */
#include "data/OpenOrCreateTable.h"

#include <QFileInfo>

#include "data/StandardMessages.h"

namespace bv {

void openOrCreateTable(TableManager& table, bool create, bool skipMissing, OpenMode mode,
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
  // Each warning but the question ends the program after its OK (MessageKind::Fatal).
  auto o = storage.openTable(desc, false, readOnly, 0);
  if (o.result == kLocked) o = storage.openTable(desc, false, readOnly, recovery);
  if (o.result == kNotFound && !skipMissing) {
    // This message ends the program, so the creation below is reached only with create set.
    if (!create) messages.show(msg::fileNotCreated(o.errorText, name));
    o = storage.openTable(desc, true, false, recovery);
    if (o.result != kOpened) messages.show(msg::fileNotCreated(o.errorText, name));
    // The file was created for writing, so a read-only request needs a second open.
    if (readOnly) o = storage.openTable(desc, false, readOnly, recovery);
    if (o.result != kOpened) messages.show(msg::createdFileNotOpened(o.errorText, name));
  }
  if (o.result == kKeysInvalid) {
    const Message question = msg::rebuildKeyQuestion(name);
    if (messages.show(question) != Button::Yes) messages.halt(question.haltText);
    QString err;
    if (!storage.rebuildKeys(desc, &err)) messages.show(msg::keyRebuildError(err, name));
    o = storage.openTable(desc, false, readOnly, recovery);
  }
  if (o.result == kInvalidDeclaration) messages.show(msg::invalidFile(o.errorText, name));
  if (o.result != kOpened) messages.show(msg::diskError(name, o.errorText));
  // Passes on the mode the open reported, not the one asked for.
  table.adoptOpen(o.readOnly);
}

}  // namespace bv
