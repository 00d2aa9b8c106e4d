#pragma once
// A job progress that shows nothing, for jobs run on the test's (or benchmark's) own thread.
#include "jobs/Job.h"

namespace bv::test {

class NoProgress final : public JobProgress {
 public:
  void setText(const QString&) override {}
  void setProgress(qint64, qint64) override {}
};

}  // namespace bv::test
