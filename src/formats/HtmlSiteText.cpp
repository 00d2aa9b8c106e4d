// Escaping the data's texts for the HTML site list, and the frame style's page names.
#include "formats/HtmlSiteText.h"

#include <QUrl>

#include "formats/ExportLocation.h"

namespace bv {

QString htmlEscaped(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  for (; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'&' || c == u'<' || c == u'>' || c == u'"') break;
  }
  if (i == n) return text;  // the usual case: nothing to change, no copy
  QString out = text.left(i);
  out.reserve(n + 16);
  for (; i < n; ++i) {
    const QChar c = text.at(i);
    switch (c.unicode()) {
      case u'&':
        out += QLatin1String("&amp;");
        break;
      case u'<':
        out += QLatin1String("&lt;");
        break;
      case u'>':
        out += QLatin1String("&gt;");
        break;
      case u'"':
        out += QLatin1String("&quot;");
        break;
      default:
        out += c;
    }
  }
  return out;
}

QByteArrayView htmlEscaped(QByteArrayView utf8, QByteArray& scratch) {
  QByteArray repaired;
  utf8 = validUtf8(utf8, repaired);
  // The four characters are single bytes in UTF-8 and never part of another
  // character, so the escaping works on the bytes.
  const char* p = utf8.data();
  const qsizetype n = utf8.size();
  qsizetype i = 0;
  while (i < n && p[i] != '&' && p[i] != '<' && p[i] != '>' && p[i] != '"') ++i;
  if (i == n && repaired.isEmpty()) return utf8;
  scratch.resize(0);
  scratch.append(p, i);
  for (; i < n; ++i) {
    switch (p[i]) {
      case '&':
        scratch.append("&amp;");
        break;
      case '<':
        scratch.append("&lt;");
        break;
      case '>':
        scratch.append("&gt;");
        break;
      case '"':
        scratch.append("&quot;");
        break;
      default:
        scratch.append(p[i]);
    }
  }
  return scratch;
}

QString framePageStem(const QString& exportFileName) {
  const qsizetype slash = exportFileName.lastIndexOf(QLatin1Char('/'));
  const QString folder = exportFileName.left(slash + 1);
  QString name = exportFileName.mid(slash + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 7)
    name.chop(1);
  else if (name.size() < 7)
    name += QLatin1Char('_');
  return folder + name;
}

QString framePageLink(const QString& pagePath) {
  const QString name = pagePath.mid(pagePath.lastIndexOf(QLatin1Char('/')) + 1);
  // Besides letters, digits and "-._~", only characters that mean nothing in
  // a path stay as they are; ":" (a scheme), "#", "?", "%", "&" and the rest are encoded.
  return QString::fromLatin1(QUrl::toPercentEncoding(name, "!$'()*+,;=@"));
}

QString frameCategoryPage(const QString& stem, int pageNumber) {
  const QString base = pageNumber >= 10 ? stem.left(stem.size() - 1) : stem;
  return base + QString::number(pageNumber) + QStringLiteral(".htm");
}

}  // namespace bv
