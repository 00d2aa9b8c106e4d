#pragma once
// Whether a table file was closed cleanly, and the engine's check of a file.
//
// While a program has a table file open for writing it keeps an open mark
// beside it: a small hidden file (".URL_C.db.open-…") that it holds locked
// and removes when it closes the file. Several programs may have the same file
// open, each with its own mark. A mark that nobody holds locked any more was
// left by a program that ended without closing the file (killed, crashed, the
// machine went down): the next program to open the file checks it first.
#include <QString>

struct sqlite3;

namespace bv {

// The engine's quick check of an attached file: empty when the file is sound,
// else the first thing wrong with it.
QString quickCheck(sqlite3* db, const QString& schema);

// Whether a program that had the file open ended without closing it.
bool closedUncleanly(const QString& path);

// Whether another program (or another store of this one) holds the file open for writing.
bool heldOpenByAnotherProgram(const QString& path);

// Checks an attached file when its last close was not clean (or always, when
// `always`); a sound file forgets the marks of the ended programs, a damaged
// one keeps them, so every open checks it again. Returns "the file is
// damaged: …" for a damaged file, else nothing.
QString checkAfterUncleanClose(sqlite3* db, const QString& schema, const QString& path,
                               bool always = false);

// "the file is damaged: " and what is wrong with it: the error text of a damaged file.
QString damagedFileText(const QString& problem);

// This program has the file open for writing, once more or once less; the
// mark is made by the first hold and removed by the last release (and by a
// normal end of the program for any still held).
void holdOpenMark(const QString& path);
void releaseOpenMark(const QString& path);
// Whether another program has the file open for writing now (it holds a mark of it).
bool heldByAnotherProgram(const QString& path);

}  // namespace bv
