#pragma once
// The word index of the Locations table: every word of a location's
// description, location, site info, keyword, category and comments, folded to
// lower case and without accents, in a full-text table beside the Locations
// table in its file. Triggers keep it in the same transaction as every change
// of those fields; a large batch drops them and builds the index once at its end.
#include <QString>
#include <optional>

struct sqlite3;

namespace bv {

class Storage;
struct SearchWords;
struct TableDesc;

// The fields the index holds, in its columns' order.
inline constexpr const char* kSearchedFields[] = {"Description", "Location", "SiteInfo",
                                                  "Keyword",     "Category", "Comments"};

// Whether the table is the one the index follows.
bool isSearchedTable(const TableDesc& table);

// Makes the index and its triggers where they are missing (an older file's index is built
// from its records, once). False with the error text when that failed.
bool ensureSearchIndex(Storage& storage, QString* errorText);
// Whether the Locations table's file holds the index (a read-only file may not).
bool hasSearchIndex(Storage& storage);
// "data.LocationWords": how SQL names the index table, in every Storage; its MATCH operand is
// searchIndexTable().
QString searchIndexName();
QString searchIndexTable();

// The engine function that tells whether a record's searched fields hold the words of a
// search without the index: BVWORDS(words, Description, Location, SiteInfo, Keyword,
// Category, Comments). Storage adds it to every connection.
inline const char* kWordsFunction = "BVWORDS";
void addWordsFunction(sqlite3* db);

// How to find the records a search finds. Through the index, a word that is the start of
// many different words ("s", or "site" among a million "site123") takes long to gather, and
// one held by most records takes long to read; the words of a search that the index holds
// for fewer records, and the words excluded, find a set of candidates at once (each then
// checked by BVWORDS), while a search that most records pass is found sooner along the order
// itself.
struct SearchPlan {
  // The full-text expression of the candidates: every wanted word or phrase held by few
  // records, without the records holding a word excluded; nullopt: no wanted word is that rare.
  std::optional<QString> candidates;
  qint64 documents = 0;  // the most records the candidates can be
  // Reading the candidates takes more than a few milliseconds (a word excluded is held by
  // many records).
  bool slowCandidates = false;
};
// Looks at the index's list of words (a few reads, whatever the table's size). `quick`: only
// what is known at once (a word's own records, counts made before), for a window that waits.
SearchPlan planSearch(Storage& storage, const SearchWords& words, bool quick = false);
// At most this many candidates are gathered from the index.
inline constexpr qint64 kMostSearchCandidates = 100000;

// Within a batch (one transaction): the triggers go, and the index is built again from every
// record when the batch ends, along with the table's other keys.
bool suspendSearchIndex(Storage& storage, QString* errorText);
bool rebuildSearchIndex(Storage& storage, QString* errorText);
// Makes the triggers again after an index was put in place whole (WordIndexFeed).
bool restoreSearchTriggers(Storage& storage, QString* errorText);
// The index's columns and how it splits words, as its full-text table is declared.
QString searchIndexColumns();

// While a batch builds the index apart from the triggers (WordIndexFeed), a change of a
// searched field or a delete is noted, so that the index is then built from the records.
bool watchSearchedChanges(Storage& storage, QString* errorText);
// Whether such a change was noted (nullopt: it could not be told); the watch ends.
std::optional<bool> endWatchingSearchedChanges(Storage& storage, QString* errorText);

}  // namespace bv
