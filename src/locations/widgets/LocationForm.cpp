#include "locations/widgets/LocationForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "data/DayDate.h"
#include "data/StandardMessages.h"
#include "locations/FormRules.h"
#include "locations/LocationFormRules.h"
#include "locations/widgets/CategoryPicker.h"
#include "ui/ListViews.h"
#include "ui/ProcedureNames.h"
#include "ui/TabHighlighter.h"

namespace bv {
namespace {

const QString kShortDate = QStringLiteral("@d17");
const char* kDayProperty = "day";

// The description of a location's field: its width and its message.
const FieldDesc& described(const QString& name) {
  return LocationRecord::table().field(name);
}

// The description entry shows fewer characters than its field holds.
constexpr int kDescriptionEntryWidth = 100;
// A date is typed as text in the short date picture.
constexpr int kDateEntryWidth = 40;

// An entry for a field with its status-bar message, and the same text as its
// tip when asked; it takes the field's width unless told fewer.
QLineEdit* entry(QWidget* parent, const QString& name, bool tip = false,
                 int widest = std::numeric_limits<int>::max()) {
  const FieldDesc& f = described(name);
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setMaxLength(f.isText() ? std::min(f.width, widest) : widest);
  e->setStatusTip(f.description);
  if (tip) e->setToolTip(f.description);
  return e;
}

QPlainTextEdit* memo(QWidget* parent, const QString& name) {
  const FieldDesc& f = described(name);
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  m->setStatusTip(f.description);
  m->setTabChangesFocus(true);
  limitMemo(m, f.width);
  return m;
}

void addRow(QFormLayout* form, const QString& prompt, QWidget* field) {
  auto* label = new QLabel(prompt, field->parentWidget());
  label->setBuddy(field);
  form->addRow(label, field);
}

void setDay(QLineEdit* edit, int day) {
  edit->setProperty(kDayProperty, day);
  edit->setText(formatDate(day, kShortDate));
}

int shownDay(const QLineEdit* edit) {
  const int day = parseDate(edit->text(), kShortDate);
  return day >= 0 ? day : edit->property(kDayProperty).toInt();
}

}  // namespace

LocationForm::LocationForm(WindowSession& session, Request request, const LocationRecord& location,
                           QWidget* parent)
    : RecordForm(session, procedure::UpdateBRENVOLT, request, parent),
      locations_(program().storage(), messages()),
      categories_(program().storage(), messages()),
      location_(location),
      asRead_(location) {
  locations_.open();
  categories_.open();
  if (request == Request::Delete) return;
  setPlacementEnabled(false);
  setWindowTitle(inserting() ? QStringLiteral("New Location") : QStringLiteral("Edit Location"));

  sheet_ = new QTabWidget(this);
  buildGeneralTab();
  buildSiteInfoTab();
  buildCustomTab();
  installTabHighlighter(sheet_);

  QDialogButtonBox* buttons = okCancelButtons();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sheet_);
  layout->addWidget(buttons);
  resize(dialogUnits(this, 320), sizeHint().height());

  load(location_);
  shown_ = fromControls();
  address_->setFocus();
}

LocationForm::~LocationForm() {
  categories_.close();
  locations_.close();
}

