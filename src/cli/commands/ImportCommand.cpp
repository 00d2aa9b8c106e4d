// brenvolt-cli import: a bookmark file, comma-delimited file or any text into
// the Locations table, by the same import as the program's "Import" dialog.
#include <unistd.h>

#include <QFileInfo>
#include <cstdio>

#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/FileManager.h"
#include "data/StandardMessages.h"
#include "transfer/ImportJob.h"

namespace bv {
namespace {

// A progress line on standard error, only when it is a terminal and the file is large.
class TerminalProgress final : public JobProgress {
 public:
  explicit TerminalProgress(bool show) : show_(show) {}
  ~TerminalProgress() override {
    // Sixteen blanks cover the longest line, "Importing 100%", which has 14 characters. Nothing is
    // wiped when no percentage was written.
    if (shown_ >= 0) std::fputs("\r                \r", stderr);
  }
  void setText(const QString&) override {}
  void setProgress(qint64 done, qint64 total) override {
    // A total of zero or less would make the division below fail or mean nothing, so such a report
    // is ignored.
    if (!show_ || total <= 0) return;
    // Rounded down: 1,999 of 200,000 is still 0. A line is written only when the whole percentage
    // changes, however often the job reports.
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == shown_) return;
    shown_ = percent;
    std::fprintf(stderr, "\rImporting %3d%%", percent);
    std::fflush(stderr);
  }

 private:
  bool show_;
  // Below any real percentage, so that 0% counts as a change and is shown; it also tells the
  // destructor that nothing was written.
  int shown_ = -1;
};

// 1,048,576 bytes; a file of exactly this size already counts as large.
constexpr qint64 kLargeFile = 1 << 20;

}  // namespace

int importDocument(CliSession& s) {
  // The bookmark sources branch off before the word check, because their folder or profile may be
  // left out while a document's file name may not.
  for (const char* source : {"favorites", "firefox", "chromium"})
    if (s.flag(QLatin1String(source))) return importBookmarks(s);
  if (s.words().isEmpty()) return s.usageError(QStringLiteral("import: a word is missing"));
  ImportChoices choices;
  choices.fileName = s.words()[0];
  // The type taken from the file name stands unless --type replaces it below. An unknown --type
  // ends the command before any table is opened.
  choices.type = documentTypeOfFileName(choices.fileName);
  if (s.hasOption(QStringLiteral("type"))) {
    const QString type = s.option(QStringLiteral("type")).toLower();
    if (type == QLatin1String("html"))
      choices.type = DocumentType::Html;
    else if (type == QLatin1String("csv"))
      choices.type = DocumentType::Delimited;
    else if (type == QLatin1String("text"))
      choices.type = DocumentType::Text;
    else if (type == QLatin1String("jsonl"))
      choices.type = DocumentType::JsonLines;
    else
      return s.usageError(QStringLiteral("unknown type %1 (html, csv, text or jsonl)")
                              .arg(s.option(QStringLiteral("type"))));
  }
  if (s.hasOption(QStringLiteral("category"))) {
    // The category must exist before anything is read.
    CategoriesFile categories(s.storage(), s.messages());
    if (categories.open() != kOpened) return 1;
    CategoryRecord probe;
    probe.Category = s.option(QStringLiteral("category"));
    auto found = categories.fetch(QStringLiteral("K_Category"), probe);
    if (categories.readFailed()) return 1;
    if (!found) {
      s.messages().show(
          msg::fieldContentsError(QStringLiteral("Category"), QStringLiteral("Categories")));
      return 1;
    }
    choices.method = CategoryMethod::Selected;
    // The stored spelling is passed on, not the one typed.
    choices.selectedCategory = found->Category;
  }
  choices.folderPath = s.flag(QStringLiteral("folder-path"));
  ImportJob job(choices);
  job.attach(&s.storage(), &s.messages());
  // QFileInfo gives size 0 for a file that does not exist, so no progress is shown then and the
  // job is left to deal with the missing file.
  TerminalProgress progress(isatty(STDERR_FILENO) &&
                            QFileInfo(choices.fileName).size() >= kLargeFile);
  const std::atomic_bool never{false};
  const JobResult result = job.run(progress, never);
  job.attach(nullptr, nullptr);
  if (!result.ok()) return 1;
  s.out() << result.text << '\n';
  return 0;
}

}  // namespace bv
