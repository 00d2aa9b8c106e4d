#pragma once
// The export run: reads Locations once in key order (category then location, or
// description), skips what the "Selected" category leaves out, and hands each
// location to the writer of the export type; CatHTML gives the fragments. A
// write failure is put to the user ("Abort" ends the run and leaves the earlier
// files as they were); "Cancel" ends the reading and the pages are still closed.
#include <QDate>
#include <QString>

#include "jobs/Job.h"
#include "transfer/ExportSettings.h"

namespace bv {

class ExportJob : public Job {
 public:
  // `bodyTag`: the frame style's category pages carry a body tag (BodyInFrame not 1).
  // `today` gives the date line of the HTML styles.
  ExportJob(ExportSettings settings, bool bodyTag, QDate today);

  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;

  // The locations written by the last run.
  qint64 written() const { return written_; }

 private:
  // "JSON Lines (all fields)": the categories, their fragments and every field of the
  // locations (JsonLinesExport.cpp).
  JobResult runJsonLines(JobProgress& progress, const std::atomic_bool& cancelled);
  template <class Writer>
  JobResult runWith(Writer& writer, JobProgress& progress, const std::atomic_bool& cancelled);
  // Puts each failure to the user; false when the user ends the run.
  template <class Writer>
  bool goOnAfterProblems(Writer& writer);

  ExportSettings settings_;
  bool bodyTag_;
  QDate today_;
  qint64 written_ = 0;
  QString firstProblem_;
};

}  // namespace bv