void LocationForm::buildGeneralTab() {
  auto* page = new QWidget(sheet_);
  auto* form = new QFormLayout(page);
  address_ = entry(page, QStringLiteral("Location"));
  description_ = entry(page, QStringLiteral("Description"), false, kDescriptionEntryWidth);

  category_ = new QComboBox(page);
  category_->setObjectName(QStringLiteral("Category"));
  category_->setEditable(true);
  category_->setInsertPolicy(QComboBox::NoInsert);
  category_->lineEdit()->setMaxLength(described(QStringLiteral("Category")).width);
  category_->setStatusTip(described(QStringLiteral("Category")).description);
  for (const CategoryRecord& c : fileableCategories(categories_)) category_->addItem(c.Category);
  browse_ = new QPushButton(QStringLiteral("&Browse"), page);
  browse_->setObjectName(QStringLiteral("BrowseButton"));
  browse_->setStatusTip(QStringLiteral("Select Category"));
  browse_->setAutoDefault(false);
  auto* categoryRow = new QHBoxLayout;
  categoryRow->addWidget(category_, 1);
  categoryRow->addWidget(browse_);

  rating_ = new QSpinBox(page);
  rating_->setObjectName(QStringLiteral("Rating"));
  rating_->setRange(0, 10);
  rating_->setSingleStep(1);
  rating_->setSpecialValueText(QStringLiteral(" "));  // zero shows blank
  rating_->setStatusTip(described(QStringLiteral("Rating")).description);
  keyword_ = entry(page, QStringLiteral("Keyword"));
  comments_ = memo(page, QStringLiteral("Comments"));
  userName_ = entry(page, QStringLiteral("UserName"), true);
  password_ = entry(page, QStringLiteral("Password"), true);

  addRow(form, QStringLiteral("&Location:"), address_);
  addRow(form, QStringLiteral("&Description:"), description_);
  auto* categoryPrompt = new QLabel(QStringLiteral("&Category:"), page);
  categoryPrompt->setBuddy(category_);
  form->addRow(categoryPrompt, categoryRow);
  addRow(form, QStringLiteral("&Rating:"), rating_);
  addRow(form, QStringLiteral("&Keyword:"), keyword_);
  addRow(form, QStringLiteral("Comments:"), comments_);
  addRow(form, QStringLiteral("User Name:"), userName_);
  addRow(form, QStringLiteral("Password:"), password_);
  sheet_->addTab(page, QStringLiteral("General"));

  // A control is accepted when it is left after a change.
  connect(address_, &QLineEdit::editingFinished, this, [this] {
    if (!address_->isModified()) return;
    address_->setModified(false);
    locationAccepted();
  });
  QLineEdit* typed = category_->lineEdit();
  connect(typed, &QLineEdit::editingFinished, this, [this] { typedCategoryAccepted(); });
  // Return in the category is checked here: a refused category keeps the key
  // from reaching "&OK", whose save would refuse it a second time.
  typed->installEventFilter(this);
  connect(browse_, &QPushButton::clicked, this, &LocationForm::browseCategories);
}

void LocationForm::buildSiteInfoTab() {
  auto* page = new QWidget(sheet_);
  auto* form = new QFormLayout(page);
  siteInfo_ = memo(page, QStringLiteral("SiteInfo"));
  siteInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* box = new QGroupBox(described(QStringLiteral("Validated")).description, page);
  auto* boxLayout = new QHBoxLayout(box);
  validated_ = new QButtonGroup(this);
  const QStringList states{QStringLiteral("Unknown"), QStringLiteral("Passed"),
                           QStringLiteral("Failed")};
  for (int i = 0; i < states.size(); ++i) {
    auto* radio = new QRadioButton(states.at(i), box);
    radio->setObjectName(states.at(i));
    validated_->addButton(radio, i);
    boxLayout->addWidget(radio);
  }

  lastVisit_ = entry(page, QStringLiteral("LastVisit"), true, kDateEntryWidth);
  movedTo_ = entry(page, QStringLiteral("MovedTo"), true);
  lastValidated_ = entry(page, QStringLiteral("LastValidated"), true, kDateEntryWidth);
  for (QLineEdit* date : {lastVisit_, lastValidated_})
    connect(date, &QLineEdit::editingFinished, this, [this, date] { dateAccepted(date); });

  addRow(form, QStringLiteral("Site Info:"), siteInfo_);
  form->addRow(box);
  addRow(form, QStringLiteral("Last Visit:"), lastVisit_);
  addRow(form, QStringLiteral("Moved To:"), movedTo_);
  addRow(form, QStringLiteral("Last Validated:"), lastValidated_);
  sheet_->addTab(page, QStringLiteral("Site Info"));
}

void LocationForm::buildCustomTab() {
  auto* page = new QWidget(sheet_);
  auto* form = new QFormLayout(page);
  custom1_ = entry(page, QStringLiteral("Custom1"), true);
  custom2_ = entry(page, QStringLiteral("Custom2"), true);
  custom3_ = entry(page, QStringLiteral("Custom3"), true);
  addRow(form, QStringLiteral("Custom 1:"), custom1_);
  addRow(form, QStringLiteral("Custom 2:"), custom2_);
  addRow(form, QStringLiteral("Custom 3:"), custom3_);
  sheet_->addTab(page, QStringLiteral("Custom"));
}

