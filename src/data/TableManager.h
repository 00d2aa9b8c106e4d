#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>

#include "data/Filter.h"
#include "data/StatementCache.h"
#include "data/Storage.h"
#include "data/TableDesc.h"
#include "data/WordIndexFeed.h"
#include "platform/MessageService.h"

namespace bv {

// What a read in key order covers: the key, an optional range limit (the
// first rangeComponents components equal to those of a record), and an
// optional filter on the table's fields (Filter.h).
struct KeyRange {
  QString key;
  int rangeComponents = 0;
  Filter filter = {};
  // Read the table through and sort it instead of walking the key: a key's
  // order visits the records all over a table larger than the page cache, and
  // then reads each page again and again. Worth it for a long read of a large
  // table (wholeTableSort()).
  bool sortTable = false;
};

// The record-independent half of a table's file manager: opening with the
// open count and its messages, the SQL of the key orders, the statements.
class TableManager {
 public:
  TableManager(const TableDesc& table, Storage& storage, MessageService& messages);
  virtual ~TableManager();
  TableManager(const TableManager&) = delete;
  TableManager& operator=(const TableManager&) = delete;

  // Opens the table (creating a missing file); a table already open only
  // counts one more open. Failures are shown as the standard messages; the
  // fatal ones end the program. Returns 0 or the open result that stands.
  virtual int open();
  virtual void close();
  // Counts an open made outside open() (the program's own open routine).
  void adoptOpen(bool readOnly);
  int openCount() const { return openCount_; }
  bool isOpen() const { return openCount_ > 0; }
  bool isReadOnly() const { return readOnly_; }
  const TableDesc& table() const { return table_; }
  Storage& storage() const { return storage_; }
  MessageService& messages() const { return messages_; }
  QString fileName() const { return storage_.displayName(table_); }
  qint64 records();
  // Whether a read of every record in key order had better sort the table (KeyRange).
  bool wholeTableSort() { return records() > kMostRecordsReadByKey; }
  static constexpr qint64 kMostRecordsReadByKey = 200000;

  // Batch mode: writes are held in one transaction until flushBatch(). A
  // batch that adds many records builds the keys allowing duplicates once,
  // at the flush, instead of record by record. A batch in which the store
  // failed (a full disk) keeps nothing: its flush fails, shows "Transaction
  // cancelled" and notes the error (lastError()).
  bool beginBatch();
  bool flushBatch();
  void cancelBatch();

  QString lastError() const { return lastError_; }
  // Whether the last read failed (as opposed to finding nothing), and whether
  // read failures are shown as "Record Retrieval Error" (callers with a
  // message of their own turn that off).
  bool readFailed() const { return readFailed_; }
  void setReportReadErrors(bool report) { reportReadErrors_ = report; }

  // How many statements are kept by their SQL text (at most kRecentStatements).
  int cachedStatements() const { return statements_.size(); }
  static constexpr int kRecentStatements = 32;

 protected:
  // The statement of this SQL text, from the most recently used ones; an
  // empty handle (the error noted) when it does not prepare.
  Statement statement(const QString& sql);
  // A statement kept under a number, so a frequent one is not rebuilt as text on every use.
  template <class Build>
  Statement statement(quint64 slot, Build build) {
    Statement st = statements_.numbered(storage_.handle(), slot, build);
    if (!st) setError();
    return st;
  }
  enum Slot : quint64 {
    kInsertSlot = 1,
    kUpdateSlot,
    kDeleteSlot,
    kPositionSlot,
    kCountSlot,
    kSelectSlots = 16
  };
  // The slot of a read in key order without a filter; 0 when it has one.
  quint64 selectSlot(const KeyRange& range, bool paged, bool backwards, int limit) const;
  // Binds the values of the range's filter to its named placeholders.
  static void bindFilter(Statement& st, const Filter& filter);
  // The position of the record the last insert added.
  qint64 lastInsertPosition() const;
  QString columnList() const;
  // WHERE text for a range limit over the first n key components, placeholders ?1..?n.
  QString rangeSql(const KeyDesc& key, int n, int firstParam) const;
  // WHERE text for "strictly after (or before) the given key values and position".
  QString afterSql(const KeyDesc& key, bool backwards, int firstParam) const;
  // The read in key order; `columns` (a column list) when only some fields are read.
  QString selectSql(const KeyRange& range, bool paged, bool backwards, int limit,
                    const QString& columns = {}) const;
  // The column list of the named fields, each checked against the table.
  QString columnList(const QStringList& fields) const;
  // Notes the engine's error of a failed statement (`writing`: one that
  // changes records), and tells the store, which may fail its transaction.
  void setError(bool writing = false);
  // A write inside a transaction that has failed is refused without a
  // message (the end of the transaction tells); its error is noted.
  bool refusedByFailedTransaction();
  // A read that failed part way (a damaged page, a file gone): noted, and
  // shown as "Record Retrieval Error" naming the file.
  void reportReadFailure();
  void resetStatements();
  // Called for every record a batch adds.
  void countBatchInsert();
  static constexpr int kDeferKeysAfter = 2000;

  // A batch into a table that held no record builds its unique key of one text field (the
  // addresses) at the flush as well, once the other keys are deferred: each record is checked
  // against the batch's own values instead, by a hash of the value with the letter case of
  // ASCII and trailing blanks aside, and a hash found is confirmed by the value of the record
  // it names. A value beyond ASCII, whose letter cases the hash does not know, or two values
  // of one hash, build the key at once, and the key decides from there on.
  bool uniqueDeferred() const { return uniqueDeferred_; }
  // The deferred key's field of the record at `fields` (as the record is bound).
  int uniqueField() const { return uniqueField_; }
  // Whether a record of the batch holds the value already.
  bool uniqueTaken(const QByteArray& utf8);
  void noteUnique(const QByteArray& utf8, qint64 position);
  // The error a record refused by the deferred key notes: the engine's for the key.
  void noteUniqueRefusal();
  // Builds the deferred unique key now (a change in place of a record, or a value it cannot hash).
  void endUniqueDeferral();

  // A batch into an empty table that the word index follows builds the index on a thread of
  // its own (WordIndexFeed) from each record it adds, instead of from every record at its end.
  bool feedingWords() const { return words_ != nullptr; }
  // The fields of the records the feed takes, in the index's order.
  size_t wordField(size_t i) const { return wordFields_[i]; }
  void feedWords(qint64 position, WordIndexFeed::Fields fields) {
    words_->add(position, std::move(fields));
  }

  const TableDesc& table_;
  Storage& storage_;
  MessageService& messages_;
  int openCount_ = 0;
  bool readOnly_ = false;
  QString lastError_;
  bool readFailed_ = false;
  bool inBatch_ = false;
  int batchInserts_ = 0;
  int batchNumber_ = 0;  // counts the batches begun
  bool keysDeferred_ = false;
  bool emptyAtBegin_ = false;
  bool uniqueDeferred_ = false;
  int uniqueField_ = -1;
  std::unordered_map<quint64, qint64> uniqueValues_;  // a value's hash: the record that has it
  std::unique_ptr<WordIndexFeed> words_;
  std::array<size_t, std::size(kSearchedFields)> wordFields_{};

 private:
  const KeyDesc* deferrableUnique() const;
  void deferUnique();
  bool isEmpty();
  void startWordFeed();
  // Puts the feed's index in place, or builds it from the records when the batch changed or
  // deleted a record's words meanwhile (or the feed failed).
  bool placeWords(WordIndexFeed& words, QString* errorText);
  bool reportReadErrors_ = true;
  StatementCache statements_{kRecentStatements};
};

}  // namespace bv
