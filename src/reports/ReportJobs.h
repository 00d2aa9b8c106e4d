#pragma once
// The report runs: a job on a worker thread with its own store connection
// reads the table in order and lays each record out on the pages, which go to
// a sink (kept for the preview, or painted into a PDF file as they are made).
// A fixed report reads a whole table in one key order; the wizard's report
// reads the ordered, filtered locations 25 at a time, so that between two
// slices it can wait while the user answers a question and holds no read of
// the store meanwhile.
#include <QString>
#include <atomic>
#include <vector>

#include "data/Filter.h"
#include "jobs/Job.h"
#include "reports/DisplayStrings.h"
#include "reports/FixedReports.h"
#include "reports/ReportWizardDesign.h"

namespace bv {

class ReportJob : public Job {
 public:
  explicit ReportJob(PageSink& sink) : sink_(sink) {}
  // While paused the run waits before its next slice (any thread may call it).
  void setPaused(bool paused) { paused_ = paused; }
  // The records laid out so far; a page exists once one is.
  qint64 recordsPrinted() const { return printed_; }
  int pagesMade() const { return pages_; }

 protected:
  // Waits while paused; false when the run is cancelled.
  bool goOn(const std::atomic_bool& cancelled) const;
  PageSink& sink_;
  std::atomic_bool paused_{false};
  std::atomic<qint64> printed_{0};
  std::atomic_int pages_{0};
};

class FixedReportJob final : public ReportJob {
 public:
  FixedReportJob(FixedReport report, PageSink& sink) : ReportJob(sink), report_(report) {}
  // Done with the number of pages as its text; cancelled with the pages made
  // so far ended; failed when the table cannot be read or a page not written.
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;

 private:
  FixedReport report_;
};

struct WizardReportChoice {
  std::vector<ReportField> fields;  // in the order chosen
  ReportOrder order;
  Filter query;  // no condition: every location
  QString date;  // the header's date, in the short date form
};

class WizardReportJob final : public ReportJob {
 public:
  static constexpr int kSlice = 25;  // records per slice

  WizardReportJob(WizardReportChoice choice, DisplayStrings strings, PageSink& sink)
      : ReportJob(sink), choice_(std::move(choice)), strings_(std::move(strings)) {}
  // Done (also when no location passed the query: then nothing was printed);
  // cancelled with the page that was open ended, so the pages made so far can
  // be shown.
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;

 private:
  WizardReportChoice choice_;
  DisplayStrings strings_;
};

}  // namespace bv
