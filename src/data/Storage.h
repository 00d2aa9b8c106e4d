#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <set>

#include "data/LocationChanges.h"
#include "data/Statement.h"
#include "data/TableDesc.h"

struct sqlite3;

namespace bv {

class FileAccess;

// Results of opening a table, with the meaning the file managers give them.
enum OpenResult : int {
  kOpened = 0,
  kNotFound = 2,
  kAccessDenied = 5,
  kLocked = 32,
  kKeysInvalid = 46,
  kInvalidDeclaration = 47,
  kAlreadyOpen = 52,
  kDriverError = 90,
};

struct StorageOptions {
  QString folder;              // where the table files are; empty: the current folder
  QString passphrase;          // owner passphrase of the data file
  int lockRecoveryMs = 10000;  // how long an open or a write waits for a file in use
};

// One SQLite (SQLCipher) connection through which every table file is
// reached: the files are attached to it, so one transaction can span them
// (a category rename touches URL_C, URL_H and the data file). Such a
// transaction commits in all its files or in none, also when the program is
// killed or the disk fills up: every file keeps a rollback journal, and the
// connection's main database is a file in the working folder, so the engine
// ties the files' journals together with a super-journal beside it.
class Storage {
 public:
  explicit Storage(StorageOptions options, FileAccess* files = nullptr);
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  sqlite3* handle() const { return db_; }
  // A statement of this connection for one use (Statement.h); an empty handle
  // when the text does not prepare, the error then in lastErrorText().
  Statement prepare(const QString& sql) const;
  const StorageOptions& options() const { return options_; }

  // Makes a table usable: attaches its file (creating it when allowed),
  // checks and, for an older structure, upgrades its layout. The busy time is
  // how long to wait for a file in use; 0 fails at once with kLocked.
  struct Opened {
    int result = kOpened;
    QString errorText;
    bool readOnly = false;
    int engineCode = 0;  // the engine's code of a failure (EngineResult.h)
    // A failure with the engine's code: a file in use is kLocked (tried again), else kDriverError.
    static Opened failed(int engineCode, const QString& errorText);
  };
  Opened openTable(const TableDesc& table, bool create, bool readOnly, int busyMs);
  // Rebuilds the keys of a table; false with the error text on failure.
  bool rebuildKeys(const TableDesc& table, QString* errorText);

  // Drops the keys that allow duplicates (a large batch builds them again at
  // its end, which is much faster than keeping them up to date record by
  // record), and builds every missing key (and the word index, unless `words` is false: the
  // batch then puts the index in place itself).
  bool dropDuplicateKeys(const TableDesc& table, QString* errorText);
  bool buildKeys(const TableDesc& table, QString* errorText, bool words = true);
  // One key dropped, or made from the records (a batch may build its unique key at its end too).
  bool dropKey(const TableDesc& table, const KeyDesc& key, QString* errorText);
  bool makeKey(const TableDesc& table, const KeyDesc& key, QString* errorText) {
    return createKey(table, key, errorText);
  }

  // Where the engine sorts: in memory (a few hundred thousand records sort fastest there) or
  // in encrypted temporary runs that worker threads sort meanwhile (more would fill the memory).
  void sortInMemory(bool inMemory);
  static constexpr qint64 kMostRecordsSortedInMemory = 250000;

  // The page cache of a table's file: larger while a batch adds records (TableManager).
  void setBatchCache(const TableDesc& table, bool batch);
  static constexpr int kBatchCacheKiB = 131072;
  // A read that visits each page of the table once (a sort of the whole table) keeps few of
  // them: a full cache would only hold pages that are not read again. Outside a transaction.
  void setReadOnceCache(const TableDesc& table, bool readOnce);
  static constexpr int kReadOnceCacheKiB = 2048;

  // The file of a table; a table of TableFile::Named takes the name set here.
  QString filePath(const TableDesc& table) const;
  void setNamedFile(const QString& path);
  // The schema under which the table's file is attached, e.g. "data".
  QString schemaOf(const TableDesc& table) const;
  // "data.Locations": how SQL names the table.
  QString qualifiedName(const TableDesc& table) const;
  // %File of the messages: the table's message name or its file's name.
  QString displayName(const TableDesc& table) const;
  bool isReadOnly(const TableDesc& table) const;

  // Committed changes to the Locations table are told to the listener, once
  // per transaction, after its commit. A transaction that is to change many
  // records (a batch, a cascade) announces itself as a reset instead.
  void setChangeListener(LocationChangeListener* listener) { listener_ = listener; }
  void announceReset() { pending_.reset = true; }
  // Counts the categories changed or deleted, and the rollbacks, through this connection: a
  // list of categories known to exist holds while it stands still.
  quint64 categoryRemovals() const { return categoryRemovals_; }

  // Transactions nest: only the outermost begin, commit and rollback reach
  // the engine; a nested rollback fails the whole transaction.
  bool begin(QString* errorText = nullptr);
  bool commit(QString* errorText = nullptr);
  void rollback();
  bool inTransaction() const { return depth_ > 0; }

  // Told after a statement failed (`writing`: one that changes records). In
  // a transaction, a failed write other than one refused by a unique key, and
  // any failure after which the engine has ended the transaction on its own
  // (a full disk rolls all of it back), fail the whole transaction: nothing
  // of it is kept. It then takes no more writes (the file managers refuse
  // them), a nested begin fails, and its commit fails with this first error
  // and rolls it back.
  void statementFailed(bool writing);
  bool transactionFailed() const { return !failure_.isEmpty(); }
  QString transactionFailure() const { return failure_; }

