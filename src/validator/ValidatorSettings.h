#pragma once
// The validator's settings in BRENVOLT.INI, section "Validator": the time-outs
// of every request and how many run at once, in all and per host.
#include "platform/HttpClient.h"

namespace bv {

class IniFile;

struct ValidationOptions {
  HttpOptions http;
  int concurrency = 16;  // requests at once
  int perHost = 4;       // requests at once to one host
  int batchSize = 50;    // results written in one transaction
  int batchMs = 1000;    // and at least this often
};

inline const QString kValidatorSection = QStringLiteral("Validator");

// ConnectTimeout and TotalTimeout in seconds, MaxRedirects, Concurrency and PerHost;
// a missing or unreadable value takes its default.
ValidationOptions readValidationOptions(const IniFile& ini);

}  // namespace bv
