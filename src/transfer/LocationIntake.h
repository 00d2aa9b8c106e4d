#pragma once
// The store side of the favorites and browser imports: one batch over the
// Locations and Categories tables for the run, each location's category added
// when missing before its try-insert, and the locations added counted. A
// killed run leaves the tables as they were; a cancelled one keeps what it added.
#include "data/FileManager.h"
#include "transfer/ImportRules.h"

namespace bv {

class LocationIntake {
 public:
  LocationIntake(Storage& storage, MessageService& messages);
  ~LocationIntake();

  // Opens the tables and begins the batch; false (shown) when either fails.
  bool begin();
  // ensureCategory, then the try-insert: a present address is refused silently.
  // Whether it was added.
  bool add(LocationRecord record);
  // Whether the store still takes writes (a failed batch keeps nothing more).
  bool usable() const { return !locations_.storage().transactionFailed(); }
  // Keeps the batch. False when the store failed it: then nothing was kept and added() is 0.
  bool finish();
  int added() const { return added_; }
  QString lastError() const { return locations_.lastError(); }

 private:
  LocationsFile locations_;
  CategoriesFile categories_;
  ImportRules rules_;
  bool begun_ = false;
  int added_ = 0;
};

}  // namespace bv
