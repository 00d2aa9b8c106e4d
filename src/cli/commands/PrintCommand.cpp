// brenvolt-cli print: a fixed report, or a report of chosen fields, order and
// query, written as a PDF with the same pages as the program's preview.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/DayDate.h"
#include "data/Paths.h"
#include "jobs/QuietProgress.h"
#include "platform/IniFile.h"
#include "query/Query.h"
#include "reports/PagePainter.h"
#include "reports/ReportJobs.h"

namespace bv {
namespace {

// Turns the options into one of two report jobs and runs it on the calling thread into a PDF
// writer. The small helpers list the valid names for the usage errors. Options are checked first,
// then the data, and only then is the writer made. The job is attached to the storage just for its
// run, and the PDF is committed only when the run succeeded and printed at least one record. The
// writer is declared before the job that uses it, so it is destroyed after it.
QString names(const QStringList& list) {
  return list.join(QStringLiteral(", "));
}

QStringList fixedReportNames() {
  QStringList n;
  for (const auto& r : fixedReports()) n << r.name;
  return n;
}

QStringList orderNames() {
  QStringList n;
  for (const auto& o : reportOrders()) n << QStringLiteral("\"%1\"").arg(o.name);
  return n;
}

QStringList fieldNames() {
  QStringList n;
  for (const auto& f : reportFields()) n << f.field;
  return n;
}

}  // namespace

int printReport(CliSession& s) {
  const bool fixed = s.hasOption(QStringLiteral("report"));
  const bool chosen = s.hasOption(QStringLiteral("fields")) ||
                      s.hasOption(QStringLiteral("order")) || s.hasOption(QStringLiteral("query"));
  // Equal means that both forms were asked for, or neither. --order or --query without --fields
  // counts as chosen and passes here; the empty field list stops it further down.
  if (fixed == chosen)
    return s.usageError(
        QStringLiteral("print takes either --report NAME or --fields LIST [--order NAME]"));
  const QString path = s.words()[0];
  if (path.trimmed().isEmpty()) return s.refuse(QStringLiteral("No PDF file name given."));
  // The pages are painted with fonts, which need a QGuiApplication (main makes one).
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return s.refuse(QStringLiteral("print needs the program's painting, which is not set up."));

  std::optional<FixedReport> report;
  WizardReportChoice choice;
  if (fixed) {
    report = fixedReportNamed(s.option(QStringLiteral("report")));
    if (!report)
      return s.usageError(QStringLiteral("unknown report %1 (one of: %2)")
                              .arg(s.option(QStringLiteral("report")), names(fixedReportNames())));
  } else {
    for (const QString& name :
         s.option(QStringLiteral("fields")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const ReportField* f = findReportField(name);
      if (!f)
        return s.usageError(QStringLiteral("unknown report field %1 (one of: %2)")
                                .arg(name.trimmed(), names(fieldNames())));
      // Compares the names of the fields found, not the text typed. A repeated field keeps its
      // first place: for fields A, B and C, the list A,B,A,C gives A, B, C.
      const bool twice = std::any_of(choice.fields.begin(), choice.fields.end(),
                                     [f](const ReportField& c) { return c.field == f->field; });
      if (!twice) choice.fields.push_back(*f);
    }
    if (choice.fields.empty()) return s.usageError(QStringLiteral("print needs --fields LIST"));
    // Without --order the first report order applies, so reportOrders() must hold at least one
    // entry.
    const ReportOrder* order =
        findReportOrder(s.option(QStringLiteral("order"), reportOrders().front().name));
    if (!order)
      return s.usageError(QStringLiteral("unknown order %1 (one of: %2)")
                              .arg(s.option(QStringLiteral("order")), names(orderNames())));
    choice.order = *order;
    // --query: the filter language of the browser and of `list --query`, or @NAME.
    const CompiledQuery query = s.queryOption();
    if (!query.ok()) return s.refuse(query.error->message);
    choice.query = query.filter;
    choice.date = formatDate(today(), QStringLiteral("@d17"));
  }
  if (!s.holdsData()) return s.noData(QStringLiteral("print"));
  // Read before the table is looked for, because the text for an empty report comes from these
  // strings.
  const auto ini = openIniFile(QDir(configFolder()).filePath(kDisplayStringsFile));
  const DisplayStrings strings = readDisplayStrings(*ini);
  // A report only reads: a table without its file has nothing to print, and gets no file.
  const bool categories = report == FixedReport::Categories;
  // An empty optional equals no FixedReport value, so a report of chosen fields looks for the
  // locations table, as does a fixed report other than Categories.
  if (!s.hasFile(categories ? CategoryRecord::table() : LocationRecord::table()))
    return s.refuse(strings.nothingToPrintText);

  PdfPageWriter pdf(path, report ? factsOf(*report).title : kWizardReportTitle);
  if (!pdf.isOpen())
    return s.refuse(QStringLiteral("%1 cannot be written: %2").arg(path, pdf.error()));
  std::unique_ptr<ReportJob> job;
  if (report)
    job = std::make_unique<FixedReportJob>(*report, pdf);
  else
    job = std::make_unique<WizardReportJob>(choice, strings, pdf);
  job->attach(&s.storage(), &s.messages());
  QuietProgress progress;
  const std::atomic_bool never{false};
  const JobResult result = job->run(progress, never);
  // Detached on success and failure alike, before the result is looked at.
  job->attach(nullptr, nullptr);
  if (!result.ok()) {
    if (!pdf.error().isEmpty()) s.err() << path << ": " << pdf.error() << '\n';
    return 1;  // a read failure was shown on standard error
  }
  // Returns before commit, so a run that printed no record is refused and its pages are not
  // committed.
  if (job->recordsPrinted() == 0) return s.refuse(strings.nothingToPrintText);
  if (!pdf.commit())
    return s.refuse(QStringLiteral("%1 cannot be written: %2").arg(path, pdf.error()));
  s.out() << pdf.pages() << " page(s) written.\n";
  return 0;
}

}  // namespace bv
