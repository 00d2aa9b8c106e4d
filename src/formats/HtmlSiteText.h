#pragma once
// The texts of the HTML site list that come from the data: locations, descriptions,
// site info and category names are escaped (&, <, >, "), so no stored text can
// break the page or add markup of its own; the file names of the frame style's pages.
#include <QByteArrayView>
#include <QString>

namespace bv {

// The text with &, <, > and " written as character references; other texts unchanged.
QString htmlEscaped(const QString& text);
// A UTF-8 text escaped the same way: the text itself when nothing needs
// changing (the usual case, no copy), else the escaped copy made in `scratch`.
QByteArrayView htmlEscaped(QByteArrayView utf8, QByteArray& scratch);

// The common beginning of the frame style's page names: the export file name up
// to the first "." of its own name (folders may hold dots); that name then loses
// its last character when longer than 7 characters, or gets a "_" when shorter.
QString framePageStem(const QString& exportFileName);
// The link to a frame page from the frame set and the contents page: the
// page's own file name (they lie in one folder), as a relative address with
// the characters an address cannot hold percent-encoded.
QString framePageLink(const QString& pagePath);
// The category pages after the first: stem + number + ".htm", numbers from 1; from
// 10 on, the stem loses one more character.
QString frameCategoryPage(const QString& stem, int pageNumber);

}  // namespace bv
