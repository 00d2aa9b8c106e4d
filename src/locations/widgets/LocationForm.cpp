/*
 * Edits one location on three tabs and writes it back as an insert or an update, or deletes one
 * without building a window. The constructor loads the record into the controls, then reads them
 * back at once as the baseline that hasChanges() compares with. Controls are checked as they are
 * left, and save() runs the same steps again before it writes, stopping at the first refusal. The
 * category and date checks bring the right tab to the front and put the focus back on the refused
 * control.
 */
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

#include "data/DayDate.h"
#include "data/StandardMessages.h"
#include "locations/FormRules.h"
#include "locations/LocationFormRules.h"
#include "locations/widgets/CategoryPicker.h"
#include "locations/widgets/LocationControls.h"
#include "ui/ListViews.h"
#include "ui/ProcedureNames.h"
#include "ui/TabHighlighter.h"

namespace bv {
namespace {

// Dates are written and read back with this same picture, so a shown date can be parsed again.
const QString kShortDate = QStringLiteral("@d17");
// The property in which a date entry keeps its last accepted day.
const char* kDayProperty = "day";

// The description of a location's field: its width and its message.
const FieldDesc& described(const QString& name) {
  return LocationRecord::table().field(name);
}

// A date is typed as text in the short date picture.
constexpr int kDateEntryWidth = 40;

// Keeps the day number beside the text, so that an entry later made unreadable can return to it.
void setDay(QLineEdit* edit, int day) {
  edit->setProperty(kDayProperty, day);
  edit->setText(formatDate(day, kShortDate));
}

// A negative result means the text cannot be read, and the last accepted day is used instead. If
// the entry held day 80000 and its text is now unreadable, this gives 80000, so reading the
// controls in the middle of an edit never yields a negative day from the parser.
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
  // A delete needs only the open tables. The sheet and all control pointers stay null, so nothing
  // that uses them may run for this request.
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
  // The height comes from the size hint, so this has to follow the layout being filled.
  resize(dialogUnits(this, 320), sizeHint().height());

  load(location_);
  // Taken from the controls and not from the record, because a control may alter what it is given.
  // A stored rating of 12 shows as 10; with 10 in the baseline too, merely opening the form does
  // not count as a change.
  shown_ = fromControls();
  general_.address->setFocus();
}

LocationForm::~LocationForm() {
  categories_.close();
  locations_.close();
}

void LocationForm::buildGeneralTab() {
  auto* page = new QWidget(sheet_);
  auto* form = new QFormLayout(page);
  general_ = addGeneralControls(page, form, categories_, false);
  sheet_->addTab(page, QStringLiteral("General"));

  // A control is accepted when it is left after a change.
  connect(general_.address, &QLineEdit::editingFinished, this, [this] {
    // The signal also comes when the entry is left untouched. The mark is set by typing and
    // cleared by setText(), and clearing it here keeps one change from being handled twice, by
    // Return and then by leaving.
    if (!general_.address->isModified()) return;
    general_.address->setModified(false);
    locationAccepted();
  });
  QLineEdit* typed = general_.category->lineEdit();
  connect(typed, &QLineEdit::editingFinished, this, [this] { typedCategoryAccepted(); });
  // Return in the category is checked here: a refused category keeps the key
  // from reaching "&OK", whose save would refuse it a second time.
  typed->installEventFilter(this);
  connect(general_.browse, &QPushButton::clicked, this, &LocationForm::browseCategories);
}

void LocationForm::buildSiteInfoTab() {
  auto* page = new QWidget(sheet_);
  auto* form = new QFormLayout(page);
  siteInfo_ = fieldMemo(page, QStringLiteral("SiteInfo"));
  siteInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* box = new QGroupBox(described(QStringLiteral("Validated")).description, page);
  auto* boxLayout = new QHBoxLayout(box);
  validated_ = new QButtonGroup(this);
  const QStringList states{QStringLiteral("Unknown"), QStringLiteral("Passed"),
                           QStringLiteral("Failed")};
  // The button's id is the number stored in Validated: choosing "Passed" stores 1. Reordering the
  // names would change the meaning of stored records.
  for (int i = 0; i < states.size(); ++i) {
    auto* radio = new QRadioButton(states.at(i), box);
    radio->setObjectName(states.at(i));
    validated_->addButton(radio, i);
    boxLayout->addWidget(radio);
  }

  lastVisit_ = fieldEntry(page, QStringLiteral("LastVisit"), true, kDateEntryWidth);
  movedTo_ = fieldEntry(page, QStringLiteral("MovedTo"), true);
  lastValidated_ = fieldEntry(page, QStringLiteral("LastValidated"), true, kDateEntryWidth);
  for (QLineEdit* date : {lastVisit_, lastValidated_})
    connect(date, &QLineEdit::editingFinished, this, [this, date] { dateAccepted(date); });

  addPromptedRow(form, QStringLiteral("Site Info:"), siteInfo_);
  form->addRow(box);
  addPromptedRow(form, QStringLiteral("Last Visit:"), lastVisit_);
  addPromptedRow(form, QStringLiteral("Moved To:"), movedTo_);
  addPromptedRow(form, QStringLiteral("Last Validated:"), lastValidated_);
  sheet_->addTab(page, QStringLiteral("Site Info"));
}

void LocationForm::buildCustomTab() {
  auto* page = new QWidget(sheet_);
  auto* form = new QFormLayout(page);
  custom1_ = fieldEntry(page, QStringLiteral("Custom1"), true);
  custom2_ = fieldEntry(page, QStringLiteral("Custom2"), true);
  custom3_ = fieldEntry(page, QStringLiteral("Custom3"), true);
  addPromptedRow(form, QStringLiteral("Custom 1:"), custom1_);
  addPromptedRow(form, QStringLiteral("Custom 2:"), custom2_);
  addPromptedRow(form, QStringLiteral("Custom 3:"), custom3_);
  sheet_->addTab(page, QStringLiteral("Custom"));
}

void LocationForm::load(const LocationRecord& r) {
  general_.address->setText(r.Location);
  general_.description->setText(r.Description);  // cut to the entry's width
  general_.category->setCurrentIndex(-1);        // no entry chosen for the user
  general_.category->setEditText(r.Category);
  general_.rating->setValue(r.Rating);
  general_.keyword->setText(r.Keyword);
  general_.comments->setPlainText(r.Comments);
  general_.userName->setText(r.UserName);
  general_.password->setText(r.Password);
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
  // Starting from the held record carries through what has no control here, such as the position
  // and OriginalFilename.
  LocationRecord r = location_;
  general_.takeInto(r);
  r.SiteInfo = memoText(siteInfo_);
  // A stored value outside 0 to 2 checks no button on a fresh form, so checkedId() is -1 and the
  // stored value is kept.
  if (validated_->checkedId() >= 0) r.Validated = validated_->checkedId();
  r.LastVisit = shownDay(lastVisit_);
  r.MovedTo = movedTo_->text();
  r.LastValidated = shownDay(lastValidated_);
  r.Custom1 = custom1_->text();
  r.Custom2 = custom2_->text();
  r.Custom3 = custom3_->text();
  return r;
}

// Running this again from save() changes nothing once the keyword is filled, since only an empty
// one gets the scheme.
void LocationForm::locationAccepted() {
  general_.fillKeyword(inserting());
}

bool LocationForm::typedCategoryAccepted() {
  QLineEdit* typed = general_.category->lineEdit();
  // True here means there is nothing to refuse, not that the category was looked up. While
  // `checking_` is set the refusal message is taking the focus, and the entry's own signal must
  // not start a second check.
  if (!typed->isModified() || checking_) return true;
  typed->setModified(false);
  return categoryAccepted();
}

bool LocationForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == general_.category->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true swallows the key. The modified mark is already cleared by then, so another
    // Return without an edit passes on, and save() makes the check.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !typedCategoryAccepted()) return true;
  }
  return RecordForm::eventFilter(watched, event);
}

