// brenvolt-cli fragment add and delete: a category's HTML fragments through the
// CatHTML table, so a site list can be set up without the window.
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/FileManager.h"
#include "data/Text.h"
#include "locations/CategoryRules.h"

namespace bv {
namespace {

// The type text as stored ("Replace Title" … "After Category"), or empty.
QString typeOf(const QString& typed) {
  for (const QString& t : fragmentTypes())
    if (equalsCaseBlind(t, typed)) return t;
  return {};
}

// The fragment of the command's category and --type, with the category's stored
// spelling; nullopt (and the refusal or usage status in `status`) when there is none.
std::optional<CatHTMLRecord> fragmentOf(CliSession& s, int& status) {
  const QString type = typeOf(s.option(QStringLiteral("type")));
  if (type.isEmpty()) {
    status = s.usageError(QStringLiteral("--type must be one of: %1")
                              .arg(fragmentTypes().join(QStringLiteral(", "))));
    return std::nullopt;
  }
  CategoriesFile categories(s.storage(), s.messages());
  if (categories.open() != kOpened) {
    status = 1;
    return std::nullopt;
  }
  CategoryRecord probe;
  probe.Category = s.words()[0];
  const auto found = categories.fetch(QStringLiteral("K_Category"), probe);
  if (categories.readFailed()) {
    status = 1;
    return std::nullopt;
  }
  if (!found) {
    status = s.noSuchCategory(probe.Category);
    return std::nullopt;
  }
  CatHTMLRecord r;
  r.Category = found->Category;
  r.TypeOfHTML = type;
  return r;
}

}  // namespace

int addFragment(CliSession& s) {
  if (!s.hasOption(QStringLiteral("type")) || !s.hasOption(QStringLiteral("html")))
    return s.usageError(QStringLiteral("fragment add needs --type TYPE and --html TEXT"));
  int status = 0;
  auto r = fragmentOf(s, status);
  if (!r) return status;
  r->HTMLtoAdd = s.option(QStringLiteral("html"));
  CatHTMLFile fragments(s.storage(), s.messages());
  if (fragments.open() != kOpened) return 1;
  return fragments.insert(*r) ? 0 : 1;
}

int deleteFragment(CliSession& s) {
  if (!s.hasOption(QStringLiteral("type")))
    return s.usageError(QStringLiteral("fragment delete needs --type TYPE"));
  int status = 0;
  auto r = fragmentOf(s, status);
  if (!r) return status;
  CatHTMLFile fragments(s.storage(), s.messages());
  if (fragments.open() != kOpened) return 1;
  const auto found = fragments.fetch(QStringLiteral("KeyCategoryHTML"), *r);
  if (fragments.readFailed()) return 1;
  if (!found)
    return s.refuse(
        QStringLiteral("Category %1 has no %2 fragment.").arg(r->Category, r->TypeOfHTML));
  return fragments.remove(*found) ? 0 : 1;
}

}  // namespace bv
