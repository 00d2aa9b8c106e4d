#pragma once
// The progress of a job the command line runs on its own thread: nothing shows it.
#include "jobs/Job.h"

namespace bv {

class QuietProgress final : public JobProgress {
 public:
  void setText(const QString&) override {}
  void setProgress(qint64, qint64) override {}
};

}  // namespace bv
