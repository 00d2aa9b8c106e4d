// The grammar of brenvolt-cli's commands.
#include "cli/Commands.h"

#include "data/Records.h"

namespace bv {

// The table is built on the first call and lives until the program ends, so the pointers that
// findCommand returns into it stay valid.
const QList<CommandSpec>& commandSpecs() {
  using O = QList<QPair<QString, QString>>;
  // The entries are filled by position, in the order of CommandSpec's members; where the last one
  // is left out, json stays false. An option with an empty field, such as order or rating, has no
  // table field whose width could check it. Both words of "category rename" name the same field,
  // so the old and the new name have the same limit. "check" has a null table and therefore names
  // no fields.
  static const QList<CommandSpec> specs{
      {QStringLiteral("list"),
       QStringLiteral("list [--order KEY] [--category NAME] [--json]"),
       &LocationRecord::table,
       {},
       O{{QStringLiteral("order"), {}}, {QStringLiteral("category"), QStringLiteral("Category")}},
       true},
      {QStringLiteral("categories"),
       QStringLiteral("categories [--json]"),
       &CategoryRecord::table,
       {},
       {},
       true},
      {QStringLiteral("fragments"),
       QStringLiteral("fragments [--json]"),
       &CatHTMLRecord::table,
       {},
       {},
       true},
      {QStringLiteral("category add"),
       QStringLiteral("category add NAME [--description TEXT]"),
       &CategoryRecord::table,
       {QStringLiteral("Category")},
       O{{QStringLiteral("description"), QStringLiteral("Description")}}},
      {QStringLiteral("category rename"),
       QStringLiteral("category rename OLD NEW"),
       &CategoryRecord::table,
       {QStringLiteral("Category"), QStringLiteral("Category")},
       {}},
      {QStringLiteral("category delete"),
       QStringLiteral("category delete NAME"),
       &CategoryRecord::table,
       {QStringLiteral("Category")},
       {}},
      {QStringLiteral("add"),
       QStringLiteral("add URL --category NAME [--description TEXT] [--rating N] ..."),
       &LocationRecord::table,
       {QStringLiteral("Location")},
       O{{QStringLiteral("category"), QStringLiteral("Category")},
         {QStringLiteral("description"), QStringLiteral("Description")},
         {QStringLiteral("rating"), {}},
         {QStringLiteral("keyword"), QStringLiteral("Keyword")},
         {QStringLiteral("comments"), QStringLiteral("Comments")},
         {QStringLiteral("site-info"), QStringLiteral("SiteInfo")},
         {QStringLiteral("user-name"), QStringLiteral("UserName")},
         {QStringLiteral("password"), QStringLiteral("Password")},
         {QStringLiteral("custom1"), QStringLiteral("Custom1")},
         {QStringLiteral("custom2"), QStringLiteral("Custom2")},
         {QStringLiteral("custom3"), QStringLiteral("Custom3")}}},
      {QStringLiteral("delete"),
       QStringLiteral("delete URL"),
       &LocationRecord::table,
       {QStringLiteral("Location")},
       {}},
      {QStringLiteral("check"), QStringLiteral("check"), nullptr, {}, {}},
  };
  return specs;
}

// Searches this file's own table, unlike the overload that is given a list of commands.
const CommandSpec* findCommand(const QStringList& positional) {
  const QString one = positional.value(0);
  // Names of two words are compared with the first two words joined: "category delete News" gives
  // "category delete" and does not match the plain "delete", which is compared with the first word
  // only.
  const QString two = one + QLatin1Char(' ') + positional.value(1);
  for (const auto& c : commandSpecs())
    if (c.name == one || (c.name.contains(QLatin1Char(' ')) && c.name == two)) return &c;
  // Also reached for "category" alone, since the joined text is then "category " and equals no
  // name.
  return nullptr;
}

}  // namespace bv
