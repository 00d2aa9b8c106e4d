// The engine's calls behind Statement.
#include "data/Statement.h"

#include <sqlite3.h>

#include <QStringEncoder>

#include "data/CachedStatement.h"

namespace bv {

Statement Statement::prepare(sqlite3* db, const QString& sql) {
  sqlite3_stmt* st = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(st);
    return {};
  }
  // The null second argument marks a statement that belongs to no cache, so release() finalizes
  // it.
  return Statement(st, nullptr);
}

Statement::Statement(Statement&& other) noexcept
    : st_(other.st_), cached_(other.cached_), lastResult_(other.lastResult_) {
  // The emptied handle's release() then does nothing, so the use ends only once.
  other.st_ = nullptr;
  other.cached_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The use this handle still holds must end first, or its cached statement would stay marked as
    // in use.
    release();
    st_ = other.st_;
    cached_ = other.cached_;
    lastResult_ = other.lastResult_;
    other.st_ = nullptr;
    other.cached_ = nullptr;
  }
  return *this;
}

void Statement::release() {
  if (!st_) return;
  if (cached_) {
    // The reset ends the read and its lock; the statement stays prepared for the next use.
    sqlite3_reset(st_);
    cached_->inUse = false;
    // The cache let go of this entry while it was in use, so the last user finalizes and deletes
    // it.
    if (cached_->dropped) {
      sqlite3_finalize(st_);
      delete cached_;
    }
  } else {
    sqlite3_finalize(st_);
  }
  st_ = nullptr;
  cached_ = nullptr;
}

void Statement::bindText(int param, const QString& text) {
  if (text.isEmpty()) {  // most fields of most records: no copy to make
    sqlite3_bind_text(st_, param, "", 0, SQLITE_STATIC);
    return;
  }
  // Encoded straight into memory the engine takes over (and frees), rather than encoded and
  // then copied by the engine. A text with a broken surrogate pair goes the longer way, whose
  // stand-in for the broken character is the one every other text of the program gets.
  QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  const qsizetype room = encoder.requiredSpace(text.size());
  if (auto* utf8 = static_cast<char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(room) + 1))) {
    const char* end = encoder.appendToBuffer(utf8, text);
    if (!encoder.hasError()) {
      sqlite3_bind_text(st_, param, utf8, static_cast<int>(end - utf8), sqlite3_free);
      return;
    }
    sqlite3_free(utf8);
  }
  const QByteArray b = text.toUtf8();
  sqlite3_bind_text(st_, param, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

void Statement::bindUtf8(int param, QByteArrayView bytes) {
  // A view whose data pointer is null binds NULL, not an empty text.
  sqlite3_bind_text(st_, param, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void Statement::bindInt(int param, qint64 value) {
  sqlite3_bind_int64(st_, param, value);
}

void Statement::bindNull(int param) {
  sqlite3_bind_null(st_, param);
}

void Statement::bindValue(int param, const QVariant& value) {
  switch (value.typeId()) {
    // A QVariant that was never given a value.
    case QMetaType::UnknownType:
      return bindNull(param);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return bindInt(param, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_bind_double(st_, param, value.toDouble());
      return;
    default:
      if (value.isNull()) return bindNull(param);
      return bindText(param, value.toString());
  }
}

int Statement::parameterIndex(const QString& name) const {
  return sqlite3_bind_parameter_index(st_, name.toUtf8().constData());
}

Statement::Step Statement::step() {
  lastResult_ = sqlite3_step(st_);
  if (lastResult_ == SQLITE_ROW) return Row;
  return lastResult_ == SQLITE_DONE ? Done : Failed;
}

bool Statement::brokeConstraint() const {
  // The low byte is the primary code, whatever extended code is reported: 2067 (a unique key) &
  // 0xff is 19, SQLITE_CONSTRAINT.
  return (lastResult_ & 0xff) == SQLITE_CONSTRAINT;
}

QString Statement::columnText(int column) const {
  // The length first: most fields of most records are empty, and need no text at all. The
  // stored texts are UTF-8, so asking for the length converts nothing.
  const int size = sqlite3_column_bytes(st_, column);
  // NULL and empty text both have size 0 and both come back as a null QString.
  if (size == 0) return QString();
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
  return QString::fromUtf8(text, size);
}

QByteArrayView Statement::columnUtf8(int column) const {
  // The text is fetched before its size, because fetching may convert the value and change its
  // length.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
  return {text, sqlite3_column_bytes(st_, column)};
}

qint64 Statement::columnInt(int column) const {
  return sqlite3_column_int64(st_, column);
}

QVariant Statement::columnValue(int column) const {
  // Only integers stay numbers: a real comes back as its text, and NULL as a null QString.
  if (sqlite3_column_type(st_, column) == SQLITE_INTEGER) return columnInt(column);
  return columnText(column);
}

}  // namespace bv
