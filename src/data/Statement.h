// A prepared statement of the store as the file managers see it: bind, step
// and read columns, without the engine's header.
#pragma once
#include <QByteArrayView>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace bv {

struct CachedStatement;

// One use of a prepared statement, from its binds to the end of its rows.
// When the use ends the statement is reset and given back to its cache; one
// prepared for this use alone (its cached copy was in use) is finalized.
class Statement {
 public:
  enum Step { Row, Done, Failed };

  Statement() = default;
  // A statement prepared for one use, finalized when that use ends; an empty
  // handle when the text does not prepare (the connection holds the error).
  static Statement prepare(sqlite3* db, const QString& sql);
  ~Statement() { release(); }
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return st_ != nullptr; }

  void bindText(int param, const QString& text);
  // Bytes bound as a text as they are (already UTF-8).
  void bindUtf8(int param, QByteArrayView bytes);
  void bindInt(int param, qint64 value);
  void bindNull(int param);
  // Texts as texts, whole numbers and booleans as integers, a null as NULL.
  void bindValue(int param, const QVariant& value);
  // The number of a named parameter (":f1"); 0 when the statement has none of that name.
  int parameterIndex(const QString& name) const;

  Step step();
  // Whether the last step failed on a constraint (a unique key already held).
  bool brokeConstraint() const;
  QString columnText(int column) const;
  // The column's text as the stored UTF-8 bytes, valid until the next step.
  QByteArrayView columnUtf8(int column) const;
  qint64 columnInt(int column) const;
  // A whole number as a number, anything else as its text.
  QVariant columnValue(int column) const;
  // The engine's code of the last step (EngineResult.h tells what it means).
  int resultCode() const { return lastResult_; }

  // Ends this use before the handle goes out of scope.
  void release();

 private:
  friend class StatementCache;
  Statement(sqlite3_stmt* st, CachedStatement* cached) : st_(st), cached_(cached) {}

  sqlite3_stmt* st_ = nullptr;
  CachedStatement* cached_ = nullptr;  // null: prepared for this use alone
  int lastResult_ = 0;
};

}  // namespace bv
