// brenvolt-manpage PROGRAM BINARY OUTPUT: writes the manual page of brenvolt or
// brenvolt-cli, made from what BINARY --help prints, with the environment and the
// files the programs use. Run by the build; not installed.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <cstdio>

#include "cli/ManPage.h"

namespace {

// Entries shared by both pages: sourceFor() puts this list under ENVIRONMENT for either program,
// so a variable that only one of them reads belongs in a list of its own, as kWindowEnvironment
// is.
const QList<bv::ManEntry> kEnvironment{
    {QStringLiteral("BRENVOLT_HOME"),
     QStringLiteral("The data folder: the table files and POSITION.INI. When unset, "
                    "$XDG_DATA_HOME/brenvolt (~/.local/share/brenvolt).")},
    {QStringLiteral("BRENVOLT_PASSPHRASE"),
     QStringLiteral("The owner passphrase of the data file URLDATA.db. When unset, the build's "
                    "default, which anyone who has the program has.")},
    {QStringLiteral("XDG_DATA_HOME"),
     QStringLiteral("Where the data folder is when BRENVOLT_HOME is unset.")},
    {QStringLiteral("XDG_CONFIG_HOME"),
     QStringLiteral("The folder of the program's INI files, under brenvolt "
                    "(~/.config/brenvolt).")},
    {QStringLiteral("WINEPREFIX"),
     QStringLiteral("The Wine prefix whose registry names the favorites folder (~/.wine when "
                    "unset).")},
};

// Joined to kEnvironment for the window program alone; the page of brenvolt-cli leaves it out.
const QList<bv::ManEntry> kWindowEnvironment{
    {QStringLiteral("BRENVOLT_BACKUP_PROGRAM"),
     QStringLiteral("The backup-and-restore program the frame starts (deja-dup by default).")},
};

// Goes unchanged into both pages. Files that share one description share one entry, their names
// separated by commas.
const QList<bv::ManEntry> kFiles{
    {QStringLiteral("URLDATA.db"),
     QStringLiteral("In the data folder: the locations and the options, encrypted under the "
                    "owner passphrase.")},
    {QStringLiteral("URL_C.db, URL_H.db, URL_Y.db, URL_Q.db"),
     QStringLiteral("In the data folder: the categories, their HTML fragments, the file "
                    "history and the saved queries.")},
    {QStringLiteral("URL_T.db"),
     QStringLiteral("In the data folder: the journal of a change that spans several files.")},
    {QStringLiteral("POSITION.INI"),
     QStringLiteral("In the data folder: the placements of the windows.")},
    {QStringLiteral("BRENVOLT.INI, WIN.INI, CPCSRPTS.INI"),
     QStringLiteral("In $XDG_CONFIG_HOME/brenvolt: the dialogs' last choices and settings, the "
                    "options' fallbacks, the texts of the report wizard's progress window.")},
    {QStringLiteral("/usr/share/brenvolt/help"),
     QStringLiteral("The help texts import.txt and export.txt of the import and export "
                    "dialogs.")},
};

// Pairs the caller's help text, passed on as it is, with the fixed parts of the page.
// BRENVOLT_VERSION has to be a string literal set by the build, since QStringLiteral takes nothing
// else.
bv::ManPageSource sourceFor(const QString& program, const QString& help) {
  bv::ManPageSource s;
  s.program = program;
  s.version = QStringLiteral(BRENVOLT_VERSION);
  s.help = help;
  // The match is exact and every other name takes the else branch: "brenvolt-cli" gets the
  // command-line page, but "./brenvolt-cli" would get the window program's texts.
  if (program == QLatin1String("brenvolt-cli")) {
    s.summary = QStringLiteral(
        "list, edit, import, export, validate and print the Brenvolt 2000 "
        "bookmark database");
    s.intro = QStringLiteral(
        "brenvolt-cli reaches the database of Brenvolt 2000 from the command "
        "line, through the same table files, rules and cascades as the "
        "program, which may run at the same time.");
    s.sections = {{QStringLiteral("ENVIRONMENT"), kEnvironment}, {QStringLiteral("FILES"), kFiles}};
    s.seeAlso = {QStringLiteral("brenvolt(1)")};
  } else {
    s.summary = QStringLiteral("the Brenvolt 2000 bookmark manager");
    // The sum below builds a new list of six entries, five shared and one of the window program,
    // and leaves kEnvironment as it was.
    s.sections = {{QStringLiteral("EXIT STATUS"),
                   {{QStringLiteral("0"), QStringLiteral("The program ran and ended.")},
                    {QStringLiteral("2"), QStringLiteral("A usage error: an unknown argument, "
                                                         "or an option without its value.")}}},
                  {QStringLiteral("ENVIRONMENT"), kEnvironment + kWindowEnvironment},
                  {QStringLiteral("FILES"), kFiles}};
    s.seeAlso = {QStringLiteral("brenvolt-cli(1)")};
  }
  return s;
}

}  // namespace

// Exits with 2 for a wrong number of arguments and with 1 when BINARY or the writing fails, so a
// build step can stop on either.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  // Four, because args[0] is this tool's own name; PROGRAM, BINARY and OUTPUT are args[1] to
  // args[3].
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: brenvolt-manpage PROGRAM BINARY OUTPUT\n");
    return 2;
  }
  QProcess p;
  // No shell is involved, so a path with spaces stays whole.
  p.start(args[2], {QStringLiteral("--help")});
  // The wait comes first: it is false when BINARY could not start or still runs after 60 seconds.
  // The exit code means something only after a normal exit, so that is tested before it.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "brenvolt-manpage: %s --help failed\n", qPrintable(args[2]));
    return 1;
  }
  // QSaveFile writes to a temporary file and replaces OUTPUT only in commit(), so a failed run
  // leaves an earlier page intact.
  QSaveFile out(args[3]);
  // The order matters: each step runs only if the one before it succeeded, and commit() also
  // reports a write error met earlier.
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(
          bv::manPage(sourceFor(args[1], QString::fromUtf8(p.readAllStandardOutput()))).toUtf8()) <
          0 ||
      !out.commit()) {
    std::fprintf(stderr, "brenvolt-manpage: cannot write %s\n", qPrintable(args[3]));
    return 1;
  }
  return 0;
}
