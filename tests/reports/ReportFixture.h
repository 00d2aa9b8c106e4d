#pragma once
// A store to print from, with the report jobs run on the test's own thread
// into a PDF file or into a list of pages.
#include <QStringList>
#include <atomic>
#include <memory>

#include "fakes/NoProgress.h"
#include "fakes/StoreFixture.h"
#include "reports/PagePainter.h"
#include "reports/PdfText.h"
#include "reports/ReportJobs.h"

namespace bv::test {

class ReportFixture : public StoreFixture {
 protected:
  // Adds the locations in one batch, with their categories.
  void addLocations(std::vector<LocationRecord> records) {
    CategoriesFile categories(*storage, messages);
    categories.open();
    LocationsFile locations(*storage, messages);
    locations.open();
    locations.beginBatch();
    for (LocationRecord& r : records) {
      if (!categories.fetch(QStringLiteral("K_Category"), CategoryRecord{r.Category, 0, {}, 0})) {
        CategoryRecord c{r.Category, 0, {}, 0};
        categories.insert(c);
      }
      ASSERT_TRUE(locations.insert(r)) << r.Location.toStdString();
    }
    locations.flushBatch();
  }
  static LocationRecord location(const QString& url, const QString& category,
                                 const QString& description, int rating = 0) {
    LocationRecord r;
    r.Location = url;
    r.Category = category;
    r.Description = description;
    r.Rating = rating;
    return r;
  }

  // Runs the job that `make` builds over the sink it is given, into the PDF file
  // `name` in the test's folder; the file's path.
  template <class Make>
  QString printPdf(Make make, const QString& name = QStringLiteral("report.pdf")) {
    const QString file = path(name);
    PdfPageWriter pdf(file, QStringLiteral("test"));
    EXPECT_TRUE(pdf.isOpen()) << pdf.error().toStdString();
    std::unique_ptr<ReportJob> job = make(pdf);
    run(*job);
    EXPECT_TRUE(pdf.commit()) << pdf.error().toStdString();
    return file;
  }
  JobResult run(ReportJob& job, JobProgress* progress = nullptr) {
    job.attach(storage.get(), &messages);
    NoProgress none;
    const std::atomic_bool never{false};
    const JobResult result = job.run(progress ? *progress : none, never);
    job.attach(nullptr, nullptr);
    return result;
  }
  static std::unique_ptr<ReportJob> fixed(FixedReport report, PageSink& sink) {
    return std::make_unique<FixedReportJob>(report, sink);
  }
  // The wizard's report of the named fields in the named order.
  static WizardReportChoice choice(const QStringList& fields, const QString& order,
                                   Filter query = {}) {
    WizardReportChoice c;
    for (const QString& f : fields) c.fields.push_back(*findReportField(f));
    c.order = *findReportOrder(order);
    c.query = std::move(query);
    c.date = QStringLiteral("8/19/99");
    return c;
  }
};

}  // namespace bv::test
