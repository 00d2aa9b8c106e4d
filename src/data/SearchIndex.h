#pragma once
// The word index of the Locations table: every word of a location's
// description, location, site info, keyword, category and comments, folded to
// lower case and without accents, in a full-text table beside the Locations
// table in its file. Triggers keep it in the same transaction as every change
// of those fields; a large batch drops them and builds the index once at its end.
#include <QString>

namespace bv {

class Storage;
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

// Within a batch (one transaction): the triggers go, and the index is built again from every
// record when the batch ends, along with the table's other keys.
bool suspendSearchIndex(Storage& storage, QString* errorText);
bool rebuildSearchIndex(Storage& storage, QString* errorText);

}  // namespace bv
