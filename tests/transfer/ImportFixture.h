/*
 * Runs import jobs for the tests that derive from it and reads the results back. A document passes
 * through write() and importFile(), or import() for both at once, and the job is finished when the
 * call returns. Each reader opens its own handle on the same storage, so it sees what the import
 * left there. The folder-path flag is read as an import starts, so a test sets it first; the added
 * count is that of the last import.
 */
#pragma once
// A store with a document import run straight on it (no worker thread): the
// document is written to the fixture's folder, imported, and the locations
// read back as "Location|Description|Category|SiteInfo|Rating|Keyword".
#include <QFile>

#include "fakes/NoProgress.h"
#include "fakes/StoreFixture.h"
#include "transfer/ImportJob.h"

namespace bv::test {

class ImportFixture : public StoreFixture {
 protected:
  // A later document of the same name replaces the earlier one. The file closes as f goes out of
  // scope, so its bytes are written before the caller imports it.
  QString write(const QByteArray& content, const QString& name = QStringLiteral("document")) {
    QFile f(path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    return f.fileName();
  }

  JobResult importFile(const QString& file, DocumentType type,
                       CategoryMethod method = CategoryMethod::BestGuess,
                       const QString& selected = {}, CategoryQuestion* question = nullptr,
                       bool cancel = false) {
    ImportJob job(ImportChoices{file, type, method, selected, folderPath}, question);
    // The job is lent the fixture's storage and messages as raw pointers for this run and lets go
    // of them before its count is read.
    job.attach(storage.get(), &messages);
    NoProgress progress;
    const std::atomic_bool cancelled{cancel};
    JobResult r = job.run(progress, cancelled);
    job.attach(nullptr, nullptr);
    added = job.added();
    return r;
  }
  JobResult import(const QByteArray& content, DocumentType type,
                   CategoryMethod method = CategoryMethod::BestGuess, const QString& selected = {},
                   CategoryQuestion* question = nullptr) {
    return importFile(write(content), type, method, selected, question);
  }

  std::vector<LocationRecord> locations() {
    LocationsFile f(*storage, messages);
    f.open();
    return f.readAll(KeyRange{QStringLiteral("K_Location")});
  }
  LocationRecord locationNamed(const QString& address) {
    for (auto& r : locations())
      if (r.Location == address) return r;
    return {};
  }
  void clearLocations() {
    LocationsFile f(*storage, messages);
    f.open();
    // The whole list is read before the first removal, so removing records does not disturb the
    // walk.
    for (const auto& r : f.readAll(KeyRange{QStringLiteral("K_Location")})) f.remove(r);
  }
  QStringList rows() {
    QStringList out;
    for (const auto& r : locations())
      out << QStringList{r.Location,
                         r.Description,
                         r.Category,
                         r.SiteInfo,
                         QString::number(r.Rating),
                         r.Keyword}
                 .join(QLatin1Char('|'));
    return out;
  }
  std::optional<CategoryRecord> category(const QString& name) {
    CategoriesFile f(*storage, messages);
    f.open();
    CategoryRecord probe;
    probe.Category = name;
    return f.fetch(QStringLiteral("K_Category"), probe);
  }

  int added = 0;
  bool folderPath = false;  // the import's folder-path option
};

}  // namespace bv::test
