#pragma once
// Taking a newly copied text into the Locations table: every location found
// in it is filed (its category added when missing), unless an address equal
// to it, letter case aside, is stored already. Shared by the monitor window
// and `brenvolt-cli clip`.
#include <QStringList>

#include "data/FileManager.h"

namespace bv {

class Clock;

class ClipboardIntake {
 public:
  ClipboardIntake(Storage& storage, MessageService& messages, const Clock& clock);
  ~ClipboardIntake();

  // Opens the Locations and Categories tables for the intake's lifetime.
  bool open();

  // Files the locations of one clipboard text (cut to its 2000 characters)
  // and returns the status line of each one added: "Added n:  address".
  QStringList take(const QString& clipboardText);

  // Locations added since the intake was made.
  int added() const { return added_; }

 private:
  bool add(LocationRecord& record);

  LocationsFile locations_;
  CategoriesFile categories_;
  const Clock& clock_;
  int added_ = 0;
};

}  // namespace bv
