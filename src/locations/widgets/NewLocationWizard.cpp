// The new-location wizard: its capture, its three pages and the enabling of
// its buttons.
#include "locations/widgets/NewLocationWizard.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/StandardMessages.h"
#include "locations/LocationFormRules.h"
#include "locations/widgets/CategoryPicker.h"
#include "locations/widgets/LocationControls.h"
#include "platform/DesktopWindows.h"
#include "ui/ListViews.h"
#include "ui/ProcedureNames.h"

namespace bv {
namespace {

const char* kShownProperty = "shownWhenEntered";

// The text a control shows, to tell whether it was changed while it had the focus.
QString shownText(const QObject* control) {
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) return memo->toPlainText();
  if (auto* spin = qobject_cast<const QSpinBox*>(control)) return QString::number(spin->value());
  return {};
}

}  // namespace

NewLocationWizard::NewLocationWizard(WindowSession& session, DesktopWindows& desktop,
                                     QWidget* parent)
    : ProcedureWindow(session, procedure::WizardNewURL, parent),
      locations_(program().storage(), program().messages()),
      categories_(program().storage(), program().messages()) {
  locations_.open();
  categories_.open();
  setWindowTitle(QStringLiteral("New Location"));

  // The desktop is read once, before the first page shows.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  capture_ = capture(desktop);
  QApplication::restoreOverrideCursor();
  pickHidden_ = capture_.pickList.size() < 2;

  pages_ = new QStackedWidget(this);
  pages_->setObjectName(QStringLiteral("Pages"));
  pages_->addWidget(buildPickPage());
  pages_->addWidget(buildGeneralPage());
  pages_->addWidget(buildSiteInfoPage());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buildButtons());
  resize(dialogUnits(this, 320), sizeHint().height());

  if (pickHidden_ && !capture_.pickList.empty())
    fillControls(capture_.pickList.front().URL, capture_.pickList.front().TITLE);
  showPage(pickHidden_ ? GeneralPage : PickPage);
}

NewLocationWizard::~NewLocationWizard() {
  categories_.close();
  locations_.close();
}

QWidget* NewLocationWizard::buildPickPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName(QStringLiteral("PickURL"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(
      new QLabel(QStringLiteral("Select the browser window to capture, then press Next."), page));
  pickList_ = new QTreeWidget(page);
  pickList_->setObjectName(QStringLiteral("PickList"));
  pickList_->setRootIsDecorated(false);
  pickList_->setAllColumnsShowFocus(true);
  pickList_->setHeaderLabels({QStringLiteral("Browser Window"), QStringLiteral("URL")});
  pickList_->header()->resizeSection(0, dialogUnits(pickList_, 135));
  pickList_->header()->setStretchLastSection(true);
  // Each heading over what it names: the window's title, then the address it shows.
  for (const CapturedWindow& entry : capture_.pickList)
    new QTreeWidgetItem(pickList_, {entry.TITLE, entry.URL});
  if (pickList_->topLevelItemCount() > 0) pickList_->setCurrentItem(pickList_->topLevelItem(0));
  layout->addWidget(pickList_, 1);
  return page;
}

QWidget* NewLocationWizard::buildGeneralPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName(QStringLiteral("General"));
  auto* layout = new QVBoxLayout(page);
  if (capture_.blind) {
    auto* hint = new QLabel(kCaptureBlindHint, page);
    hint->setObjectName(QStringLiteral("CaptureHint"));
    hint->setWordWrap(true);  // one sentence, kept whole in a narrow window
    layout->addWidget(hint);
  }
  auto* form = new QFormLayout;
  layout->addLayout(form);

  general_ = addGeneralControls(page, form, categories_, true);
  general_.browse->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));

  // A control is accepted when it is left (or Return is pressed) after a change.
  for (QLineEdit* e : {general_.address, general_.description, general_.category->lineEdit(),
                       general_.keyword, general_.userName, general_.password})
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      if (!e->isModified()) return;
      e->setModified(false);
      const bool categoryFound = controlAccepted();
      if (e == general_.address) locationAccepted();
      if (!categoryFound && e == general_.category->lineEdit())
        general_.category->setFocus(Qt::OtherFocusReason);
    });
  connect(general_.category, &QComboBox::activated, this, [this] { controlAccepted(); });
  for (QWidget* w :
       {static_cast<QWidget*>(general_.rating), static_cast<QWidget*>(general_.comments)})
    w->installEventFilter(this);
  connect(general_.browse, &QPushButton::clicked, this, &NewLocationWizard::browseCategories);
  return page;
}

QWidget* NewLocationWizard::buildSiteInfoPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName(QStringLiteral("Site Info"));
  auto* form = new QFormLayout(page);
  siteInfo_ = fieldMemo(page, QStringLiteral("SiteInfo"));
  addPromptedRow(form, QStringLiteral("Site Info:"), siteInfo_);
  return page;
}

