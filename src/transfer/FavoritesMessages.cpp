// The favorites import's message texts, each written once.
#include "transfer/FavoritesMessages.h"

namespace bv::msg {
namespace {

// The shared form of this file's questions. It passes No as the button, and a caller that wants
// another answer preset must change defaultButton afterwards, as noFavoritesFolder does.
Message question(const QString& title, const QString& text) {
  return Message::question(title, text, Button::No);
}

const QString kImportFromIE = QStringLiteral("Import from IE");

}  // namespace

Message importFavoritesQuestion() {
  return question(kImportFromIE,
                  QStringLiteral("This process will copy all of your Microsoft Internet Explorer "
                                 "bookmarks in the Brenvolt database.  Do you wish to proceed?"));
}

// The browser's name goes into both the title and the text, and the rest of the wording follows
// importFavoritesQuestion.
Message importBookmarksQuestion(const QString& browser) {
  return question(QStringLiteral("Import from %1").arg(browser),
                  QStringLiteral("This process will copy all of your %1 bookmarks in the "
                                 "Brenvolt database.  Do you wish to proceed?")
                      .arg(browser));
}

// 12 added and 3 passed over give "12 bookmark(s) imported, 3 passed over."; with 0 passed over
// the middle part is left out. The full stop is added last so that it closes both forms.
// FavoritesImportJob uses this text directly as its result, without the message around it.
QString bookmarksImportedText(int added, int passedOver) {
  QString text = QString::number(added) + QStringLiteral(" bookmark(s) imported");
  if (passedOver > 0) text += QStringLiteral(", %1 passed over").arg(passedOver);
  return text + QLatin1Char('.');
}

Message bookmarksImported(int added, int passedOver) {
  return Message::information(QStringLiteral("Complete"), bookmarksImportedText(added, passedOver));
}

Message noFavoritesFolder(const QString& tried, bool offerChoice) {
  const QString text =
      QStringLiteral(
          "No favorites folder was found: the Wine prefix names none, and %1 does not "
          "exist.")
          .arg(tried);
  // FavoritesJob::scan takes this branch when it has no one to ask: the same text, but as a plain
  // statement with an exclamation icon.
  if (!offerChoice) {
    Message m;
    m.title = kImportFromIE;
    m.text = text;
    m.icon = MessageIcon::Exclamation;
    return m;
  }
  Message m =
      question(kImportFromIE, text + QStringLiteral("  Do you wish to choose the folder (copied "
                                                    "favorites, a mounted Windows disk)?"));
  // Replaces the No that question() passed, so agreeing to choose a folder is the preset answer
  // here.
  m.defaultButton = Button::Yes;
  return m;
}

// Folders "/a" and "/b" are shown as "/a or /b". Both values go into one arg call, which fills the
// places in a single pass, so a "%2" inside a name is not taken for a place.
Message noBrowserProfile(const QString& browser, const QStringList& folders) {
  return Message::information(QStringLiteral("Import from %1").arg(browser),
                              QStringLiteral("No %1 profile with bookmarks was found in %2.")
                                  .arg(browser, folders.join(QStringLiteral(" or "))),
                              MessageIcon::Exclamation);
}

Message unknownBrowserProfile(const QString& browser, const QString& name,
                              const QStringList& profiles) {
  Message m;
  m.title = QStringLiteral("Import from %1").arg(browser);
  // With no profiles the list is dropped, as the sentence would otherwise end in nothing after
  // "the profiles are:".
  m.text = profiles.isEmpty() ? QStringLiteral("No %1 profile is named %2.").arg(browser, name)
                              : QStringLiteral("No %1 profile is named %2; the profiles are: %3.")
                                    .arg(browser, name, profiles.join(QStringLiteral(", ")));
  m.icon = MessageIcon::Exclamation;
  return m;
}

// The path is shown just as the caller gives it; scan calls this before it makes the path
// absolute.
Message notAFavoritesFolder(const QString& path) {
  return Message::information(kImportFromIE, QStringLiteral("%1 is not a folder.").arg(path),
                              MessageIcon::Exclamation);
}

}  // namespace bv::msg
