// brenvolt-cli category add, rename and delete, through the relation manager
// so that a rename or delete takes the category's locations and fragments along.
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/CategoryRelations.h"
#include "data/StandardMessages.h"
#include "data/Text.h"

namespace bv {
namespace {

// The form's "Category must be entered.".
QString categoryRequired() {
  return msg::missingInformation(QStringLiteral("Category")).text;
}

int changeCategory(CliSession& s, bool deleting) {
  const QStringList& w = s.words();
  CategoryRelations rel(s.storage(), s.messages());
  if (!deleting && isBlank(w[1])) return s.refuse(categoryRequired());
  if (rel.open() != kOpened) return 1;
  CategoryRecord probe;
  probe.Category = w[0];
  auto found = rel.categories().fetch(QStringLiteral("K_Category"), probe);
  if (rel.categories().readFailed()) return 1;
  if (!found) return s.noSuchCategory(probe.Category);
  if (deleting) return rel.remove(*found) ? 0 : 1;
  CategoryRecord changed = *found;
  changed.Category = w[1];
  return rel.update(changed, *found) ? 0 : 1;
}

}  // namespace

int addCategory(CliSession& s) {
  CategoryRecord c;
  c.Category = s.words()[0];
  c.Description = s.option(QStringLiteral("description"));
  if (isBlank(c.Category)) return s.refuse(categoryRequired());
  CategoryRelations rel(s.storage(), s.messages());
  if (rel.open() != kOpened) return 1;
  return rel.categories().insert(c) ? 0 : 1;
}

int renameCategory(CliSession& s) {
  return changeCategory(s, false);
}

int deleteCategory(CliSession& s) {
  return changeCategory(s, true);
}

}  // namespace bv
