// Checking a command's values and printing records for brenvolt-cli.
#include "cli/CliSession.h"

#include <QDir>
#include <QFileInfo>

#include "data/FileManager.h"
#include "data/Paths.h"
#include "data/StandardMessages.h"
#include "data/Text.h"
#include "query/SavedQueries.h"

namespace bv {

// Only the folder is settled here. The store, the keyring and the passphrase are made on first
// use, so a command that needs none of them does not touch them.
CliSession::CliSession(QTextStream& out, QTextStream& err, const CommandLine& line,
                       QIODevice& input)
    : out_(out), err_(err), line_(line), input_(input), messages_(err), folder_(workingFolder()) {}

// The first call also finds the passphrase, which may bring in the keyring; later calls return the
// same store.
Storage& CliSession::storage() {
  // A command waits out another program's batch (an import of a million bookmarks holds the
  // data file for some seconds at its end) instead of failing as the file in use.
  if (!storage_) storage_.emplace(StorageOptions{folder_, passphrase().passphrase, kLockWaitMs});
  return *storage_;
}

Keyring& CliSession::keyring() {
  if (!keyring_) keyring_ = makeDesktopKeyring();
  return *keyring_;
}

// The result is kept, so the search runs once per session and the store and the command work with
// the same passphrase.
const DataPassphrase& CliSession::passphrase() {
  if (!passphrase_) passphrase_ = findDataPassphrase(folder_, keyring(), true);
  return *passphrase_;
}

int CliSession::run(const CommandDef& c) {
  // Set before anything can fail, so that usageError can show this command's synopsis.
  command_ = &c;
  // For "category rename A B" the name has one space, so two words are skipped and A and B remain.
  words_ = line_.positional.mid(c.name.count(QLatin1Char(' ')) + 1);
  // A copy, because readPassword replaces the "-" in it and the parsed line is const.
  options_ = line_.options;
  // Read before the field checks below, so that the password itself is checked against its field
  // and not the "-".
  if (options_.value(QStringLiteral("password")) == QLatin1String("-") && !readPassword()) return 1;
  // Stops at the shorter list: optional words may be absent, and words beyond the named ones have
  // no field to check.
  for (int i = 0; i < c.words.size() && i < words_.size(); ++i)
    if (!c.words[i].isEmpty() && !fits(c.table().field(c.words[i]), words_[i])) return 1;
  for (const auto& o : c.options)
    if (!o.field.isEmpty() && options_.contains(o.name) &&
        !fits(c.table().field(o.field), options_.value(o.name)))
      return 1;
  const int status = c.run(*this);
  // A read error turns only a 0 into 1; a status that already reports a failure is passed on
  // unchanged.
  return status == 0 && messages_.readErrors() > 0 ? 1 : status;
}

int CliSession::refuse(const QString& text) {
  err_ << text << Qt::endl;
  return 1;
}

int CliSession::usageError(const QString& text) {
  return bv::usageError(command_, err_, text);
}

// Built from the folder alone and not through storage(), so asking whether a file exists does not
// make the store.
QString CliSession::tableFilePath(TableFile file) const {
  return QDir(folder_).filePath(withDefaultExtension(baseFileName(file)));
}

bool CliSession::holdsData() const {
  for (TableFile file : {TableFile::Data, TableFile::Categories, TableFile::CatHTML,
                         TableFile::History, TableFile::Queries})
    if (QFileInfo::exists(tableFilePath(file))) return true;
  return false;
}

int CliSession::noData(const QString& verb) {
  return refuse(QStringLiteral("No data in %1: nothing to %2.").arg(folder_, verb));
}

int CliSession::noSuchCategory(const QString& name) {
  return refuse(QStringLiteral("No category named %1.").arg(clip(name)));
}

bool CliSession::hasFile(const TableDesc& table) const {
  return QFileInfo::exists(tableFilePath(table.file));
}

CompiledQuery CliSession::queryOption() {
  const QString text = option(QStringLiteral("query"));
  const std::optional<QString> name = savedQueryName(text);
  // Text that does not name a saved query is compiled as an expression.
  if (!name) return compileQuery(text);
  auto refused = [](const QString& why) {
    CompiledQuery q;
    q.error = QueryError{1, why};
    return q;
  };
  if (name->isEmpty()) return refused(QStringLiteral("The name of a saved query must follow @."));
  // Tested before the store is used: without a file the name is simply unknown, and nothing is
  // opened.
  if (!hasFile(SavedQueryRecord::table())) return refused(unknownSavedQueryText(*name));
  SavedQueriesFile queries(storage(), messages_);
  if (queries.open() != kOpened)
    return refused(QStringLiteral("The saved queries cannot be read."));
  const std::optional<SavedQueryRecord> found = findSavedQuery(queries, *name);
  // Comes before the test for a missing name, because a search cut short by a read error could
  // otherwise be reported as an unknown name.
  if (queries.readFailed()) return refused(QStringLiteral("The saved queries cannot be read."));
  if (!found) return refused(unknownSavedQueryText(*name));
  return compileSavedQuery(*found);
}

bool CliSession::fits(const FieldDesc& field, const QString& value) {
  if (auto problem = fieldValueProblem(field, value)) {
    messages_.show(*problem);
    return false;
  }
  return true;
}

// --password -: the first line of standard input, without its line end.
bool CliSession::readPassword() {
  // Handles both line ends: "abc\r\n" and "abc\n" give "abc", and other spaces stay. Input that is
  // already at its end gives an empty password, not a failure.
  QByteArray bytes = input_.readLine();
  if (bytes.endsWith('\n')) bytes.chop(1);
  if (bytes.endsWith('\r')) bytes.chop(1);
  if (!isValidUtf8(bytes)) {
    messages_.show(msg::notUtf8(QStringLiteral("The password on standard input")));
    return false;
  }
  options_.insert(QStringLiteral("password"), QString::fromUtf8(bytes));
  return true;
}

// Takes the object by value so that hidden fields can be removed from it. Hiding applies only to
// JSON; in the tabbed form the caller leaves a field out by not naming its column.
QString CliSession::formatted(QJsonObject o, const QStringList& columns,
                              const QStringList& hidden) const {
  if (json()) {
    for (const QString& name : hidden) o.remove(name);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
  }
  QStringList cells;
  for (const auto& c : columns) {
    QJsonValue v = o.value(c);
    // A column must hold text or a whole number: anything else, a missing field included, prints
    // as 0.
    cells << terminalText(v.isString() ? v.toString() : QString::number(v.toInt()));
  }
  return cells.join(QLatin1Char('\t'));
}

}  // namespace bv
