#pragma once
// The validator's settings in BRENVOLT.INI, section "Validator": the time-outs
// of every request, how many run at once, in all and per host, whether
// connections are reused and whether 2xx pages are probed for soft 404s.
#include "platform/HttpClient.h"

namespace bv {

class IniFile;

struct ValidationOptions {
  HttpOptions http;
  // Enough in all that over many hosts the limit per host is what bounds a run.
  int concurrency = 64;      // requests at once
  int perHost = 4;           // requests at once to one host
  bool softNotFound = true;  // probe a sibling address of a 2xx page
  int batchSize = 50;        // results written in one transaction
  int batchMs = 1000;        // and at least this often
};

inline const QString kValidatorSection = QStringLiteral("Validator");

// ConnectTimeout and TotalTimeout in seconds, MaxRedirects, Concurrency,
// PerHost, ReuseConnections and SoftNotFound (1 on, 0 off); a missing or
// unreadable value takes its default.
ValidationOptions readValidationOptions(const IniFile& ini);

struct QueueLimits;
QueueLimits queueLimits(const ValidationOptions& options);

}  // namespace bv