bool LocationForm::categoryAccepted() {
  if (locations_.categoryExists(general_.category->currentText())) return true;
  // Set before the message opens and cleared only after the focus is back, because each of these
  // steps can make the entry report that it was left.
  checking_ = true;
  messages().show(
      msg::fieldContentsError(QStringLiteral("Category"), QStringLiteral("Categories")));
  // The "General" tab has to be in front before the category can take the focus.
  sheet_->setCurrentIndex(0);
  general_.category->setFocus(Qt::OtherFocusReason);
  checking_ = false;
  return false;
}

bool LocationForm::dateAccepted(QLineEdit* edit) {
  const int day = parseDate(edit->text(), kShortDate);
  if (day < 0) {
    // An unreadable date goes back to the last date the entry held.
    setDay(edit, edit->property(kDayProperty).toInt());
    // Tab 1 is "Site Info", which holds both dates; save() can get here while another tab is in
    // front.
    sheet_->setCurrentIndex(1);
    edit->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Rewrites the text in the standard picture and makes this day the one a later unreadable entry
  // falls back to.
  setDay(edit, day);
  return true;
}

void LocationForm::browseCategories() {
  CategoryPicker select(session(), Request::Select, general_.category->currentText(), this);
  const Response response = select.run();
  const auto chosen = select.selected();
  // Both are needed: a completed picker and a category actually chosen. Otherwise the typed text
  // stays as it was.
  if (response == Response::Completed && chosen) {
    // Text set from code does not count as modified, so leaving the entry does not check it;
    // save() still does.
    general_.category->setEditText(chosen->Category);
    general_.rating->setFocus(Qt::OtherFocusReason);
  } else {
    general_.browse->setFocus(Qt::OtherFocusReason);
  }
}

bool LocationForm::hasChanges() {
  return recordChanged(shown_, fromControls());
}

bool LocationForm::save() {
  // Each control is accepted in order: the keyword rule, the category check, the dates.
  locationAccepted();
  // Called directly, not through typedCategoryAccepted(), so the category is looked up even if it
  // was never edited or was already refused once.
  if (!categoryAccepted()) return false;
  for (QLineEdit* date : {lastVisit_, lastValidated_})
    if (!dateAccepted(date)) return false;
  LocationRecord r = fromControls();
  const bool saved = inserting() ? locations_.insert(r) : locations_.update(r, &asRead_);
  if (!saved) return false;
  // Replaced only after a successful write, so location() still gives the earlier record when a
  // save fails.
  location_ = r;
  return true;
}

bool LocationForm::deleteRecord() {
  if (offersShortcutRemoval(location_.OriginalFilename) &&
      messages().show(removeLinkQuestion(location_.OriginalFilename)) == Button::Yes)
    QFile::remove(clip(location_.OriginalFilename));  // a failure is not reported
  // Any answer but Yes leaves the record in the table.
  if (messages().show(msg::confirmDelete()) != Button::Yes) return false;
  if (location_.position == 0) {
    // A record not read from the table: find it by its address.
    const auto stored = locations_.fetch(QStringLiteral("K_Location"), location_);
    if (!stored) return false;
    // The whole stored record replaces the given one, so that remove() gets its position. With no
    // match the delete ends above with nothing removed from the table.
    location_ = *stored;
  }
  return locations_.remove(location_);
}

QWidget* LocationForm::firstControl() {
  // A control on a hidden tab cannot take the focus, so its tab is shown first.
  sheet_->setCurrentIndex(0);
  return general_.address;
}

}  // namespace bv
