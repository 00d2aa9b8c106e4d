// Every command of brenvolt-cli with its words, options, usage lines and function.
#include "app/CliCommands.h"

#include "cli/CommandLine.h"
#include "cli/Completion.h"
#include "cli/commands/Commands.h"
#include "data/Records.h"

namespace bv {

// Tells from the words alone whether they name the command that paints pages, without running
// anything: the arguments are parsed against the full table, the row they name is looked up, and
// its function is compared with printReport. For example "print a.pdf --report rating" leads to
// the "print" row and gives true, while "list --json" leads to the row of listLocations and gives
// false. Arguments that name no command give false as well. Only the chosen row counts here: any
// mistake the parse may have noted in the options or operands is not looked at.
bool cliNeedsPainting(const QByteArrayList& arguments) {
  // The whole table goes into the parse, not just the "print" row, because a command's name may be
  // two words ("query list", "category add") and a word such as "print" may also stand as an
  // operand or an option's value. In "search print" it is one of the words searched for, so
  // looking for "print" anywhere among the arguments would give the wrong answer.
  const CommandLine line = parseCommandLine(arguments, cliCommands());
  // Both calls get the same list object, since cliCommands() returns a reference to its one static
  // table. That matters for the pointer held here: a table returned by value would be gone at the
  // end of this statement, and a pointer to one of its rows with it.
  const CommandDef* command = commandOf(line, cliCommands());
  // The null test has to come first, as there is no row to read when no command was named.
  // Comparing the function and not the name keeps the answer right if the command's words are
  // changed in the table. It also means that a further command that paints is not noticed by
  // itself: one with a function of its own has to be added to this comparison, while a second row
  // that runs printReport is covered already.
  return command && command->run == &printReport;
}

// Hands out the table that says what the command line accepts, one row per command. The members of
// a row are given by position: the command's words, a one-line usage, the longer help text, the
// record table its fields belong to (null for "check" and "completion", which name no fields), the
// operands, the options, whether it takes --json, and the function. Members left off the end keep
// their defaults, so one that is needed further on forces those before it to be written out:
// "search" has 0 and {} only to reach its last true.
const QList<CommandDef>& cliCommands() {
  using O = QList<OptionDef>;
  // Filled once, on the first call, and kept until the program ends; the language makes that first
  // call safe from several threads. Nothing called while it is being filled, such as
  // completionShells(), may call cliCommands() in turn, as entering a static's initialization
  // again is undefined. An option is its name, the field it fills if one is named, whether it
  // stands without a value, and the values it may take. So --favorites is marked true, and the
  // FOLDER after it is the row's operand, which the 1 after the function lets the user leave out.
  // Both usage texts are written by hand and must change along with the options.
  static const QList<CommandDef> commands{
      {QStringLiteral("list"),
       QStringLiteral(
           "list [--order KEY] [--category NAME] [--query EXPR] [--json [--show-passwords]]"),
       QStringLiteral(
           "  list [--order KEY] [--category NAME] [--query EXPR] [--json [--show-passwords]]\n"
           "                         the locations in a key order: Description (default), "
           "Location,\n"
           "                         Category, CategoryLocation, Rating or Keyword;\n"
           "                         with --query only those the expression selects\n"
           "                         (docs/query.md), e.g. \"Rating >= 8 AND Location\n"
           "                         CONTAINS 'news'\" or \"CAT:Description CONTAINS 'news'\";\n"
           "                         --query @NAME runs the saved query NAME (query list);\n"
           "                         --json leaves the passwords out unless --show-passwords\n"),
       &LocationRecord::table,
       {},
       O{{QStringLiteral("order"),
          {},
          false,
          {QStringLiteral("Description"), QStringLiteral("Location"), QStringLiteral("Category"),
           QStringLiteral("CategoryLocation"), QStringLiteral("Rating"),
           QStringLiteral("Keyword")}},
         {QStringLiteral("category"), QStringLiteral("Category")},
         {QStringLiteral("query")},
         {QStringLiteral("show-passwords"), {}, true}},
       true,
       &listLocations},
      {QStringLiteral("search"),
       QStringLiteral("search WORDS [--json [--show-passwords]]"),
       QStringLiteral(
           "  search WORDS [--json [--show-passwords]]\n"
           "                         the locations whose description, location, site info,\n"
           "                         keyword, category or comments hold every word (as the\n"
           "                         start of a word, without regard to case or accents), as\n"
           "                         the browser's search field finds them: \"two words\" in\n"
           "                         quotes one after the other, -WORD not at all\n"),
       &LocationRecord::table,
       {},
       O{{QStringLiteral("show-passwords"), {}, true}},
       true,
       &searchLocations,
       0,
       {},
       true},
      {QStringLiteral("categories"),
       QStringLiteral("categories [--json]"),
       QStringLiteral("  categories [--json]    the categories\n"),
       &CategoryRecord::table,
       {},
       {},
       true,
       &listCategories},
      {QStringLiteral("fragments"),
       QStringLiteral("fragments [--json]"),
       QStringLiteral("  fragments [--json]     the HTML fragments of the categories\n"),
       &CatHTMLRecord::table,
       {},
       {},
       true,
       &listFragments},
      {QStringLiteral("category add"),
       QStringLiteral("category add NAME [--description TEXT]"),
       QStringLiteral("  category add NAME [--description TEXT]\n"),
       &CategoryRecord::table,
       {QStringLiteral("Category")},
       O{{QStringLiteral("description"), QStringLiteral("Description")}},
       false,
       &addCategory},
      {QStringLiteral("category rename"),
       QStringLiteral("category rename OLD NEW"),
       QStringLiteral("  category rename OLD NEW\n"),
       &CategoryRecord::table,
       {QStringLiteral("Category"), QStringLiteral("Category")},
       {},
       false,
       &renameCategory},
      {QStringLiteral("category delete"),
       QStringLiteral("category delete NAME"),
       QStringLiteral("  category delete NAME   (deletes its locations and fragments too)\n"),
       &CategoryRecord::table,
       {QStringLiteral("Category")},
       {},
       false,
       &deleteCategory},
      {QStringLiteral("add"),
       QStringLiteral("add URL --category NAME [--description TEXT] [--rating N] [--keyword TEXT] "
                      "[--comments TEXT] [--site-info TEXT] [--user-name TEXT] [--password "
                      "TEXT] [--custom1 TEXT] [--custom2 TEXT] [--custom3 TEXT]"),
       QStringLiteral(
           "  add URL --category NAME [--description TEXT] [--rating N] [--keyword TEXT]\n"
           "          [--comments TEXT] [--site-info TEXT] [--user-name TEXT] [--password "
           "TEXT]\n"
           "          [--custom1 TEXT] [--custom2 TEXT] [--custom3 TEXT]\n"
           "                         --password - reads the password from the first line of\n"
           "                         standard input, so it does not show in the process list\n"),
       &LocationRecord::table,
       {QStringLiteral("Location")},
       O{{QStringLiteral("category"), QStringLiteral("Category")},
         {QStringLiteral("description"), QStringLiteral("Description")},
         {QStringLiteral("rating")},
         {QStringLiteral("keyword"), QStringLiteral("Keyword")},
         {QStringLiteral("comments"), QStringLiteral("Comments")},
         {QStringLiteral("site-info"), QStringLiteral("SiteInfo")},
         {QStringLiteral("user-name"), QStringLiteral("UserName")},
         {QStringLiteral("password"), QStringLiteral("Password")},
         {QStringLiteral("custom1"), QStringLiteral("Custom1")},
         {QStringLiteral("custom2"), QStringLiteral("Custom2")},
         {QStringLiteral("custom3"), QStringLiteral("Custom3")}},
       false,
       &addLocation},
      {QStringLiteral("delete"),
       QStringLiteral("delete URL"),
       QStringLiteral("  delete URL             deletes the location with that address\n"),
       &LocationRecord::table,
       {QStringLiteral("Location")},
       {},
       false,
       &deleteLocation},
      {QStringLiteral("import"),
       QStringLiteral(
           "import FILE [--type html|csv|text|jsonl] [--category NAME] [--folder-path] | "
           "import --favorites [FOLDER] | import --firefox|--chromium [PROFILE]"),
       QStringLiteral(
           "  import FILE [--type html|csv|text|jsonl] [--category NAME]\n"
           "                         adds the locations of a bookmark (HTML) file, a "
           "comma-delimited\n"
           "                         file or any text; the type follows the extension "
           "(.htm/.html,\n"
           "                         .csv, .jsonl, else text); without --category each location is "
           "filed\n"
           "                         under its folder (\"New\" when it has none), with it under "
           "that\n"
           "                         existing category; --folder-path files a bookmark under\n"
           "                         its folder path (\"Company: Country Specific\") instead of\n"
           "                         its innermost folder\n"
           "  import --favorites [FOLDER]\n"
           "                         adds the Internet shortcuts (.url) of the favorites folder\n"
           "                         (by default the one the Wine prefix's registry names,\n"
           "                         $WINEPREFIX or ~/.wine, else ~/Favorites), each filed\n"
           "                         under its folders\n"
           "  import --firefox|--chromium [PROFILE]\n"
           "                         adds the bookmarks of a Firefox, or a Chromium or Google\n"
           "                         Chrome profile (its name or folder; needed when there are\n"
           "                         several), each filed under its folders\n"),
       &LocationRecord::table,
       {QStringLiteral("OriginalFilename")},
       O{{QStringLiteral("type"),
          {},
          false,
          {QStringLiteral("html"), QStringLiteral("csv"), QStringLiteral("text"),
           QStringLiteral("jsonl")}},
         {QStringLiteral("category"), QStringLiteral("Category")},
         {QStringLiteral("folder-path"), {}, true},
         {QStringLiteral("favorites"), {}, true},
         {QStringLiteral("firefox"), {}, true},
         {QStringLiteral("chromium"), {}, true}},
       false,
       &importDocument,
       1},
      {QStringLiteral("export"),
       QStringLiteral("export FILE --type table|simple|frame|ascii|csv|jsonl [--category NAME] "
                      "[--order location|description] [--site-info] [--rating] "
                      "[--show-passwords]"),
       QStringLiteral(
           "  export FILE --type table|simple|frame|ascii|csv|jsonl [--category NAME]\n"
           "         [--order location|description] [--site-info] [--rating] [--show-passwords]\n"
           "                         writes the locations as an HTML site list or as text (all\n"
           "                         categories, or the one named, compared without case); the\n"
           "                         frame type writes FILE as the frame set and its pages beside\n"
           "                         it; jsonl writes every field of each location (the names\n"
           "                         of list --json; the passwords only with --show-passwords)\n"
           "                         and the categories and fragments; import FILE.jsonl (or\n"
           "                         --type jsonl) reads it back, every field kept; prints the\n"
           "                         number of locations written\n"),
       &HistoryRecord::table,
       {QStringLiteral("FieldContents")},
       O{{QStringLiteral("type"),
          {},
          false,
          {QStringLiteral("table"), QStringLiteral("simple"), QStringLiteral("frame"),
           QStringLiteral("ascii"), QStringLiteral("csv"), QStringLiteral("jsonl")}},
         {QStringLiteral("category")},
         {QStringLiteral("order"),
          {},
          false,
          {QStringLiteral("location"), QStringLiteral("description")}},
         {QStringLiteral("site-info"), {}, true},
         {QStringLiteral("rating"), {}, true},
         {QStringLiteral("show-passwords"), {}, true}},
       false,
       &exportLocations},
      {QStringLiteral("fragment add"),
       QStringLiteral("fragment add CATEGORY --type TYPE --html TEXT"),
       QStringLiteral("  fragment add CATEGORY --type TYPE --html TEXT\n"
                      "                         adds a category's HTML fragment; TYPE is one of\n"
                      "                         \"Replace Title\", \"Before Category\", \"Before "
                      "Category Title\",\n"
                      "                         \"After Category Title\", \"After Category\"\n"),
       &CatHTMLRecord::table,
       {QStringLiteral("Category")},
       O{{QStringLiteral("type"), QStringLiteral("TypeOfHTML")},
         {QStringLiteral("html"), QStringLiteral("HTMLtoAdd")}},
       false,
       &addFragment},
      {QStringLiteral("fragment delete"),
       QStringLiteral("fragment delete CATEGORY --type TYPE"),
       QStringLiteral("  fragment delete CATEGORY --type TYPE\n"),
       &CatHTMLRecord::table,
       {QStringLiteral("Category")},
       O{{QStringLiteral("type"), QStringLiteral("TypeOfHTML")}},
       false,
       &deleteFragment},
      {QStringLiteral("query list"),
       QStringLiteral("query list [--json]"),
       QStringLiteral("  query list [--json]    the saved queries of the query dialog: name and "
                      "expression\n"),
       &SavedQueryRecord::table,
       {},
       {},
       true,
       &listSavedQueries},
      {QStringLiteral("query save"),
       QStringLiteral("query save NAME EXPR"),
       QStringLiteral("  query save NAME EXPR   saves the expression (it must compile) under the "
                      "name,\n"
                      "                         over the one saved under it before\n"),
       &SavedQueryRecord::table,
       {QStringLiteral("Description"), QStringLiteral("Expression")},
       {},
       false,
       &saveQuery},
      {QStringLiteral("query delete"),
       QStringLiteral("query delete NAME"),
       QStringLiteral("  query delete NAME\n"),
       &SavedQueryRecord::table,
       {QStringLiteral("Description")},
       {},
       false,
       &deleteSavedQuery},
      {QStringLiteral("passphrase show"),
       QStringLiteral("passphrase show"),
       QStringLiteral(
           "  passphrase show        prints the data file's passphrase (and, on standard "
           "error,\n"
           "                         where it was found), for moving the data folder\n"),
       &LocationRecord::table,
       {},
       {},
       false,
       &showPassphrase},
      {QStringLiteral("passphrase set"),
       QStringLiteral("passphrase set [--generate]"),
       QStringLiteral("  passphrase set [--generate]\n"
                      "                         re-keys the data file under the passphrase on "
                      "standard\n"
                      "                         input, or under a random one (--generate); the "
                      "keyring\n"
                      "                         keeps it\n"),
       &LocationRecord::table,
       {},
       O{{QStringLiteral("generate"), {}, true}},
       false,
       &setPassphrase},
      {QStringLiteral("check"),
       QStringLiteral("check"),
       QStringLiteral("  check                  checks every table file for damage: one line per "
                      "file\n"
                      "                         (ok, damaged, not checked, no file), each damaged "
                      "file\n"
                      "                         also named on standard error\n"),
       nullptr,
       {},
       {},
       false,
       &checkTableFiles},
      {QStringLiteral("validate"),
       QStringLiteral("validate [--query EXPR | --favorites [FOLDER]] [--concurrency N] "
                      "[--per-host N] [--timeout S] [--no-soft404] [--changed-only] [--json]"),
       QStringLiteral(
           "  validate [--query EXPR] [--concurrency N] [--per-host N] [--timeout S]\n"
           "           [--no-soft404] [--changed-only] [--json]\n"
           "                         tests every http and https location (or those of them\n"
           "                         the query selects; @NAME a saved one) and records the\n"
           "                         result: one line per location (verdict, HTTP status,\n"
           "                         address, moved-to, reason), a summary with the count\n"
           "                         of each reason, and the locations that passed before\n"
           "                         and fail now and those that failed before and pass\n"
           "                         now (--changed-only: only those); --no-soft404 asks\n"
           "                         no sibling address of a page; exit status 3 when\n"
           "                         any link failed\n"
           "  validate --favorites [FOLDER] [--concurrency N] [--per-host N] [--timeout S]\n"
           "                         tests every file of the favorites folder (found as by\n"
           "                         import --favorites) and records nothing: one line per\n"
           "                         shortcut that failed (its path and address) and a\n"
           "                         summary; exit status 3 when any failed\n"),
       &LocationRecord::table,
       {QStringLiteral("OriginalFilename")},
       O{{QStringLiteral("query")},
         {QStringLiteral("concurrency")},
         {QStringLiteral("per-host")},
         {QStringLiteral("timeout")},
         {QStringLiteral("no-soft404"), {}, true},
         {QStringLiteral("changed-only"), {}, true},
         {QStringLiteral("favorites"), {}, true}},
       true,
       &validateLocations,
       1},
      {QStringLiteral("print"),
       QStringLiteral("print FILE.pdf (--report NAME | --fields LIST [--order NAME] [--query "
                      "EXPR])"),
       QStringLiteral(
           "  print FILE.pdf --report location|description|category|rating|keyword|categories\n"
           "  print FILE.pdf --fields LIST [--order NAME] [--query EXPR]\n"
           "                         writes a report as a PDF file, the same pages as the\n"
           "                         program's preview: a fixed report, or the chosen fields\n"
           "                         (LIST: e.g. \"Location,Description,Rating\") in one of the\n"
           "                         orders \"Site Location\" (default), \"Site Description\",\n"
           "                         \"Category\", \"Category then Location\", \"Rating\",\n"
           "                         \"Keyword\", of the locations the query selects (all\n"
           "                         without one); prints the number of pages written; an\n"
           "                         existing file is replaced only by a complete one\n"),
       &HistoryRecord::table,
       {QStringLiteral("FieldContents")},
       O{{QStringLiteral("report"),
          {},
          false,
          {QStringLiteral("location"), QStringLiteral("description"), QStringLiteral("category"),
           QStringLiteral("rating"), QStringLiteral("keyword"), QStringLiteral("categories")}},
         {QStringLiteral("fields")},
         {QStringLiteral("order")},
         {QStringLiteral("query")}},
       false,
       &printReport},
      {QStringLiteral("clip"),
       QStringLiteral("clip"),
       QStringLiteral("  clip                   files the locations in standard input as the "
                      "clipboard\n"
                      "                         monitor files a copied text: one line "
                      "\"Added n:  address\"\n"
                      "                         for each location added\n"),
       &LocationRecord::table,
       {},
       {},
       false,
       &clipLocations},
      {QStringLiteral("capture"),
       QStringLiteral("capture [--json] [--add --category NAME]"),
       QStringLiteral("  capture [--json] [--add --category NAME]\n"
                      "                         the addresses that open browser windows and "
                      "tabs show, one\n"
                      "                         line each: address, window title, where it was "
                      "found\n"
                      "                         (X11, AT-SPI, Firefox session, Chromium "
                      "session); --add files\n"
                      "                         each one under the category, as the "
                      "new-location wizard does\n"),
       &LocationRecord::table,
       {},
       O{{QStringLiteral("add"), {}, true},
         {QStringLiteral("category"), QStringLiteral("Category")}},
       true,
       &captureLocations},
      {QStringLiteral("completion"),
       QStringLiteral("completion bash|zsh|fish"),
       QStringLiteral("  completion bash|zsh|fish\n"
                      "                         prints the shell's completion script for "
                      "brenvolt-cli: its\n"
                      "                         commands and options, the names of the "
                      "categories and saved\n"
                      "                         queries (e.g. source <(brenvolt-cli "
                      "completion bash))\n"),
       nullptr,
       {QString()},
       {},
       false,
       &printCompletion,
       0,
       {completionShells()}},
      {QStringLiteral("backup"),
       QStringLiteral("backup FILE"),
       QStringLiteral("  backup FILE            writes one file holding a copy of every table file "
                      "(taken\n"
                      "                         at one moment, also while another program "
                      "writes) and\n"
                      "                         of the INI files\n"),
       &HistoryRecord::table,
       {QStringLiteral("FieldContents")},
       {},
       false,
       &backUpData},
      {QStringLiteral("restore"),
       QStringLiteral("restore FILE"),
       QStringLiteral("  restore FILE           puts the data of a backup file in place of the "
                      "data\n"
                      "                         folder's, in one step once the whole copy is "
                      "there and\n"
                      "                         opens (a restore that stops before leaves the "
                      "data as\n"
                      "                         it was), then its INI files\n"),
       &HistoryRecord::table,
       {QStringLiteral("FieldContents")},
       {},
       false,
       &restoreData},
  };
  // The list is const and shared by every caller, so one that needs other functions in the rows
  // takes a copy first, as the command line's fuzz target does before it sets each run to its own
  // ranCommand. QList shares its data until one side writes, and then the writer gets its own, so
  // such a change never reaches this table, and cliNeedsPainting still finds printReport in it.
  // References and pointers to the rows stay good for as long as the program runs, since nothing
  // adds or removes a row after the first call.
  return commands;
}

}  // namespace bv
