#pragma once
// The addresses an import passes over instead of storing them: Firefox's own
// queries ("place:") and scripts ("javascript:"), which open no page, and an
// address longer than its field, which cut would open the wrong page or none.
#include <QString>

namespace bv {

enum class PassOver { None, TooLong, FirefoxQuery, Script };

PassOver passOverReason(const QString& location);

// How many were passed over, by reason.
struct PassedOver {
  int tooLong = 0;
  int firefoxQueries = 0;
  int scripts = 0;

  void count(PassOver reason);
  int total() const { return tooLong + firefoxQueries + scripts; }
  // " 12 passed over: 9 addresses longer than 255 characters, 3 Firefox
  // queries." (with its leading space), empty when none was.
  QString text() const;
};

}  // namespace bv
