// The report wizard's field list, orders and column layout.
#include "reports/ReportWizardDesign.h"

#include <QDate>
#include <algorithm>

#include "data/DayDate.h"
#include "data/Text.h"
#include "reports/FixedReports.h"

namespace bv {
namespace {

// The characters a text column asks room for; longer texts wrap.
constexpr int kWidestAsked = 32;

const TableDesc& locations() {
  return LocationRecord::table();
}

// The room a field asks for: its heading, and what its values need.
double wantedWidth(const ReportFonts& fonts, const ReportField& f) {
  // Looked up by the bare field name, without "URL:", as the field list holds it.
  const FieldDesc& d = locations().field(f.field);
  double value = 0;
  if (d.type == FieldType::Date) {
    // One fixed date stands in for the values, so the layout is settled before a record is read.
    value = fonts.width(ReportFont::Detail,
                        formatDate(dayNumber(QDate(2099, 12, 28)), QStringLiteral("@d17")));
  } else if (d.isText()) {
    // An estimate from the declared width: a field of 20 characters asks for 20 average ones, a
    // field of 100 for 32. Text that turns out wider is wrapped by detail().
    value = fonts.averageCharacter(ReportFont::Detail) * std::min(d.width, kWidestAsked);
  } else {
    value = fonts.width(ReportFont::Detail, QStringLiteral("000"));
  }
  const double heading = fonts.width(ReportFont::Heading, f.label);
  // The gap is part of the column's width, and detail() takes it off again before wrapping. The
  // cap at the page's width lets even the widest field fit on a line of its own.
  return std::min(std::max(value, heading) + WizardLayout::columnGap(),
                  PageComposer::contentWidth());
}

}  // namespace

const std::vector<ReportField>& reportFields() {
  // Built on the first call and kept to the program's end, so the pointers findReportField() gives
  // out stay valid.
  static const std::vector<ReportField> fields{
      {7, QStringLiteral("Location"), QStringLiteral("Location"), false},
      {8, QStringLiteral("Description"), QStringLiteral("Description"), false},
      {9, QStringLiteral("Category"), QStringLiteral("Category"), false},
      {10, QStringLiteral("Rating"), QStringLiteral("Rating"), true},
      {11, QStringLiteral("Keyword"), QStringLiteral("Keyword"), false},
      {12, QStringLiteral("LastVisit"), QStringLiteral("Last Visit"), false},
      {13, QStringLiteral("Comments"), QStringLiteral("Comments"), false},
      {14, QStringLiteral("UserName"), QStringLiteral("User Name"), false},
      {15, QStringLiteral("Password"), QStringLiteral("Password"), false},
      {16, QStringLiteral("Custom1"), QStringLiteral("Custom 1"), false},
      {17, QStringLiteral("Custom2"), QStringLiteral("Custom 2"), false},
      {18, QStringLiteral("Custom3"), QStringLiteral("Custom 3"), false},
      {19, QStringLiteral("Validated"), QStringLiteral("Validated"), true},
      {20, QStringLiteral("LastValidated"), QStringLiteral("Last Validated"), false},
      {21, QStringLiteral("MovedTo"), QStringLiteral("Moved To"), false}};
  return fields;
}

std::vector<ReportField> reportFieldsByLabel() {
  std::vector<ReportField> sorted = reportFields();
  // Sorts a copy; reportFields() stays in control order. Labels that compare equal would keep that
  // order too.
  std::stable_sort(sorted.begin(), sorted.end(), [](const ReportField& a, const ReportField& b) {
    return compareCaseBlind(a.label, b.label) < 0;
  });
  return sorted;
}

const ReportField* findReportField(const QString& name) {
  QString n = name.trimmed();
  // Cuts the four characters of the prefix, so "url:lastvisit" is looked up as "lastvisit". Either
  // name form then finds the field: "LastVisit" and "Last Visit" both give control 12.
  if (n.startsWith(QLatin1String("URL:"), Qt::CaseInsensitive)) n = n.mid(4);
  for (const ReportField& f : reportFields())
    if (f.field.compare(n, Qt::CaseInsensitive) == 0 ||
        f.label.compare(n, Qt::CaseInsensitive) == 0)
      return &f;
  return nullptr;
}

const std::vector<ReportOrder>& reportOrders() {
  // The wizard dialog lists these in this sequence and uses the chosen row as an index into them,
  // so the two must stay in step.
  static const std::vector<ReportOrder> orders{
      {QStringLiteral("Site Location"), QStringLiteral("UPPER(URL:Location)"),
       QStringLiteral("K_Location")},
      {QStringLiteral("Site Description"), QStringLiteral("UPPER(URL:Description)"),
       QStringLiteral("K_Description")},
      {QStringLiteral("Category"), QStringLiteral("UPPER(URL:Category),UPPER(URL:Description)"),
       QStringLiteral("K_Category")},
      {QStringLiteral("Category then Location"),
       QStringLiteral("UPPER(URL:Category),UPPER(URL:Location)"),
       QStringLiteral("K_CategoryLocation")},
      {QStringLiteral("Rating"),
       QStringLiteral("-URL:Rating,UPPER(URL:Description),UPPER(URL:Location)"),
       QStringLiteral("K_Rating")},
      {QStringLiteral("Keyword"),
       QStringLiteral("UPPER(URL:Keyword),UPPER(URL:Description),UPPER(URL:Location)"),
       QStringLiteral("K_Keyword")}};
  return orders;
}

const ReportOrder* findReportOrder(const QString& name) {
  for (const ReportOrder& o : reportOrders())
    if (o.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return &o;
  return nullptr;
}

QString reportValue(const LocationRecord& record, const QString& field) {
  const int i = locations().fieldIndex(field);
  // A field the table does not have is an error of the caller, not a blank value.
  if (i < 0) throw UnknownName("field", field);
  const FieldDesc& d = locations().fields[static_cast<size_t>(i)];
  // The record's members stand in the same order as the table's fields, so one index serves for
  // both the description and the value.
  const auto& m = members<LocationRecord>()[static_cast<size_t>(i)];
  if (auto p = std::get_if<QString LocationRecord::*>(&m)) return clip(record.*(*p));
  // What is not a text is held as an int, dates included (as day numbers). The date test must
  // therefore come before the plain number: a 0 is blank for a date but prints as "0" for a
  // rating.
  const int v = record.*std::get<int LocationRecord::*>(m);
  if (d.type == FieldType::Date) return v == 0 ? QString() : formatDate(v, QStringLiteral("@d17"));
  return QString::number(v);
}

WizardLayout::WizardLayout(const ReportFonts& fonts, const std::vector<ReportField>& fields)
    : fonts_(fonts) {
  const double full = PageComposer::contentWidth();
  // Left to right in the order chosen; a field that does not fit the rest of
  // a line starts the next one.
  std::vector<std::vector<std::pair<ReportField, double>>> lines;
  double used = full;
  for (const ReportField& f : fields) {
    const double w = wantedWidth(fonts, f);
    if (lines.empty() || used + w > full) {
      lines.emplace_back();
      used = 0;
    }
    lines.back().emplace_back(f, w);
    used += w;
  }
  // Each line's columns share out what is left of the width.
  for (size_t l = 0; l < lines.size(); ++l) {
    double sum = 0;
    for (const auto& c : lines[l]) sum += c.second;
    const double stretch = sum > 0 ? full / sum : 1;
    double x = 0;
    for (const auto& [field, w] : lines[l]) {
      const double width = w * stretch;
      columns_.push_back({field, static_cast<int>(l), x, width});
      x += width;
    }
  }
  // With no fields this is 0: header() then has no heading rows and detail() gives an empty block.
  lines_ = static_cast<int>(lines.size());
}

PageComposer::Header WizardLayout::header(const QString& orderName, const QString& date) const {
  HeaderTexts h;
  h.title = kWizardReportTitle;
  h.left = orderName;
  h.right = date;
  // One heading row for each line of the detail; c.line is below lines_ by construction, so the
  // indexing below stays in range.
  h.headingRows.resize(static_cast<size_t>(lines_));
  for (const ReportFieldColumn& c : columns_)
    h.headingRows[static_cast<size_t>(c.line)].push_back({c.field.label, c.x});
  // The returned function holds the texts by value and the fonts by reference. It may outlive this
  // layout, but not the ReportFonts object given to the constructor.
  const ReportFonts& fonts = fonts_;
  return
      [&fonts, h](ReportPage& page, double top) { return drawReportHeader(page, fonts, top, h); };
}

DetailBlock WizardLayout::detail(const LocationRecord& record) const {
  const ReportFont f = ReportFont::Detail;
  const double lineHeight = fonts_.lineHeight(f);
  // Baselines are measured from the top of their own row, so the same offset serves for every row.
  const double base = fonts_.ascent(f);
  DetailBlock block;
  for (int l = 0; l < lines_; ++l) {
    // The texts of this line of the detail, each wrapped in its column.
    std::vector<std::pair<const ReportFieldColumn*, QStringList>> texts;
    // Starts at 1, so a line whose values are all blank still takes up its row and the lines below
    // keep their place.
    qsizetype rows = 1;
    for (const ReportFieldColumn& c : columns_) {
      if (c.line != l) continue;
      // At least 4 points (about 33 dots), so a very narrow column never wraps to a zero or
      // negative width.
      const double room = std::max(c.width - columnGap(), reportDots(4));
      QStringList wrapped = fonts_.wrapped(f, reportValue(record, c.field.field), room);
      rows = std::max(rows, wrapped.size());
      texts.emplace_back(&c, std::move(wrapped));
    }
    // The longest text sets the number of rows. If a description wraps to three and the rating has
    // one, the rating stands on the first row and the other two carry the description alone.
    for (qsizetype r = 0; r < rows; ++r) {
      DetailRow row{lineHeight, {}};
      for (const auto& [c, lines] : texts) {
        if (r >= lines.size() || lines[r].isEmpty()) continue;
        // For a number, a column at 2000 that is 600 wide, with a gap of 50 and a text of 100,
        // gives x = 2450: the text ends where the gap begins.
        double x = c->x;
        // Numbers stand at the right of their column.
        if (c->field.numeric) x = c->x + c->width - columnGap() - fonts_.width(f, lines[r]);
        row.texts.push_back({QPointF(x, base), f, lines[r]});
      }
      block.push_back(std::move(row));
    }
  }
  // Space between records, added to the last row only: a line height of 150 makes that row 210.
  // The check covers a layout without fields.
  if (!block.empty()) block.back().height += lineHeight * 0.4;
  return block;
}

}  // namespace bv
