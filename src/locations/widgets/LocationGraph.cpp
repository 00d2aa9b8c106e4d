/*
 * Counts the locations by category, rating or validation state and draws the counts as a bar
 * chart. Picking an entry in the combo box runs count(), which asks the location order for value
 * and count pairs, turns the values into labels and hands them to the chart. The chart keeps its
 * own bars and draws them whenever Qt asks for a repaint.
 */
#include "locations/widgets/LocationGraph.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "locations/LocationColumns.h"
#include "locations/LocationOrder.h"
#include "ui/ProcedureNames.h"

namespace bv {

// Takes over the vector and schedules a repaint; nothing is drawn during this call.
void BarChart::setBars(std::vector<std::pair<QString, qint64>> bars) {
  bars_ = std::move(bars);
  update();
}

void BarChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  if (bars_.empty()) {
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("No locations"));
    return;
  }
  // Starting at 1 keeps the height division valid when every count is zero.
  qint64 most = 1;
  for (const auto& [label, n] : bars_) most = std::max(most, n);
  const QFontMetrics fm = p.fontMetrics();
  const int margin = 8;
  const int labelHeight = fm.height() + 4;
  const int countHeight = fm.height() + 2;
  // Room is kept above for the count over the tallest bar and below for the labels.
  const QRect area = rect().adjusted(margin, margin + countHeight, -margin, -margin - labelHeight);
  const double slot = static_cast<double>(area.width()) / static_cast<double>(bars_.size());
  const QColor fill = palette().highlight().color();
  for (size_t i = 0; i < bars_.size(); ++i) {
    const auto& [label, n] = bars_[i];
    // Multiplying the fractional slot keeps rounding from adding up: 3 bars in 100 pixels start at
    // 0, 33 and 66, each 29 wide.
    const int x = area.left() + static_cast<int>(slot * static_cast<double>(i));
    const int w = std::max(1, static_cast<int>(slot) - 4);
    // The largest count fills the area: with a height of 200 and a maximum of 8, a count of 4
    // gives 100. A zero count draws no bar but still shows its number.
    const int h = static_cast<int>(static_cast<double>(area.height()) * static_cast<double>(n) /
                                   static_cast<double>(most));
    const QRect bar(x + 2, area.bottom() - h, w, h);
    p.fillRect(bar, fill);
    p.setPen(palette().text().color());
    p.drawText(QRect(x, bar.top() - countHeight, static_cast<int>(slot), countHeight),
               Qt::AlignHCenter | Qt::AlignBottom, QString::number(n));
    p.drawText(QRect(x, area.bottom() + 2, static_cast<int>(slot), labelHeight),
               Qt::AlignHCenter | Qt::AlignTop,
               fm.elidedText(label, Qt::ElideRight, static_cast<int>(slot) - 2));
  }
  p.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
}

LocationGraph::LocationGraph(WindowSession& session, LocationOrder& order, QWidget* parent)
    : ProcedureWindow(session, procedure::ListGraph, parent), order_(order) {
  setWindowTitle(QStringLiteral("Graph of the Locations"));
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("GraphChoice"));
  choice_->addItems({QStringLiteral("Locations per category"),
                     QStringLiteral("Locations per rating"),
                     QStringLiteral("Locations per validation state")});
  chart_ = new BarChart(this);
  chart_->setObjectName(QStringLiteral("Chart"));
  // Connected after the items are added, since adding the first one changes the current index, and
  // after chart_ exists, since count() uses it. The call at the end of the constructor draws the
  // first chart.
  connect(choice_, &QComboBox::currentIndexChanged, this, &LocationGraph::count);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("&Show:"), this));
  top->addWidget(choice_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(chart_, 1);
  layout->addWidget(buttons);
  count();
}

void LocationGraph::count() {
  const int which = choice_->currentIndex();
  // The index follows the order in which the constructor adds the choices, so the two must change
  // together.
  const QString field = which == 0   ? QStringLiteral("Category")
                        : which == 1 ? QStringLiteral("Rating")
                                     : QStringLiteral("Validated");
  std::vector<std::pair<QString, qint64>> bars;
  for (const auto& [value, n] : order_.countBy(field)) {
    QString label = value.toString();
    // Validation states are stored as numbers and need their text; ratings are shown as the number
    // itself.
    if (which == 2) label = validationText(value.toInt());
    // Locations without a category would otherwise get a bar with no label.
    if (which == 0 && label.isEmpty()) label = QStringLiteral("(none)");
    bars.emplace_back(label, n);
  }
  chart_->setBars(std::move(bars));
}

}  // namespace bv
