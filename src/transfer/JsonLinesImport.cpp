// The import of a JSON Lines file: categories and fragments are added as the file gives them
// (one already present is kept as it is), and each location keeps every field of the file, its
// category made when missing. One batch holds the run, as for the other documents.
#include "data/Text.h"
#include "formats/JsonLinesReader.h"
#include "transfer/ImportJob.h"
#include "transfer/ImportMessages.h"
#include "transfer/ImportRules.h"

namespace bv {
namespace {

class JsonLinesIntake final : public JsonLinesEvents {
 public:
  JsonLinesIntake(LocationsFile& locations, CategoriesFile& categories, CatHTMLFile& fragments,
                  ImportRules& rules, CategoryMethod method)
      : locations_(locations),
        categories_(categories),
        fragments_(fragments),
        rules_(rules),
        method_(method) {}

  void category(CategoryRecord record) override {
    if (isBlank(record.Category) || rules_.isKnown(record.Category)) return;
    categories_.tryInsert(record);  // one of that name already present stays as it is
    rules_.noteKnown(record.Category);
  }

  void fragment(CatHTMLRecord record) override {
    fragments_.tryInsert(record);  // a category's fragment of that type already present stays
  }

  void location(LocationRecord record) override {
    // The file's own category, whole, by best guess ("New" for none); the other methods choose
    // as for any document.
    if (method_ == CategoryMethod::BestGuess && !isBlank(record.Category))
      rules_.ensureCategory(record.Category);
    else
      record.Category = rules_.determineCategory(record.Category, record);
    if (!rules_.isKnown(record.Category)) {
      if (!locations_.checkFields(record, true)) return;
      rules_.noteKnown(record.Category);
    }
    if (locations_.tryInsert(record)) ++added;
  }

  void passedOver(qint64 lineNumber, const QString& reason) override {
    if (passed++ == 0) firstPassed = {lineNumber, reason};
  }

  int added = 0;
  int passed = 0;
  std::pair<qint64, QString> firstPassed;

 private:
  LocationsFile& locations_;
  CategoriesFile& categories_;
  CatHTMLFile& fragments_;
  ImportRules& rules_;
  CategoryMethod method_;
};

}  // namespace

JobResult ImportJob::runJsonLines(QIODevice& file, JobProgress& progress,
                                  const std::atomic_bool& cancelled) {
  LocationsFile locations(storage(), messages());
  CategoriesFile categories(storage(), messages());
  CatHTMLFile fragments(storage(), messages());
  if (locations.open() != kOpened || categories.open() != kOpened || fragments.open() != kOpened)
    return JobResult::failed(locations.lastError());
  if (!locations.beginBatch()) return JobResult::failed(locations.lastError());
  ImportRules rules(categories, choices_.method, choices_.selectedCategory, question_);
  JsonLinesIntake intake(locations, categories, fragments, rules, choices_.method);
  progress.setText(QStringLiteral("Importing"));
  progress.setProgress(0, file.size());
  const ReadOutcome read = readJsonLines(file, intake, [&](qint64 done, qint64 total) {
    progress.setProgress(done, total);
    return !cancelled && !storage().transactionFailed();
  });
  const bool kept = locations.flushBatch();
  if (!read.errorText.isEmpty())
    messages().show(msg::documentNotOpened(choices_.fileName, read.errorText));
  if (!kept) {
    added_ = 0;
    return JobResult::failed(locations.lastError());
  }
  added_ = intake.added;
  QString text = msg::urlsImportedText(added_);
  // What was passed over is told, with the first line and why, so nothing goes unnoticed.
  if (intake.passed > 0) {
    const auto& [line, reason] = intake.firstPassed;
    text += QStringLiteral(" %1 line(s) passed over (line %2: %3).")
                .arg(intake.passed)
                .arg(line)
                .arg(reason);
  }
  return JobResult::done(text);
}

}  // namespace bv
