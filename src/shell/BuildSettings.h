#pragma once
#include <QString>

namespace bv {

class IniFile;

// Settings of the build; each can be changed when configuring, e.g.
// cmake -DCMAKE_CXX_FLAGS='-DBRENVOLT_HOME_PAGE=\"https://example.org/\"'.
#ifndef BRENVOLT_HOME_PAGE
#define BRENVOLT_HOME_PAGE "https://www.brenvolt.example/"
#endif
#ifndef BRENVOLT_SUPPORT_EMAIL
#define BRENVOLT_SUPPORT_EMAIL "mailto:support@brenvolt.example"
#endif
#ifndef BRENVOLT_BACKUP_PROGRAM
#define BRENVOLT_BACKUP_PROGRAM "deja-dup"
#endif

inline const QString kHomePage = QStringLiteral(BRENVOLT_HOME_PAGE);
inline const QString kSupportEmail = QStringLiteral(BRENVOLT_SUPPORT_EMAIL);
inline const QString kVersionText = QStringLiteral("2.0");
inline constexpr int kBuildNumber = 4;
inline constexpr int kBuildDay = 72552;  // 19 August 1999

// The backup-and-restore program: $BRENVOLT_BACKUP_PROGRAM, else the entry
// "BackupProgram" of the "Settings" section of BRENVOLT.INI, else the build's
// default (deja-dup). It is a program name or path, started without arguments.
QString backupProgram(const IniFile& brenvoltIni);

}  // namespace bv
