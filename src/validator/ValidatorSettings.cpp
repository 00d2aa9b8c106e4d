// Reading the validator's settings.
#include "validator/ValidatorSettings.h"

#include "platform/IniFile.h"

namespace bv {
namespace {
// Text that is missing, not a whole number, zero or negative gives the fallback, and a larger
// number is cut to `most`: for Concurrency, 1000 gives 256 and 0 gives 16.
int positive(const IniFile& ini, const char* key, int fallback, int most) {
  bool ok = false;
  const int v = ini.value(kValidatorSection, QString::fromLatin1(key)).trimmed().toInt(&ok);
  return ok && v > 0 ? qMin(v, most) : fallback;
}
}  // namespace

ValidationOptions readValidationOptions(const IniFile& ini) {
  ValidationOptions o;
  // The limit applies to the seconds, before the factor, so the product is at most 3,600,000 and
  // fits an int.
  o.http.connectTimeoutMs = positive(ini, "ConnectTimeout", 15, 3600) * 1000;
  o.http.totalTimeoutMs = positive(ini, "TotalTimeout", 30, 3600) * 1000;
  o.http.maxRedirects = positive(ini, "MaxRedirects", o.http.maxRedirects, 100);
  o.concurrency = positive(ini, "Concurrency", o.concurrency, 256);
  o.perHost = positive(ini, "PerHost", o.perHost, 64);
  return o;
}

}  // namespace bv
