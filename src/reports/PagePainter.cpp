// Report pages onto a device, and the PDF file that takes them one by one.
#include "reports/PagePainter.h"

#include <QGlyphRun>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "data/WholeFile.h"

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
  const auto& texts = page.texts;
  // A PDF engine (a file, or a printer) takes the texts as glyphs side by side,
  // those on one baseline in one font as one run: the layout measured them so,
  // and the characters stay in the file for reading and searching. Any other
  // engine (the preview's) takes each text as text.
  if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf) {
    QGlyphRun run;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (size_t i = 0; i < texts.size();) {
      const PageText& first = texts[i];
      if (!fonts.paintsAsGlyphs(first.font, first.text)) {
        painter.setFont(fonts.font(first.font));
        painter.drawText(first.at, first.text);
        ++i;
        continue;
      }
      const QRawFont& raw = fonts.rawFont(first.font);
      glyphs.clear();
      positions.clear();
      for (; i < texts.size() && texts[i].font == first.font && texts[i].at.y() == first.at.y() &&
             (&texts[i] == &first || fonts.paintsAsGlyphs(texts[i].font, texts[i].text));
           ++i) {
        const QList<quint32> g = raw.glyphIndexesForString(texts[i].text);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(g);
        // Whole dots (1/600 inch): the file then holds short numbers, and less of them.
        double x = texts[i].at.x() - first.at.x();
        for (qsizetype k = 0; k < g.size(); ++k) {
          glyphs << g[k];
          positions << QPointF(std::round(x), 0);
          x += advances[k].x();
        }
      }
      run.setRawFont(raw);
      run.setGlyphIndexes(glyphs);
      run.setPositions(positions);
      painter.drawGlyphRun(QPointF(std::round(first.at.x()), std::round(first.at.y())), run);
    }
  } else {
    std::optional<ReportFont> current;
    for (const PageText& t : texts) {
      if (t.font != current) painter.setFont(fonts.font(*(current = t.font)));
      painter.drawText(t.at, t.text);
    }
  }
  painter.restore();
}

struct PdfPageWriter::Parts {
  explicit Parts(const QString& path) : file(path) {}
  QSaveFile file;
  QString title;
  std::thread painter;
  std::mutex lock;
  std::condition_variable changed;
  std::deque<ReportPage> waiting;  // made, not yet painted
  bool ending = false;             // no more pages come
  bool dropped = false;            // the document is not wanted
  bool opened = false;
  bool failed = false;
  QString error;
  int painted = 0;
  static constexpr size_t kMostWaiting = 8;

  void fail(const QString& why) {
    std::lock_guard<std::mutex> g(lock);
    if (!failed) error = why;
    failed = true;
    changed.notify_all();
  }
  // The painting thread: the writer and its painter live and work here only.
  void paint() {
    const ReportFonts fonts;
    QPdfWriter writer(&file);
    writer.setResolution(static_cast<int>(kReportDpi));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Brenvolt 2000"));
    QPainter painter;
    for (;;) {
      ReportPage page;
      {
        std::unique_lock<std::mutex> g(lock);
        changed.wait(g, [this] { return !waiting.empty() || ending || dropped || failed; });
        if (dropped || failed || waiting.empty()) break;
        page = std::move(waiting.front());
        waiting.pop_front();
        changed.notify_all();
      }
      if (!painter.isActive()) {
        if (!painter.begin(&writer)) {
          fail(QStringLiteral("the PDF writer did not start"));
          break;
        }
      } else if (!writer.newPage()) {
        fail(file.errorString());
        break;
      }
      paintReportPage(painter, fonts, page, fullPageRect(writer));
      if (file.error() != QFileDevice::NoError) {
        fail(file.errorString());
        break;
      }
      std::lock_guard<std::mutex> g(lock);
      ++painted;
    }
    if (painter.isActive()) painter.end();
    if (file.error() != QFileDevice::NoError) fail(file.errorString());
  }
  void stop(bool drop) {
    {
      std::lock_guard<std::mutex> g(lock);
      ending = true;
      dropped = dropped || drop;
      changed.notify_all();
    }
    if (painter.joinable()) painter.join();
  }
};

PdfPageWriter::PdfPageWriter(const QString& path, const QString& title)
    : parts_(std::make_unique<Parts>(path)) {
  if (!parts_->file.open(QIODevice::WriteOnly)) {
    parts_->error = parts_->file.errorString();
    parts_->failed = true;
    return;
  }
  parts_->title = title;
  parts_->opened = true;
  parts_->painter = std::thread([p = parts_.get()] { p->paint(); });
}

PdfPageWriter::~PdfPageWriter() {
  parts_->stop(true);
  parts_->file.cancelWriting();  // nothing when committed
}

bool PdfPageWriter::isOpen() const {
  return parts_->opened;
}

bool PdfPageWriter::takePage(ReportPage&& page) {
  std::unique_lock<std::mutex> g(parts_->lock);
  // The layout waits when the painting is behind by a few pages.
  parts_->changed.wait(
      g, [this] { return parts_->waiting.size() < Parts::kMostWaiting || parts_->failed; });
  if (parts_->failed || parts_->ending) return false;
  parts_->waiting.push_back(std::move(page));
  parts_->changed.notify_all();
  return true;
}

bool PdfPageWriter::commit() {
  if (!parts_->painter.joinable()) return false;
  parts_->stop(false);
  if (parts_->failed) return false;
  if (parts_->painted == 0) {
    parts_->error = QStringLiteral("the report has no page");
    return false;
  }
  if (!commitWholeFile(parts_->file, &parts_->error)) return false;
  return true;
}

QString PdfPageWriter::error() const {
  std::lock_guard<std::mutex> g(parts_->lock);
  return parts_->error;
}

int PdfPageWriter::pages() const {
  std::lock_guard<std::mutex> g(parts_->lock);
  return parts_->painted;
}

}  // namespace bv
