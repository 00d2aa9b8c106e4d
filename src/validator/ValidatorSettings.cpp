// Reading the validator's settings.
#include "validator/ValidatorSettings.h"

#include "platform/IniFile.h"
#include "validator/LinkTestQueue.h"

namespace bv {
namespace {
// Turns the text of the INI section into the options of a run, and copies from these the limits
// the request queue needs. An unusable value raises no error but falls back to its default.
int positive(const IniFile& ini, const char* key, int fallback, int most) {
  bool ok = false;
  const int v = ini.value(kValidatorSection, QString::fromLatin1(key)).trimmed().toInt(&ok);
  // With a most of 256, "500" gives 256, while "0", "-3" and "abc" give the fallback.
  return ok && v > 0 ? qMin(v, most) : fallback;
}
bool onOff(const IniFile& ini, const char* key, bool fallback) {
  const QString v = ini.value(kValidatorSection, QString::fromLatin1(key)).trimmed();
  if (v == QLatin1String("0")) return false;
  if (v == QLatin1String("1")) return true;
  return fallback;
}
}  // namespace

ValidationOptions readValidationOptions(const IniFile& ini) {
  ValidationOptions o;
  // The file holds seconds and the options milliseconds; the cap keeps the product at 3,600,000,
  // well within an int.
  o.http.connectTimeoutMs = positive(ini, "ConnectTimeout", 15, 3600) * 1000;
  o.http.totalTimeoutMs = positive(ini, "TotalTimeout", 30, 3600) * 1000;
  o.http.maxRedirects = positive(ini, "MaxRedirects", o.http.maxRedirects, 100);
  o.concurrency = positive(ini, "Concurrency", o.concurrency, 256);
  o.perHost = positive(ini, "PerHost", o.perHost, 64);
  o.http.reuseConnections = onOff(ini, "ReuseConnections", o.http.reuseConnections);
  o.softNotFound = onOff(ini, "SoftNotFound", o.softNotFound);
  return o;
}

QueueLimits queueLimits(const ValidationOptions& options) {
  QueueLimits limits;
  limits.concurrency = options.concurrency;
  limits.perHost = options.perHost;
  limits.probe = options.softNotFound;
  return limits;
}

}  // namespace bv
