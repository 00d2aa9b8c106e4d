// The page checks of the link test.
#include "validator/PageChecks.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace bv {
namespace {

// Finds pages that are dead although the server answered with success. Two checks need only the
// answer itself: pageRuleFailure looks for a redirect to a root address and for a title that reads
// as not found. The third compares pages: probeFolder and probeAddress make up a sibling address,
// summarizePage reduces both answers to a few traits, and sameAsProbe decides whether they are the
// same page. probeOneLink runs that third check from start to end for one link and blocks until
// the probe is answered. Addresses that are a bare root are exempt from the redirect check and the
// probe.
bool isRootPath(const QUrl& u) {
  const QString path = u.path();
  return (path.isEmpty() || path == QLatin1String("/")) && !u.hasQuery();
}

QString decodeEntities(QString s) {
  // "&amp;" comes last so that this table decodes once only: "&amp;lt;" ends as the text "&lt;"
  // and not as "<".
  static const std::pair<const char*, const char*> named[] = {
      {"&lt;", "<"},   {"&gt;", ">"},   {"&quot;", "\""}, {"&#39;", "'"},
      {"&apos;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
  for (const auto& [from, to] : named)
    s.replace(QLatin1String(from), QLatin1String(to), Qt::CaseInsensitive);
  static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
  QString out;
  qsizetype last = 0;
  for (auto it = numeric.globalMatch(s); it.hasNext();) {
    const auto m = it.next();
    bool ok = false;
    // The x selects the base: "&#x41;" is read as hexadecimal and "&#65;" as decimal, and both
    // give "A".
    const uint code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
    out += s.mid(last, m.capturedStart() - last);
    const char32_t c = code;
    // A number that cannot be read in its base, is zero or lies beyond the last Unicode code point
    // adds nothing, so the reference vanishes from the text.
    if (ok && code > 0 && code < 0x110000) out += QString::fromUcs4(&c, 1);
    last = m.capturedEnd();
  }
  out += s.mid(last);
  return out;
}

// The words of a not-found page's title; matched in the lower-case title.
const QStringList& notFoundPhrases() {
  // Entries must be in lower case, because the search in titleSaysNotFound is case-sensitive and
  // the title has been lowered; they match anywhere in the title, so a short common word would
  // fail live pages.
  static const QStringList phrases = {QStringLiteral("not found"),
                                      QStringLiteral("no such page"),
                                      QStringLiteral("page does not exist"),
                                      QStringLiteral("page doesn't exist"),
                                      QStringLiteral("nicht gefunden"),
                                      QStringLiteral("introuvable"),
                                      QStringLiteral("non trouvée"),
                                      QStringLiteral("non trouvé"),
                                      QStringLiteral("no encontrada"),
                                      QStringLiteral("no encontrado"),
                                      QStringLiteral("non trovata"),
                                      QStringLiteral("non trovato"),
                                      QStringLiteral("niet gevonden"),
                                      QStringLiteral("não encontrada"),
                                      QStringLiteral("não encontrado"),
                                      QStringLiteral("nie znaleziono"),
                                      QStringLiteral("nie została znaleziona"),
                                      QStringLiteral("не найдена"),
                                      QStringLiteral("не найден"),
                                      QStringLiteral("hittades inte"),
                                      QStringLiteral("ikke fundet"),
                                      QStringLiteral("ikke funnet"),
                                      QStringLiteral("ei löytynyt"),
                                      QStringLiteral("bulunamadı"),
                                      QStringLiteral("nenalezena"),
                                      QStringLiteral("nebyla nalezena"),
                                      QStringLiteral("δεν βρέθηκε"),
                                      QStringLiteral("غير موجودة"),
                                      QStringLiteral("לא נמצא"),
                                      QStringLiteral("見つかりません"),
                                      QStringLiteral("页面不存在"),
                                      QStringLiteral("找不到"),
                                      QStringLiteral("未找到"),
                                      QStringLiteral("찾을 수 없습니다")};
  return phrases;
}

// Word shingles of the page's text: hashes of every run of four words.
QSet<quint32> shinglesOf(const QByteArray& page) {
  // The raw bytes are split, so markup counts as words too. Collapsing the white space first keeps
  // a different indentation from changing the runs.
  const QList<QByteArray> words = page.simplified().split(' ');
  QSet<quint32> out;
  // Ten words give 7 runs, fewer in the set when some repeat; under four words the loop does not
  // run.
  for (qsizetype i = 0; i + 4 <= words.size(); ++i) {
    const QByteArray run = words[i] + ' ' + words[i + 1] + ' ' + words[i + 2] + ' ' + words[i + 3];
    out.insert(quint32(qHash(run)));
  }
  // A page too short for a run is represented by one hash of its whole text, so it can still be
  // compared; an empty page leaves the set empty.
  if (out.isEmpty() && !page.isEmpty()) out.insert(quint32(qHash(page.simplified())));
  return out;
}

}  // namespace

QString pageTitle(const QByteArray& page) {
  // The shortest match stops at the first closing tag, and the dot must match line breaks because
  // a title may span several lines.
  static const QRegularExpression title(
      QStringLiteral("<title[^>]*>(.*?)</title"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const auto m = title.match(QString::fromUtf8(page));
  if (!m.hasMatch()) return {};
  // Entities are decoded before the spaces are collapsed, so the blanks that come from "&nbsp;"
  // collapse as well.
  return decodeEntities(m.captured(1)).simplified();
}

bool titleSaysNotFound(const QString& title) {
  if (title.isEmpty()) return false;
  const QString t = title.toLower();
  for (const QString& phrase : notFoundPhrases())
    if (t.contains(phrase)) return true;
  // "404" alone, first, or beside an error word; a page that merely has the
  // number in its name ("Page 404") is not one.
  static const QRegularExpression code(QStringLiteral(
      "^\\W*((error|http|erreur|fehler|errore|fout|error de)\\W*)?404(\\W|$)|"
      "(error|erreur|fehler|errore|fout)\\W*404\\b|\\b404\\W*(error|erreur|fehler|errore)\\b"));
  return code.match(t).hasMatch();
}

// The hosts are not compared, so landing on the root of another host counts too. An empty final
// address is not valid and gives false.
bool redirectedToHome(const QString& url, const QString& finalUrl) {
  const QUrl from(url), to(finalUrl);
  if (!to.isValid() || !from.isValid()) return false;
  return !isRootPath(from) && isRootPath(to);
}

// The status is not looked at here, so callers ask only about a link that passed. Without a hop
// the redirect check is skipped.
QString pageRuleFailure(const QString& url, const HttpAnswer& answer) {
  if (answer.hops > 0 && redirectedToHome(url, answer.finalUrl)) return kHomePageReason;
  if (titleSaysNotFound(pageTitle(answer.page))) return kSaysNotFoundReason;
  return {};
}

QString probeFolder(const QString& url) {
  const QUrl u(url);
  if (!u.isValid() || u.host().isEmpty() || isRootPath(u)) return {};
  QString path = u.path();
  path = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
  if (path.isEmpty()) path = QStringLiteral("/");
  QUrl folder = u.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemovePath);
  return folder.toString() + path;
}

QString probeAddress(const QString& folder) {
  QString name;
  for (int i = 0; i < 24; ++i) name += QChar(u'a' + QRandomGenerator::global()->bounded(26));
  return folder + name;
}

PageSummary summarizePage(const HttpAnswer& a) {
  PageSummary s;
  s.passed = a.started && a.answered && a.http && a.status >= 200 && a.status < 300;
  s.finalUrl = a.finalUrl;
  s.title = pageTitle(a.page);
  // A negative body length means it is not known; the size of the page bytes at hand stands in for
  // it.
  s.length = a.bodyLength >= 0 ? a.bodyLength : a.page.size();
  s.shingles = shinglesOf(a.page);
  return s;
}

// Both answers must be 2xx: a site that answers the made-up address with an error does tell
// missing pages apart, so the link keeps its pass.
bool sameAsProbe(const PageSummary& link, const PageSummary& probe) {
  if (!link.passed || !probe.passed) return false;
  if (!link.finalUrl.isEmpty() && link.finalUrl == probe.finalUrl) return true;
  const qint64 longer = qMax(link.length, probe.length);
  // Lengths 950 and 1000 differ by 50, and 500 <= 1000 matches; 899 and 1000 differ by 101, and
  // 1010 > 1000 does not.
  if (link.title == probe.title && longer >= 0 && qAbs(link.length - probe.length) * 10 <= longer)
    return true;
  // Without this, two empty sets would pass the test below as 0 >= 0.
  if (link.shingles.isEmpty() || probe.shingles.isEmpty()) return false;
  // intersect changes the set it is called on, hence the copy.
  const qsizetype shared = QSet<quint32>(link.shingles).intersect(probe.shingles).size();
  const qsizetype all = link.shingles.size() + probe.shingles.size() - shared;
  // Shared runs must be at least 90% of all distinct runs. With 100 in each set, 95 shared leave
  // 105 in all and 950 >= 945 matches; 94 shared leave 106 and 940 < 954 does not.
  return shared * 10 >= all * 9;
}

QString probeOneLink(const QString& url, const HttpAnswer& answer, const HttpOptions& options,
                     const std::atomic_bool* abort) {
  const QString folder = probeFolder(url);
  if (folder.isEmpty()) return {};
  HttpSession probe(options);
  const QString address = probeAddress(folder);
  // A probe that could not be opened proves nothing about the link, so no reason is given.
  if (!probe.openUrl(address, abort)) return {};
  return sameAsProbe(summarizePage(answer), summarizePage(probe.answer())) ? kSoftNotFoundReason
                                                                           : QString();
}

}  // namespace bv
