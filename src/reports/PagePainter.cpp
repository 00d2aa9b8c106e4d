// Report pages onto a device, and the PDF file that takes them one by one.
#include "reports/PagePainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace bv {

QRectF fullPageRect(const QPagedPaintDevice& device) {
  const QPageLayout layout = device.pageLayout();
  return QRectF(QPointF(0, 0), layout.fullRectPixels(device.logicalDpiX()).size());
}

void paintReportPage(QPainter& painter, const ReportFonts& fonts, const ReportPage& page,
                     const QRectF& devicePage) {
  painter.save();
  const double scale = qMin(devicePage.width() / kReportPageSize.width(),
                            devicePage.height() / kReportPageSize.height());
  painter.translate(devicePage.topLeft());
  painter.scale(scale, scale);
  painter.setPen(Qt::NoPen);
  for (const PageBox& b : page.boxes) painter.fillRect(b.rect, b.fill);
  painter.setPen(Qt::black);
  ReportFont current = ReportFont::Detail;
  bool fontSet = false;
  for (const PageText& t : page.texts) {
    if (!fontSet || t.font != current) {
      painter.setFont(fonts.font(t.font));
      current = t.font;
      fontSet = true;
    }
    painter.drawText(t.at, t.text);
  }
  painter.restore();
}

struct PdfPageWriter::Parts {
  explicit Parts(const QString& path) : file(path) {}
  QSaveFile file;
  std::unique_ptr<QPdfWriter> writer;
  std::unique_ptr<QPainter> painter;
};

PdfPageWriter::PdfPageWriter(const ReportFonts& fonts, const QString& path, const QString& title)
    : fonts_(fonts), parts_(std::make_unique<Parts>(path)) {
  if (!parts_->file.open(QIODevice::WriteOnly)) {
    error_ = parts_->file.errorString();
    return;
  }
  parts_->writer = std::make_unique<QPdfWriter>(&parts_->file);
  QPdfWriter& w = *parts_->writer;
  w.setResolution(static_cast<int>(kReportDpi));
  w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  w.setTitle(title);
  w.setCreator(QStringLiteral("Brenvolt 2000"));
}

PdfPageWriter::~PdfPageWriter() {
  // An uncommitted file is dropped: the painter ends into the temporary file only.
  if (parts_->painter) parts_->painter->end();
  parts_->file.cancelWriting();
}

bool PdfPageWriter::isOpen() const {
  return parts_->writer != nullptr;
}

bool PdfPageWriter::takePage(ReportPage&& page) {
  if (!isOpen()) return false;
  if (!parts_->painter) {
    parts_->painter = std::make_unique<QPainter>();
    if (!parts_->painter->begin(parts_->writer.get())) {
      error_ = QStringLiteral("the PDF writer did not start");
      return false;
    }
  } else if (!parts_->writer->newPage()) {
    error_ = parts_->file.errorString();
    return false;
  }
  paintReportPage(*parts_->painter, fonts_, page, fullPageRect(*parts_->writer));
  ++pages_;
  if (parts_->file.error() != QFileDevice::NoError) {
    error_ = parts_->file.errorString();
    return false;
  }
  return true;
}

bool PdfPageWriter::commit() {
  if (!isOpen()) return false;
  if (!parts_->painter) {
    error_ = QStringLiteral("the report has no page");
    return false;
  }
  parts_->painter->end();
  parts_->painter.reset();
  if (parts_->file.error() != QFileDevice::NoError || !parts_->file.commit()) {
    error_ = parts_->file.errorString();
    return false;
  }
  return true;
}

}  // namespace bv
