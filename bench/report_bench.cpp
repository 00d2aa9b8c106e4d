// Measures the "URLs by Category" report of 100,000 locations in 100 categories:
// written to a PDF file (the pages painted into the file as they are made),
// with its time and the process's peak memory; then the same report laid out
// for the preview and shown in it, with the time until its first page is on
// view. Runs offscreen (no display). Argument: the number of locations.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "data/CategoryRelations.h"
#include "data/Program.h"
#include "fakes/FakeWindowServices.h"
#include "reports/PagePainter.h"
#include "reports/ReportJobs.h"
#include "reports/widgets/ReportPreview.h"
#include "ui/WindowSession.h"

using namespace bv;
using namespace bv::bench;

namespace {

const QString kPassphrase = QStringLiteral("bench-owner-passphrase-0123456789ab");

void buildStore(const StorageOptions& options, int total, int categories, MessageService& m) {
  Storage storage(options);
  CategoryRelations rel(storage, m);
  rel.open();
  for (int c = 0; c < categories; ++c) {
    CategoryRecord cat{QStringLiteral("Category %1").arg(c, 3, 10, QLatin1Char('0')), 0, {}, 0};
    rel.categories().insert(cat);
  }
  LocationsFile& locations = rel.locations();
  locations.beginBatch();
  for (int i = 0; i < total; ++i) {
    LocationRecord r = benchLocation(i, total, categories);
    r.Keyword = QStringLiteral("https");
    locations.insert(r);
  }
  locations.flushBatch();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int total = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int categories = 100;
  QTemporaryDir dir;
  QuietMessages messages;
  const StorageOptions options{dir.path(), kPassphrase, 10000};
  // The store is built by a child process, so the figures below are the report's alone.
  const pid_t builder = fork();
  if (builder == 0) {
    buildStore(options, total, categories, messages);
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(builder, &status, 0);
  QApplication app(argc, argv);
  std::printf("\"URLs by Category\" of %d locations in %d categories\n", total, categories);

  bool met = true;
  {
    Storage storage(options);
    const QString pdfPath = dir.filePath(QStringLiteral("category.pdf"));
    QElapsedTimer t;
    t.start();
    PdfPageWriter pdf(pdfPath, QStringLiteral("URLs by Category"));
    FixedReportJob job(FixedReport::ByCategory, pdf);
    job.attach(&storage, &messages);
    NoProgress progress;
    const std::atomic_bool never{false};
    const JobResult r = job.run(progress, never);
    const bool committed = r.ok() && pdf.commit();
    const double s = seconds(t);
    const double peak = peakMegabytes();
    std::printf(
        "PDF: %d pages, %.1f MB, %.2f s (target < 5 s), peak memory %.0f MB (target < "
        "300 MB)%s\n",
        pdf.pages(), static_cast<double>(QFileInfo(pdfPath).size()) / 1e6, s, peak,
        committed ? "" : "  FAILED");
    met = committed && s < 5 && peak < 300;
  }
  // REPORT_BENCH_PDF_ONLY: only the PDF run (for profiling it).
  if (!qEnvironmentVariableIsSet("REPORT_BENCH_PDF_ONLY")) {
    Program program(messages, ProgramPaths{dir.path(), dir.path()}, kPassphrase);
    test::FakeWindowServices services;
    WindowSession session(program, services.windowServices());
    QElapsedTimer t;
    t.start();
    PageList pages;
    FixedReportJob job(FixedReport::ByCategory, pages);
    Storage storage(options);
    job.attach(&storage, &messages);
    NoProgress progress;
    const std::atomic_bool never{false};
    job.run(progress, never);
    const double laidOut = seconds(t);
    const auto count = pages.pages.size();
    QPrintPreviewDialog* preview =
        showReportPreview(session, std::move(pages.pages), nullptr, nullptr);
    QCoreApplication::processEvents();
    const auto* widget = preview->findChild<QPrintPreviewWidget*>();
    std::printf(
        "preview: %zu pages laid out in %.2f s; first page on view after %.2f s (%d pages "
        "in the preview); peak memory %.0f MB\n",
        count, laidOut, seconds(t), widget ? widget->pageCount() : -1, peakMegabytes());
    preview->close();
    QCoreApplication::processEvents();
  }
  std::printf("%s\n", met ? "targets met" : "targets NOT met");
  return met ? 0 : 1;
}
