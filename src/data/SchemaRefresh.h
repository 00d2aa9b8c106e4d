#pragma once
// Brings the connection's picture of a table file's schema up to date.
namespace bv {

class Storage;
struct TableDesc;

// Another program may have created the table since its file was attached:
// the engine's cached schema of that file would still lack it, and an open
// would try to create it a second time. One read of the file's schema makes
// the engine load the schema afresh when it changed. Does nothing when the
// file is not attached yet (it is then read afresh when attached).
void refreshSchema(Storage& storage, const TableDesc& table);

}  // namespace bv