void LocationForm::load(const LocationRecord& r) {
  address_->setText(r.Location);
  description_->setText(r.Description);  // cut to the entry's width
  category_->setCurrentIndex(-1);        // no entry chosen for the user
  category_->setEditText(r.Category);
  rating_->setValue(r.Rating);
  keyword_->setText(r.Keyword);
  comments_->setPlainText(r.Comments);
  userName_->setText(r.UserName);
  password_->setText(r.Password);
  siteInfo_->setPlainText(r.SiteInfo);
  if (QAbstractButton* state = validated_->button(r.Validated)) state->setChecked(true);
  setDay(lastVisit_, r.LastVisit);
  movedTo_->setText(r.MovedTo);
  setDay(lastValidated_, r.LastValidated);
  custom1_->setText(r.Custom1);
  custom2_->setText(r.Custom2);
  custom3_->setText(r.Custom3);
}

LocationRecord LocationForm::fromControls() const {
  LocationRecord r = location_;
  r.Location = address_->text();
  r.Description = description_->text();
  r.Category = category_->currentText();
  r.Rating = rating_->value();
  r.Keyword = keyword_->text();
  r.Comments = memoText(comments_);
  r.UserName = userName_->text();
  r.Password = password_->text();
  r.SiteInfo = memoText(siteInfo_);
  if (validated_->checkedId() >= 0) r.Validated = validated_->checkedId();
  r.LastVisit = shownDay(lastVisit_);
  r.MovedTo = movedTo_->text();
  r.LastValidated = shownDay(lastValidated_);
  r.Custom1 = custom1_->text();
  r.Custom2 = custom2_->text();
  r.Custom3 = custom3_->text();
  return r;
}

void LocationForm::locationAccepted() {
  LocationRecord r;
  r.Location = address_->text();
  r.Keyword = keyword_->text();
  fillKeywordFromScheme(r, inserting());
  if (r.Keyword != keyword_->text()) keyword_->setText(r.Keyword);
}

bool LocationForm::typedCategoryAccepted() {
  QLineEdit* typed = category_->lineEdit();
  if (!typed->isModified() || checking_) return true;
  typed->setModified(false);
  return categoryAccepted();
}

bool LocationForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == category_->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !typedCategoryAccepted()) return true;
  }
  return RecordForm::eventFilter(watched, event);
}

bool LocationForm::categoryAccepted() {
  if (locations_.categoryExists(category_->currentText())) return true;
  checking_ = true;
  messages().show(
      msg::fieldContentsError(QStringLiteral("Category"), QStringLiteral("Categories")));
  sheet_->setCurrentIndex(0);
  category_->setFocus(Qt::OtherFocusReason);
  checking_ = false;
  return false;
}

bool LocationForm::dateAccepted(QLineEdit* edit) {
  const int day = parseDate(edit->text(), kShortDate);
  if (day < 0) {
    // An unreadable date goes back to the last date the entry held.
    setDay(edit, edit->property(kDayProperty).toInt());
    sheet_->setCurrentIndex(1);
    edit->setFocus(Qt::OtherFocusReason);
    return false;
  }
  setDay(edit, day);
  return true;
}

void LocationForm::browseCategories() {
  CategoryPicker select(session(), Request::Select, category_->currentText(), this);
  const Response response = select.run();
  const auto chosen = select.selected();
  if (response == Response::Completed && chosen) {
    category_->setEditText(chosen->Category);
    rating_->setFocus(Qt::OtherFocusReason);
  } else {
    browse_->setFocus(Qt::OtherFocusReason);
  }
}

bool LocationForm::hasChanges() {
  return recordChanged(shown_, fromControls());
}

bool LocationForm::save() {
  // Each control is accepted in order: the keyword rule, the category check, the dates.
  locationAccepted();
  if (!categoryAccepted()) return false;
  for (QLineEdit* date : {lastVisit_, lastValidated_})
    if (!dateAccepted(date)) return false;
  LocationRecord r = fromControls();
  const bool saved = inserting() ? locations_.insert(r) : locations_.update(r, &asRead_);
  if (!saved) return false;
  location_ = r;
  return true;
}

bool LocationForm::deleteRecord() {
  if (offersShortcutRemoval(location_.OriginalFilename) &&
      messages().show(removeLinkQuestion(location_.OriginalFilename)) == Button::Yes)
    QFile::remove(clip(location_.OriginalFilename));  // a failure is not reported
  if (messages().show(msg::confirmDelete()) != Button::Yes) return false;
  if (location_.position == 0) {
    // A record not read from the table: find it by its address.
    const auto stored = locations_.fetch(QStringLiteral("K_Location"), location_);
    if (!stored) return false;
    location_ = *stored;
  }
  return locations_.remove(location_);
}

QWidget* LocationForm::firstControl() {
  sheet_->setCurrentIndex(0);
  return address_;
}

}  // namespace bv
