// Adding imported locations inside one batch.
#include "transfer/LocationIntake.h"

namespace bv {

// rules_ keeps a reference to categories_, so categories_ has to stay declared before it.
LocationIntake::LocationIntake(Storage& storage, MessageService& messages)
    : locations_(storage, messages),
      categories_(storage, messages),
      rules_(categories_, CategoryMethod::BestGuess, {}) {}

LocationIntake::~LocationIntake() {
  // A caller that leaves early still gets its batch flushed, so the locations added so far are not
  // lost.
  if (begun_) finish();
}

bool LocationIntake::begin() {
  if (locations_.open() != kOpened || categories_.open() != kOpened) return false;
  begun_ = locations_.beginBatch();
  return begun_;
}

bool LocationIntake::add(LocationRecord record) {
  if (!begun_ || !usable()) return false;
  rules_.ensureCategory(record.Category);
  if (!locations_.tryInsert(record)) return false;
  ++added_;
  return true;
}

bool LocationIntake::finish() {
  if (!begun_) return false;
  // Cleared before the flush, so that the destructor does not flush a second time.
  begun_ = false;
  if (locations_.flushBatch()) return true;
  added_ = 0;
  return false;
}

}  // namespace bv
