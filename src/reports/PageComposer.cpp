// Details onto pages, with header and footer.
#include "reports/PageComposer.h"

namespace bv {

QString pageFooterText(int number) {
  return QStringLiteral("Page ") + QString::number(number).rightJustified(4, QLatin1Char(' '));
}

PageComposer::PageComposer(const ReportFonts& fonts, PageSink& sink, Header header)
    : fonts_(fonts), sink_(sink), header_(std::move(header)) {}

double PageComposer::bottom() const {
  // The footer's line sits in the bottom margin's upper part; the body stops above it.
  return kReportPageSize.height() - kReportMargin - fonts_.lineHeight(ReportFont::Footer) * 1.5;
}

double PageComposer::bodyHeight() const {
  return bottom() - bodyTop_;
}

void PageComposer::openPage() {
  open_.emplace();
  open_->number = made_ + 1;
  const double taken = header_ ? header_(*open_, kReportMargin) : 0;
  bodyTop_ = kReportMargin + taken;
  y_ = bodyTop_;
}

bool PageComposer::closePage() {
  if (!open_) return true;
  const QString footer = pageFooterText(open_->number);
  const double x = (contentWidth() - fonts_.width(ReportFont::Footer, footer)) / 2 + kReportMargin;
  const double baseline = kReportPageSize.height() - kReportMargin;
  open_->texts.push_back({QPointF(x, baseline), ReportFont::Footer, footer});
  ReportPage page = std::move(*open_);
  open_.reset();
  ++made_;
  return sink_.takePage(std::move(page));
}

bool PageComposer::add(const DetailBlock& block) {
  if (!open_) openPage();
  double height = 0;
  for (const DetailRow& r : block) height += r.height;
  // A block that fits a fresh page is not broken; one that does not is broken between rows.
  if (y_ + height > bottom() && y_ > bodyTop_ && height <= bodyHeight()) {
    if (!closePage()) return false;
    openPage();
  }
  for (const DetailRow& r : block) {
    if (y_ + r.height > bottom() && y_ > bodyTop_) {
      if (!closePage()) return false;
      openPage();
    }
    for (const PageText& t : r.texts)
      open_->texts.push_back({QPointF(kReportMargin + t.at.x(), y_ + t.at.y()), t.font, t.text});
    y_ += r.height;
  }
  return true;
}

bool PageComposer::finish() {
  return closePage();
}

}  // namespace bv
