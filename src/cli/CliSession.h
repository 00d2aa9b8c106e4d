#pragma once
// What one run of a brenvolt-cli command works with: the parsed line, the
// streams, the message service and a store on the working folder; and the
// helpers every command uses to check values and print records.
#include <QHash>
#include <QIODevice>
#include <QJsonDocument>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cli/CommandDef.h"
#include "cli/CommandLine.h"
#include "cli/FieldValues.h"
#include "cli/RecordJson.h"
#include "cli/StreamMessages.h"
#include "data/DataPassphrase.h"
#include "data/Storage.h"
#include "platform/Keyring.h"

namespace bv {

class Keyring;
struct CompiledQuery;

class CliSession {
 public:
  // How long a command waits for a file another program is writing.
  static constexpr int kLockWaitMs = 60000;
  CliSession(QTextStream& out, QTextStream& err, const CommandLine& line, QIODevice& input);

  // Checks every value of the command against its field, then runs it. Any
  // read error, wherever it was met, makes the command fail.
  int run(const CommandDef& command);

  QTextStream& out() { return out_; }
  QTextStream& err() { return err_; }
  StreamMessages& messages() { return messages_; }
  // The store on the working folder, made (with the folder) when a command first uses it.
  Storage& storage();
  // Standard input.
  QIODevice& input() { return input_; }
  // The working folder, and the desktop's keyring that keeps its data file's passphrase.
  const QString& folder() const { return folder_; }
  Keyring& keyring();
  // The data file's passphrase (DataPassphrase.h), found when first asked for.
  const DataPassphrase& passphrase();
  // The words after the command's name, and the options by name.
  const QStringList& words() const { return words_; }
  QString option(const QString& name, const QString& otherwise = {}) const {
    return options_.value(name, otherwise);
  }
  bool hasOption(const QString& name) const { return options_.contains(name); }
  bool flag(const QString& name) const { return line_.flags.contains(name); }
  bool json() const { return flag(QStringLiteral("json")); }

  // The query of the --query option compiled: the expression itself, or the saved query that
  // "@NAME" names (an unknown name, or a saved text that no longer compiles, is the error).
  // No option is the blank query. Reads the saved queries only when there is a file of them.
  CompiledQuery queryOption();

  // Refusals: the text on standard error and status 1; a usage error with the
  // command's line of usage and status 2.
  int refuse(const QString& text);
  int usageError(const QString& text);

  // Whether the working folder holds a table file. A command that only reads
  // refuses a folder without one (noData) rather than make an empty database.
  bool holdsData() const;
  // "No data in FOLDER: nothing to VERB." on standard error; status 1.
  int noData(const QString& verb);
  // "No category named NAME." on standard error; status 1.
  int noSuchCategory(const QString& name);
  // Whether the table's file exists; a listing of a table without one lists
  // nothing and makes none.
  bool hasFile(const TableDesc& table) const;

  // One line per record (JSON, or the columns separated by tabs with control
  // characters written out); nothing and status 1 when the read failed part
  // way (it was shown as a read error): a short list would look like a whole one.
  // The JSON leaves out the fields named in `hidden`.
  // One object as a line of the output: JSON, or the named columns separated by tabs.
  QString row(const QJsonObject& o, const QStringList& columns) const {
    return formatted(o, columns, {});
  }

  template <class R>
  int print(bool readFailed, const std::vector<R>& records, const QStringList& columns,
            const QStringList& hidden = {}, const std::function<bool(const R&)>& wanted = {}) {
    if (readFailed || messages_.readErrors() > 0) return 1;
    for (const auto& r : records)
      if (!wanted || wanted(r)) out_ << formatted(recordJson(r), columns, hidden) << '\n';
    return 0;
  }

 private:
  QString formatted(QJsonObject record, const QStringList& columns,
                    const QStringList& hidden) const;
  QString tableFilePath(TableFile file) const;
  bool fits(const FieldDesc& field, const QString& value);
  bool readPassword();

  QTextStream& out_;
  QTextStream& err_;
  const CommandLine& line_;
  QIODevice& input_;
  StreamMessages messages_;
  const QString folder_;
  std::optional<Storage> storage_;
  std::unique_ptr<Keyring> keyring_;
  std::optional<DataPassphrase> passphrase_;
  const CommandDef* command_ = nullptr;
  QStringList words_;
  QHash<QString, QString> options_;
};

// The usage text of the commands, with the widths of their fields.
QString usageText(const QList<CommandDef>& commands);
// A usage error: what is wrong, then the one line of usage of the command (of
// the program when no command is known), on standard error; status 2.
int usageError(const CommandDef* command, QTextStream& err, const QString& text);

}  // namespace bv
