#pragma once
// A consistent copy of every table file: the files are attached to the store's
// connection, one read transaction is begun over all of them (so no writer can
// commit in any of them meanwhile), and each is copied with the engine's online
// backup inside that transaction. The copies are what the files held at one
// moment, across files as well; the data file's copy stays encrypted under the
// owner passphrase.
#include <QString>
#include <QStringList>
#include <vector>

#include "data/TableDesc.h"

namespace bv {

struct StorageOptions;

// The tables whose files a copy takes, one for each file: Locations (the data file,
// with Configuration), Categories, CatHTML, History and the saved queries.
const std::vector<const TableDesc*>& tablesOfEachFile();
// The file names (with extension) of the table files, in the order above.
QStringList tableFileNames();

// Copies each table file of the folder that exists into `toFolder` (which must exist) under
// its own name, through a connection of its own (the files attached for reading only); the
// names copied go to `copied`. False, with the reason, when a file cannot be read or a copy
// cannot be written (then the copies made are removed).
bool snapshotTableFiles(const StorageOptions& from, const QString& toFolder, QStringList* copied,
                        QString* errorText);

// Whether each table file in `folder` opens with the passphrase and passes the engine's quick
// check; false with the file and its problem.
bool checkTableFiles(const QString& folder, const QString& passphrase, QString* errorText);

}  // namespace bv
