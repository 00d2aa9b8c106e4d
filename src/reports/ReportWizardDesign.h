#pragma once
// What the report wizard offers and what it makes of the user's choice: the
// report field list (the fields a location report can print, with their
// controls and labels), the six sort orders, and the layout of the chosen
// fields in columns that fit the page. A text too wide for its column wraps
// inside it; fields that do not fit across the page go on further lines of the
// detail.
#include <QString>
#include <QStringList>
#include <vector>

#include "data/Records.h"
#include "reports/PageComposer.h"

namespace bv {

struct ReportField {
  int control;    // its control on the report, 7 to 21
  QString field;  // "Location" (the record's field; "URL:Location" with the prefix)
  QString label;  // "Location"
  bool numeric;   // Rating and Validated
};
// In the order of their controls.
const std::vector<ReportField>& reportFields();
// Sorted by label, as the wizard lists them.
std::vector<ReportField> reportFieldsByLabel();
// By its label or field name ("URL:" may lead), in any letter case; null when none.
const ReportField* findReportField(const QString& name);

struct ReportOrder {
  QString name;        // "Rating"
  QString expression;  // "-URL:Rating,UPPER(URL:Description),UPPER(URL:Location)"
  QString key;         // the key of the Locations table that reads in that order
};
const std::vector<ReportOrder>& reportOrders();
// By its name, in any letter case; null when none.
const ReportOrder* findReportOrder(const QString& name);

// The report's title.
inline const QString kWizardReportTitle = QStringLiteral("Internet Locations (URLs)");

// A field's value as the report prints it: texts clipped, numbers as numbers
// (0 as 0), dates in the short date form (none blank).
QString reportValue(const LocationRecord& record, const QString& field);

struct ReportFieldColumn {
  ReportField field;
  int line;  // the detail's line it is on, from 0
  double x;  // from the left margin
  double width;
};

class WizardLayout {
 public:
  // `fields` in the order chosen; each must be in the report field list.
  WizardLayout(const ReportFonts& fonts, const std::vector<ReportField>& fields);

  const std::vector<ReportFieldColumn>& columns() const { return columns_; }
  int lines() const { return lines_; }
  // The room between columns; a column's text keeps this much from the next.
  static double columnGap() { return reportDots(6); }

  PageComposer::Header header(const QString& orderName, const QString& date) const;
  DetailBlock detail(const LocationRecord& record) const;

 private:
  const ReportFonts& fonts_;
  std::vector<ReportFieldColumn> columns_;
  int lines_ = 0;
};

}  // namespace bv
