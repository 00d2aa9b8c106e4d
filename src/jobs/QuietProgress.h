#pragma once
// The progress of a job that nothing shows: the command line's jobs, run on its own thread,
// and jobs run by tests and benchmarks.
#include "jobs/Job.h"

namespace bv {

class QuietProgress final : public JobProgress {
 public:
  void setText(const QString&) override {}
  void setProgress(qint64, qint64) override {}
};

}  // namespace bv
