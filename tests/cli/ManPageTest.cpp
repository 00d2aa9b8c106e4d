// The manual page made from a --help text: the usage line, the lists with terms
// and descriptions (on the term's line or below it, a term going on over lines),
// the exit statuses, and roff's control characters kept out of the text.
#include <gtest/gtest.h>

#include "cli/ManPage.h"

namespace {

TEST(ManPageTest, HelpTextBecomesSections) {
  bv::ManPageSource source;
  source.program = QStringLiteral("tool");
  source.version = QStringLiteral("1.2.3");
  source.summary = QStringLiteral("does things");
  source.help = QStringLiteral(
      "Usage: tool COMMAND [OPTIONS]\n"
      "\n"
      "Commands:\n"
      "  add URL [--rating N]\n"
      "          [--keyword TEXT]\n"
      "                 adds a location;\n"
      "                 one more line\n"
      "  list [--json]  the locations\n"
      "\n"
      "Values are checked:\n"
      "  URL 255, --keyword 10\n"
      ".dots and \\backslashes stay text.\n"
      "\n"
      "Exit status: 0 done; 2 usage.\n");
  source.sections = {{QStringLiteral("FILES"), {{QStringLiteral("A.db"), QStringLiteral("data")}}}};
  source.seeAlso = {QStringLiteral("other(1)"), QStringLiteral("more(5)")};
  EXPECT_EQ(
      bv::manPage(source).toStdString(),
      ".TH TOOL 1 \"\" \"tool 1.2.3\" \"User Commands\"\n"
      ".SH NAME\ntool \\- does things\n"
      ".SH SYNOPSIS\n.B tool\nCOMMAND [OPTIONS]\n"
      ".SH DESCRIPTION\n"
      "Values are checked:\n.RS\n.nf\nURL 255, \\-\\-keyword 10\n.fi\n.RE\n"
      "\\&.dots and \\ebackslashes stay text.\n"
      ".SH COMMANDS\n"
      ".TP\n.B add URL [\\-\\-rating N] [\\-\\-keyword TEXT]\nadds a location; one more line\n"
      ".TP\n.B list [\\-\\-json]\nthe locations\n"
      ".SH EXIT STATUS\n0 done; 2 usage.\n"
      ".SH FILES\n.TP\n.B A.db\ndata\n"
      ".SH SEE ALSO\n.BR other (1),\n.BR more (5)\n");
}

}  // namespace
