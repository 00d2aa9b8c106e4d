#pragma once
// The graph of the locations list: how many of the listed locations fall in
// each category, each rating or each validation state, as bars.
#include <QWidget>
#include <utility>
#include <vector>

#include "ui/ProcedureWindow.h"

class QComboBox;

namespace bv {

class LocationOrder;

// The bars, drawn with QPainter: one label and count per bar.
class BarChart : public QWidget {
  Q_OBJECT
 public:
  explicit BarChart(QWidget* parent = nullptr) : QWidget(parent) {}
  void setBars(std::vector<std::pair<QString, qint64>> bars);
  const std::vector<std::pair<QString, qint64>>& bars() const { return bars_; }
  QSize sizeHint() const override { return {520, 320}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::pair<QString, qint64>> bars_;
};

class LocationGraph : public ProcedureWindow {
  Q_OBJECT
 public:
  // The counts are taken from the order (its limits and its column filter).
  LocationGraph(WindowSession& session, LocationOrder& order, QWidget* parent = nullptr);
  QComboBox* choice() const { return choice_; }
  BarChart* chart() const { return chart_; }

 private:
  void count();
  LocationOrder& order_;
  QComboBox* choice_ = nullptr;
  BarChart* chart_ = nullptr;
};

}  // namespace bv