  // Makes the statement running on this connection (on whatever thread) fail with
  // SQLITE_INTERRUPT: a read that is no longer wanted ends at once.
  void interrupt() const;
  // Lets the statements stepped from now on do at most about `steps` steps of the engine's
  // program before they fail as interrupted; 0 lifts the limit.
  void limitWork(int steps);
  // The same for about `ms` milliseconds of work (reading pages counts, which steps do not
  // show), once at least `leastSteps` steps are done, or `steps` steps at most; 0 lifts the
  // limit.
  void limitTime(int ms, int leastSteps, int steps);

  // True the first time it is asked for `what` through this connection: a check worth making
  // once a run (the categories that locations are filed under).
  bool firstTime(const QString& what) { return onceDone_.insert(what).second; }

  // The last engine error as "text (code)".
  QString lastErrorText() const;
  int lastErrorCode() const;
  bool exec(const QString& sql, QString* errorText = nullptr);
  void setBusyTimeout(int ms);

 private:
  struct Attached {
    QString path;
    bool readOnly = false;
  };
  // The engine's busy handler: tries again every millisecond until busyMs_ is up.
  static int waitWhileInUse(void* self, int tries);
  // Runs SQL without any bookkeeping; the engine's result code.
  int run(const QString& sql, QString* errorText);
  void openConnection();
  void useSortBlockSize();
  void watchChanges();
  QByteArray cipherKey(const QString& path);
  bool writableInPlace(const QString& path) const;
  bool useRollbackJournal(const QString& schema);
  Opened checkKeys(const TableDesc& table);
  Opened attach(const TableDesc& table, bool create, bool readOnly);
  Opened attachFailure(const TableDesc& table) const;
  Opened prepareTable(const TableDesc& table, bool create);
  bool createTable(const TableDesc& table, QString* errorText);
  bool ensureKeys(const TableDesc& table, QString* errorText);
  bool createKey(const TableDesc& table, const KeyDesc& key, QString* errorText);
  bool remakeKey(const TableDesc& table, const KeyDesc& key, QString* errorText);
  // The columns of a key's index as the file holds it (-1 when it has none) and as declared.
  int indexColumns(const TableDesc& table, const KeyDesc& key);
  static int keyColumns(const KeyDesc& key);
  // The structure version in the file; -1 when it has none, kVersionUnread when it cannot be read.
  int storedVersion(const TableDesc& table);
  static constexpr int kVersionUnread = -2;

  StorageOptions options_;
  FileAccess* files_;
  sqlite3* db_ = nullptr;
  void detach(const QString& schema);
  QHash<QString, Attached> attached_;  // by schema
  QSet<QString> attachedEmpty_;        // encrypted files that were empty when attached
  std::set<QString> checked_;          // schemas whose keys were checked in this run
  std::set<QString> onceDone_;         // firstTime()
  QString namedFile_;
  int depth_ = 0;
  QString failure_;  // why the running transaction failed; empty while it stands
  int failureCode_ = 0;
  int lastExecCode_ = 0;  // the engine's answer to the last exec()
  int busyMs_ = 0;        // how long a statement waits for a file in use
  QElapsedTimer busyWaited_;
  // Changes to Locations: gathered while a transaction runs, handed to the
  // listener when it has committed.
  static void rowChanged(void* self, int op, const char* schema, const char* table, qint64 rowid);
  static int committing(void* self);
  static void rolledBack(void* self);
  void tellCommitted();
  LocationChangeListener* listener_ = nullptr;
  LocationChanges pending_, committed_;
  bool anyPending_ = false, anyCommitted_ = false;
  quint64 categoryRemovals_ = 0;
  int workLeft_ = 0;      // limitWork()
  qint64 workUntil_ = 0;  // limitTime(): the deadline on workTimer_
  int workBefore_ = 0;    // limitTime(): the hundreds of steps before the deadline counts
  QElapsedTimer workTimer_;
  int kdfIterations_ = 0;  // the engine's key derivation rounds; 0: not asked yet
  QHash<QByteArray, QByteArray> derivedKeys_;  // by the file's salt
};

// "data.Locations": how SQL names a table, in every Storage (its file is attached under a schema
// of its own).
QString qualifiedTableName(const TableDesc& table);

// SQL text for the columns of a key: "Rating DESC, Description COLLATE BVNOCASE".
QString keyOrderSql(const TableDesc& table, const KeyDesc& key, bool reverse = false);
// The connection's main database, in the working folder. It holds no table;
// while a commit over several files runs, its super-journal lies beside it.
inline const char* kTransactionFile = "URL_T.db";
// The name of the engine's collation for keys compared without regard to case.
inline const char* kCaseBlindCollation = "BVNOCASE";

// The read-once cache of a table (Storage::setReadOnceCache) for the span of one read.
class ReadOnceCache {
 public:
  ReadOnceCache(Storage& storage, const TableDesc& table, bool readOnce = true)
      : storage_(readOnce ? &storage : nullptr), table_(table) {
    if (storage_) storage_->setReadOnceCache(table_, true);
  }
  ~ReadOnceCache() {
    if (storage_) storage_->setReadOnceCache(table_, false);
  }
  ReadOnceCache(const ReadOnceCache&) = delete;
  ReadOnceCache& operator=(const ReadOnceCache&) = delete;

 private:
  Storage* storage_;
  const TableDesc& table_;
};

}  // namespace bv
