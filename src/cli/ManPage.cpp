// The --help text turned into roff: the usage line as the synopsis, each list
// of the help as a section of tagged paragraphs, the prose as the description.
#include "cli/ManPage.h"

#include <QRegularExpression>

namespace bv {
namespace {

// Text as roff reads it: backslashes and dashes escaped, a line that would
// start with a control character guarded.
QString escaped(const QString& text) {
  // Backslashes go first; done after the dashes, the replacement would also escape the backslashes
  // just added. "--order" becomes "\-\-order". The guard \& has no width and is put only at the
  // start of the text, so the callers in this file pass a help text line by line or joined into
  // one line.
  QString s = text;
  s.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
  s.replace(QLatin1Char('-'), QStringLiteral("\\-"));
  if (s.startsWith(QLatin1Char('.')) || s.startsWith(QLatin1Char('\'')))
    s.prepend(QStringLiteral("\\&"));
  return s;
}

// Counts spaces only; a tab ends the indent.
int indentOf(const QString& line) {
  int i = 0;
  while (i < line.size() && line.at(i) == QLatin1Char(' ')) ++i;
  return i;
}

// Splits the help at blank lines. Several blank lines in a row make one break, and an empty group
// left at the end is removed, so each paragraph returned has at least one line and front() may be
// called on it. An empty help gives an empty list.
QList<QStringList> paragraphs(const QString& help) {
  QList<QStringList> list{{}};
  for (const QString& line : help.split(QLatin1Char('\n'))) {
    if (line.trimmed().isEmpty()) {
      if (!list.back().isEmpty()) list << QStringList();
      continue;
    }
    list.back() << line;
  }
  if (list.back().isEmpty()) list.removeLast();
  return list;
}

// The heading has to stand at the margin and end in a colon, and one line below it indented by
// less than two spaces makes the whole paragraph prose.
bool isList(const QStringList& p) {
  if (p.size() < 2 || !p.front().endsWith(QLatin1Char(':')) || indentOf(p.front()) > 0)
    return false;
  for (int i = 1; i < p.size(); ++i)
    if (indentOf(p[i]) < 2) return false;
  return true;
}

// Prose: the lines filled together; a run of indented lines kept as it is, set in.
QString prose(const QStringList& lines) {
  // `kept` remembers whether a .RS/.nf block is open, so the requests are written only where the
  // indentation starts or ends, not for each line.
  QString s;
  bool kept = false;
  for (const QString& line : lines) {
    const bool indented = indentOf(line) > 0;
    if (indented != kept)
      s += indented ? QStringLiteral(".RS\n.nf\n") : QStringLiteral(".fi\n.RE\n");
    kept = indented;
    s += escaped(indented ? line.mid(2) : line.trimmed()) + u'\n';
  }
  // A paragraph that ends indented would otherwise leave filling off for all that follows.
  if (kept) s += QStringLiteral(".fi\n.RE\n");
  return s;
}

// A list: terms at the third column, their descriptions from the column where
// the first description on a term's line starts (25 when none does).
QString listEntries(const QStringList& lines) {
  // The gap is two or more spaces between two other characters, so single spaces inside a term do
  // not count. In "  --order N    Sort" it ends at index 15, which becomes the column.
  static const QRegularExpression gap(QStringLiteral("\\S( {2,})\\S"));
  int column = 25;
  for (const QString& line : lines) {
    const auto m = gap.match(line, indentOf(line));
    if (m.hasMatch() && indentOf(line) == 2) {
      column = static_cast<int>(m.capturedEnd(1));
      break;
    }
  }
  QString s;
  QString term, text;
  // Writes the entry gathered so far. Nothing is written while there is no term, as on the first
  // call, so it can run before every new term and once more at the end.
  auto flush = [&] {
    if (term.isEmpty()) return;
    s += QStringLiteral(".TP\n.B ") + escaped(term) + u'\n' +
         (text.isEmpty() ? QString() : escaped(text) + u'\n');
    term.clear();
    text.clear();
  };
  for (const QString& line : lines) {
    const int indent = indentOf(line);
    // A line that starts at the column or beyond it holds description only and continues the
    // current entry.
    if (indent >= column) {
      text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + line.trimmed();
      continue;
    }
    QString part = line.trimmed();
    QString rest;
    const auto m = gap.match(line, indent);
    // A gap that ends before the column belongs to the term, and the line is then taken whole as a
    // term.
    if (m.hasMatch() && m.capturedEnd(1) >= column) {
      part = line.mid(indent, m.capturedStart(1) - indent);
      rest = line.mid(m.capturedEnd(1)).trimmed();
    }
    if (indent == 2) {
      flush();
      term = part;
    } else {
      term += u' ' + part;  // the term goes on, further indented
    }
    if (!rest.isEmpty()) text = rest;
  }
  flush();
  return s;
}

}  // namespace

QString manPage(const ManPageSource& source) {
  // The arguments of .TH are the title, the section, the date (left empty), the source and the
  // manual's name.
  QString s =
      QStringLiteral(".TH %1 1 \"\" \"%2 %3\" \"User Commands\"\n")
          .arg(escaped(source.program.toUpper()), escaped(source.program), escaped(source.version));
  s +=
      QStringLiteral(".SH NAME\n%1 \\- %2\n").arg(escaped(source.program), escaped(source.summary));
  // Gathered apart from the synopsis, which goes straight into the page, so that the sections come
  // out in a fixed order wherever their paragraphs stand in the help.
  QString description, lists, exitStatus;
  const QString usage = QStringLiteral("Usage: ") + source.program;
  for (const QStringList& p : paragraphs(source.help)) {
    if (p.front().startsWith(usage)) {
      s += QStringLiteral(".SH SYNOPSIS\n.B %1\n%2\n")
               .arg(escaped(source.program), escaped(p.join(u' ').mid(usage.size()).simplified()));
    } else if (isList(p)) {
      lists += QStringLiteral(".SH ") + escaped(p.front().chopped(1).toUpper()) + u'\n' +
               listEntries(p.mid(1));
    } else if (p.front().startsWith(QLatin1String("Exit status:"))) {
      QStringList lines = p;
      // Drops the 12 characters of "Exit status:". A paragraph with only that on its first line
      // and an indented list below has already been taken by isList.
      lines.front() = lines.front().mid(12).trimmed();
      exitStatus = QStringLiteral(".SH EXIT STATUS\n") + prose(lines);
    } else {
      description += (description.isEmpty() ? QString() : QStringLiteral(".PP\n")) + prose(p);
    }
  }
  // The .PP is added only when a description follows, as it separates paragraphs.
  if (!source.intro.isEmpty())
    description.prepend(escaped(source.intro) + u'\n' +
                        (description.isEmpty() ? QString() : QStringLiteral(".PP\n")));
  s += QStringLiteral(".SH DESCRIPTION\n") + description + lists + exitStatus;
  for (const ManSection& section : source.sections) {
    s += QStringLiteral(".SH ") + escaped(section.title) + u'\n';
    for (const ManEntry& e : section.entries)
      s += QStringLiteral(".TP\n.B ") + escaped(e.term) + u'\n' + escaped(e.text) + u'\n';
  }
  if (!source.seeAlso.isEmpty()) {
    s += QStringLiteral(".SH SEE ALSO\n");
    for (int i = 0; i < source.seeAlso.size(); ++i) {
      // Splits "brenvolt-cli(1)" into the name and the digit, so that .BR sets the name in bold
      // and "(1)" in roman. The comma joins the roman part, and the last entry gets none.
      static const QRegularExpression ref(QStringLiteral("^(.*)\\((\\d)\\)$"));
      const auto m = ref.match(source.seeAlso[i]);
      const QString comma = i + 1 < source.seeAlso.size() ? QStringLiteral(",") : QString();
      s += m.hasMatch()
               ? QStringLiteral(".BR %1 (%2)%3\n").arg(escaped(m.captured(1)), m.captured(2), comma)
               : escaped(source.seeAlso[i]) + u'\n';
    }
  }
  return s;
}

}  // namespace bv
