#pragma once
#include <QString>

namespace bv {

// The working folder holds the table files and POSITION.INI:
// $BRENVOLT_HOME, else $XDG_DATA_HOME/brenvolt (~/.local/share/brenvolt).
QString workingFolder();
// The user's INI files BRENVOLT.INI and WIN.INI: $XDG_CONFIG_HOME/brenvolt.
QString configFolder();
// Creates the working folder (0700) when missing and makes it the current folder, so
// the relative file names (".\POSITION.INI", "URL_C", ...) resolve in it.
bool enterWorkingFolder(QString* error = nullptr);

// The owner passphrase of the data file: $BRENVOLT_PASSPHRASE, else the build's default.
QString ownerPassphrase();

}  // namespace bv