QLayout* NewLocationWizard::buildButtons() {
  auto button = [this](const QString& text, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  back_ = button(QStringLiteral("&Back"), QStringLiteral("BackButton"));
  next_ = button(QStringLiteral("&Next"), QStringLiteral("NextButton"));
  finish_ = button(QStringLiteral("&Finish"), QStringLiteral("FinishButton"));
  finish_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  cancel_ = button(QStringLiteral("Cancel"), QStringLiteral("CancelButton"));
  cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  connect(back_, &QPushButton::clicked, this, &NewLocationWizard::back);
  connect(next_, &QPushButton::clicked, this, &NewLocationWizard::next);
  connect(finish_, &QPushButton::clicked, this, &NewLocationWizard::finish);
  connect(cancel_, &QPushButton::clicked, this, &NewLocationWizard::reject);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : {back_, next_, finish_, cancel_}) row->addWidget(b);
  return row;
}

Response NewLocationWizard::run() {
  exec();
  return response_;
}

NewLocationWizard::Page NewLocationWizard::page() const {
  return static_cast<Page>(pages_->currentIndex());
}

int NewLocationWizard::neighbour(Page from, int step) const {
  for (int p = from + step; p >= PickPage && p <= SiteInfoPage; p += step)
    if (!pageHidden(static_cast<Page>(p))) return p;
  return -1;
}

void NewLocationWizard::showPage(Page p) {
  pages_->setCurrentIndex(p);
  updateButtons();
  if (p == PickPage)
    pickList_->setFocus(Qt::OtherFocusReason);
  else if (p == GeneralPage)
    general_.address->setFocus(Qt::OtherFocusReason);
  else
    siteInfo_->setFocus(Qt::OtherFocusReason);
}

void NewLocationWizard::updateButtons() {
  const Page p = page();
  const bool last = neighbour(p, 1) < 0;
  back_->setEnabled(neighbour(p, -1) >= 0);
  next_->setEnabled(!last && !(p == GeneralPage && categoryRefused_));
  // "&Next" is the default button but on the last page, where "&Finish" is.
  next_->setDefault(!last);
  finish_->setDefault(last);
}

void NewLocationWizard::fillControls(const QString& location, const QString& description) {
  general_.address->setText(location);
  general_.description->setText(description);  // cut to the entry's width
  takeControls();
}

void NewLocationWizard::takeControls() {
  general_.takeInto(record_);
  record_.SiteInfo = memoText(siteInfo_);
}

bool NewLocationWizard::categoryChecked() {
  if (locations_.categoryExists(general_.category->currentText())) return true;
  program().messages().show(
      msg::fieldContentsError(QStringLiteral("Category"), QStringLiteral("Categories")));
  return false;
}

bool NewLocationWizard::controlAccepted() {
  categoryRefused_ = page() == GeneralPage && !categoryChecked();
  updateButtons();
  return !categoryRefused_;
}

void NewLocationWizard::locationAccepted() {
  general_.fillKeyword(true);
}

bool NewLocationWizard::eventFilter(QObject* watched, QEvent* event) {
  // The rating and the comments are accepted when they are left after a change.
  if (watched == general_.rating || watched == general_.comments) {
    if (event->type() == QEvent::FocusIn) watched->setProperty(kShownProperty, shownText(watched));
    if (event->type() == QEvent::FocusOut &&
        watched->property(kShownProperty).toString() != shownText(watched)) {
      watched->setProperty(kShownProperty, shownText(watched));
      controlAccepted();
    }
  }
  return ProcedureWindow::eventFilter(watched, event);
}

void NewLocationWizard::browseCategories() {
  CategoryPicker select(session(), Request::Select, general_.category->currentText(), this);
  const Response answer = select.run();
  const auto chosen = select.selected();
  if (answer == Response::Completed && chosen) {
    general_.category->setEditText(chosen->Category);
    controlAccepted();
    general_.rating->setFocus(Qt::OtherFocusReason);
  } else {
    general_.browse->setFocus(Qt::OtherFocusReason);
  }
}

void NewLocationWizard::back() {
  const int p = neighbour(page(), -1);
  if (p >= 0) showPage(static_cast<Page>(p));
}

void NewLocationWizard::next() {
  takeControls();
  if (page() == PickPage) {
    // The highlighted window's address and title, over whatever was typed since.
    const int row = pickList_->indexOfTopLevelItem(pickList_->currentItem());
    if (row >= 0 && row < static_cast<int>(capture_.pickList.size()))
      fillControls(capture_.pickList[row].URL, capture_.pickList[row].TITLE);
  }
  if (page() == GeneralPage && !controlAccepted()) {
    general_.category->setFocus(Qt::OtherFocusReason);
    return;
  }
  const int p = neighbour(page(), 1);
  if (p >= 0) showPage(static_cast<Page>(p));
}

void NewLocationWizard::finish() {
  // Every control accepted in order: the keyword from the scheme, then the category.
  locationAccepted();
  if (!categoryChecked()) {
    categoryRefused_ = true;
    showPage(GeneralPage);
    general_.category->setFocus(Qt::OtherFocusReason);
    return;
  }
  takeControls();
  LocationRecord r = record_;
  if (!locations_.insert(r)) return;  // the table's message was shown; the wizard stays
  record_ = r;
  done(Accepted);
}

void NewLocationWizard::done(int result) {
  response_ = result == Accepted ? Response::Completed : Response::Cancelled;
  ProcedureWindow::done(result);
}

}  // namespace bv
