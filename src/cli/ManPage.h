#pragma once
// A manual page (roff, section 1) made from a program's --help text, so that the
// page names every command and option the program itself lists.
#include <QList>
#include <QString>
#include <QStringList>

namespace bv {

// An entry of a section: a term ("BRENVOLT_HOME") and what it is.
struct ManEntry {
  QString term;
  QString text;
};

struct ManSection {
  QString title;  // "ENVIRONMENT"
  QList<ManEntry> entries;
};

struct ManPageSource {
  QString program;  // "brenvolt-cli"
  QString version;  // "2.0.0"
  QString summary;  // the NAME line's text after the dash
  QString intro;    // the description's first paragraph, when the help has none
  // The --help text: a "Usage: PROGRAM ..." line, then paragraphs parted by blank lines.
  // A paragraph whose first line ends in ':' and whose other lines are indented is a
  // list ("Commands:", "Options:"): a term at the third column, its description in
  // a column further right, on its line or the lines after. "Exit status: ..."
  // becomes the EXIT STATUS section; the other paragraphs, the DESCRIPTION.
  QString help;
  QList<ManSection> sections;  // after EXIT STATUS: ENVIRONMENT, FILES, ...
  QStringList seeAlso;         // "brenvolt-cli(1)"
};

QString manPage(const ManPageSource& source);

}  // namespace bv
