// The store's transactions: nesting, commit and rollback, and a transaction
// failed by a statement.
#include <sqlite3.h>

#include "data/Storage.h"

namespace bv {

bool Storage::begin(QString* errorText) {
  if (depth_ > 0 && transactionFailed()) {
    if (errorText) *errorText = failure_;
    lastExecCode_ = failureCode_;
    return false;
  }
  if (depth_ == 0) {
    lastExecCode_ = run(QStringLiteral("BEGIN IMMEDIATE"), errorText);
    if (lastExecCode_ != SQLITE_OK) return false;
  }
  ++depth_;
  return true;
}

bool Storage::commit(QString* errorText) {
  if (depth_ == 0) return true;
  if (transactionFailed()) {  // nothing of a failed transaction is kept, at any depth
    if (errorText) *errorText = failure_;
    const int code = failureCode_;
    if (depth_ == 1) rollback();
    lastExecCode_ = code;
    return false;
  }
  if (depth_ == 1) {
    lastExecCode_ = run(QStringLiteral("COMMIT"), errorText);
    if (lastExecCode_ != SQLITE_OK) {
      rollback();  // keeps the code: why the commit failed, not how the rollback went
      return false;
    }
  }
  --depth_;
  if (depth_ == 0) tellCommitted();
  return true;
}

void Storage::rollback() {
  if (depth_ == 0) return;
  if (depth_ > 1) {
    // A nested part is undone with the whole transaction, which now fails.
    --depth_;
    if (!transactionFailed()) {
      failure_ = QStringLiteral("%1 (%2)")
                     .arg(QString::fromUtf8(sqlite3_errstr(SQLITE_ABORT)))
                     .arg(SQLITE_ABORT);
      failureCode_ = SQLITE_ABORT;
    }
    return;
  }
  // Also when the engine has ended the transaction itself: then nothing is left to undo.
  if (!sqlite3_get_autocommit(db_)) run(QStringLiteral("ROLLBACK"), nullptr);
  depth_ = 0;
  failure_.clear();
  failureCode_ = SQLITE_OK;
  pending_ = {};
  anyPending_ = false;
}

void Storage::statementFailed(bool writing) {
  if (depth_ == 0 || transactionFailed()) return;
  const int code = sqlite3_errcode(db_);
  // A full disk or an I/O error may roll the whole transaction back in the
  // engine, so that every later statement would commit on its own; ask it.
  const bool ended = sqlite3_get_autocommit(db_) != 0;
  // A write refused by a key already held (a try-insert of a present
  // address) loses nothing else; any other failed write loses its record.
  if (!ended && !(writing && (code & 0xff) != SQLITE_CONSTRAINT)) return;
  failure_ = lastErrorText();
  failureCode_ = code;
  // The transaction is held open until its end only to be rolled back: a
  // write that gets past the file managers lands in it instead of committing.
  if (ended) run(QStringLiteral("BEGIN"), nullptr);
}

}  // namespace bv
