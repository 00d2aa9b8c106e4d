#pragma once
// A job progress that shows nothing, for jobs run on the test's (or benchmark's) own thread.
#include "jobs/QuietProgress.h"

namespace bv::test {

using NoProgress = QuietProgress;

}  // namespace bv::test
