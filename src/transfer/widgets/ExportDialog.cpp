// The export dialog: its controls, the History list, the INI keys and the run.
#include "transfer/widgets/ExportDialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

#include "data/DayDate.h"
#include "data/FileManager.h"
#include "data/Program.h"
#include "data/StandardMessages.h"
#include "data/Text.h"
#include "formats/ExportTypes.h"
#include "jobs/JobRunner.h"
#include "locations/LaunchTarget.h"
#include "platform/Clock.h"
#include "transfer/ExportJob.h"
#include "transfer/FileHistory.h"
#include "ui/FileDialogs.h"
#include "ui/KeepPlace.h"
#include "ui/ProcedureNames.h"
#include "ui/ProgressWindow.h"
#include "ui/TabChain.h"
#include "ui/TextViewerWindow.h"
#include "ui/WindowSession.h"

namespace bv {
namespace {

// The position in this list is the button's id and must stay one less than the matching ExportType
// value, since the constructor and event() convert between the two by subtracting 1. Without its
// ampersand the text is also the type name kept in the settings: "HTML - &Table" is stored as
// "HTML - Table".
const QStringList kTypeTexts{
    QStringLiteral("HTML - &Table"),    QStringLiteral("&HTML - Simple"),
    QStringLiteral("HTML - &Frame"),    QStringLiteral("&ASCII"),
    QStringLiteral("Comma-&Delimited"), QStringLiteral("JSON &Lines (all fields)")};

// Works on a copy, because remove changes the string it is called on.
QString withoutAmpersand(const QString& text) {
  return QString(text).remove(QLatin1Char('&'));
}

}  // namespace

// Builds the controls, fills them from the settings and connects the signals last, so that no slot
// runs while the values are being set. The working folder is noted here, and browse, exportNow and
// showHelp set it back.
ExportDialog::ExportDialog(WindowSession& session, QWidget* parent)
    : ProcedureWindow(session, procedure::Export, parent),
      workingFolder_(QDir::currentPath()),
      file_(new QComboBox(this)),
      browse_(new QPushButton(QStringLiteral("&Browse"), this)),
      types_(new QButtonGroup(this)),
      all_(new QRadioButton(QStringLiteral("&All"), this)),
      selected_(new QRadioButton(QStringLiteral("&Selected"), this)),
      categoryPrompt_(new QLabel(QStringLiteral("Category to Ex&port:"), this)),
      category_(new QComboBox(this)),
      location_(new QRadioButton(QStringLiteral("Location"), this)),
      description_(new QRadioButton(QStringLiteral("Description"), this)),
      siteInfo_(new QCheckBox(QStringLiteral("Export Site Info"), this)),
      rating_(new QCheckBox(QStringLiteral("Export Rating"), this)),
      passwords_(new QCheckBox(QStringLiteral("Export Passwords"), this)),
      ok_(new QPushButton(QStringLiteral("&OK"), this)),
      help_(new QPushButton(QStringLiteral("Help!"), this)) {
  setWindowTitle(QStringLiteral("Export"));

  auto* filePrompt = new QLabel(QStringLiteral("E&xport to File:"), this);
  filePrompt->setBuddy(file_);
  auto* about = new QLabel(
      QStringLiteral(
          "This option allows you to export your Brenvolt database to a text or HTML file."),
      this);
  about->setWordWrap(true);
  file_->setEditable(true);
  // A typed name does not become a list entry by itself; the entries come from loadHistory alone.
  file_->setInsertPolicy(QComboBox::NoInsert);
  file_->lineEdit()->setMaxLength(255);
  file_->setMinimumContentsLength(40);
  file_->setObjectName(QStringLiteral("FileCombo"));

  auto* typeBox = new QGroupBox(QStringLiteral("&Export Type"), this);
  auto* typeLayout = new QVBoxLayout(typeBox);
  for (int i = 0; i < kTypeTexts.size(); ++i) {
    auto* b = new QRadioButton(kTypeTexts[i], typeBox);
    // The id given here is what checkedId returns later; -1 stands for no type chosen.
    types_->addButton(b, i);
    typeLayout->addWidget(b);
  }
  types_->button(2)->setToolTip(QStringLiteral(
      "Creates a set of HTML files with frames and alternative for non-frame capable browsers"));

  auto* categoriesBox = new QGroupBox(QStringLiteral("Export &Categories"), this);
  auto* categoriesLayout = new QHBoxLayout(categoriesBox);
  categoriesLayout->addWidget(all_);
  categoriesLayout->addWidget(selected_);
  categoryPrompt_->setBuddy(category_);
  category_->setObjectName(QStringLiteral("Category"));
  category_->setMinimumContentsLength(30);
  // Hidden for "All", the category keeps its place: the other controls stay put.
  keepPlaceWhenHidden({categoryPrompt_, category_});
  // The width follows the 30 characters set above and not the longest name, so reloading the
  // categories does not move the layout.
  category_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  auto* orderBox = new QGroupBox(QStringLiteral("Export O&rder"), this);
  orderBox->setToolTip(QStringLiteral("Sort within category by location or description"));
  auto* orderLayout = new QHBoxLayout(orderBox);
  orderLayout->addWidget(location_);
  orderLayout->addWidget(description_);

  auto* moreBox = new QGroupBox(QStringLiteral("Additional Information to Export"), this);
  auto* moreLayout = new QHBoxLayout(moreBox);
  moreLayout->addWidget(siteInfo_);
  moreLayout->addWidget(rating_);
  // Only the JSON Lines file carries the passwords, and only when asked.
  passwords_->setToolTip(QStringLiteral("Write the sites' passwords into the JSON Lines file"));
  moreLayout->addWidget(passwords_);

  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok_->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(filePrompt, 0, 0);
  grid->addWidget(about, 1, 0, 1, 3);
  grid->addWidget(file_, 2, 0, 1, 2);
  grid->addWidget(browse_, 2, 2);
  // The type box spans rows 3 to 5, beside the categories, the category choice and the order.
  grid->addWidget(typeBox, 3, 0, 3, 1);
  grid->addWidget(categoriesBox, 3, 1, 1, 2);
  auto* categoryRow = new QHBoxLayout;
  categoryRow->addWidget(categoryPrompt_);
  categoryRow->addWidget(category_, 1);
  grid->addLayout(categoryRow, 4, 1, 1, 2);
  grid->addWidget(orderBox, 5, 1, 1, 2);
  grid->addWidget(moreBox, 6, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  buttons->addWidget(help_);
  grid->addLayout(buttons, 7, 0, 1, 3);
  // The tab order follows the dialog's list of controls, not the order they were made in.
  QList<QWidget*> chain{file_, browse_};
  // The group returns its buttons in the order they were added, which is the order of kTypeTexts.
  for (QAbstractButton* b : types_->buttons()) chain << b;
  chain << all_ << selected_ << category_ << location_ << description_ << siteInfo_ << rating_
        << passwords_ << ok_ << cancel << help_;
  setTabChain(chain);

  // The values held while the program runs (in the session), then those of BRENVOLT.INI over them.
  ExportSettings& held = session.exportSettings;
  readExportSettings(program().brenvoltIni(), held);
  fileName_ = held.fileName;
  loadHistory();
  loadCategories();
  // Comes after loadHistory, which puts back the text it found in the field, and that is still
  // empty at this point.
  file_->setEditText(fileName_);
  // A type value of 0 gives -1 here and leaves every type button unchecked; settings() then
  // returns an empty type.
  const int type = static_cast<int>(exportTypeOf(held.type)) - 1;
  if (type >= 0) types_->button(type)->setChecked(true);
  // Settings that name neither choice leave both buttons unchecked, and the category list is then
  // shown, because only "All" hides it.
  if (held.categories.trimmed() == QLatin1String("All")) all_->setChecked(true);
  if (held.selected()) selected_->setChecked(true);
  // MatchFixedString ignores letter case. A category that no longer exists gives -1, which leaves
  // the list without a choice.
  const int c = category_->findText(held.category.trimmed(), Qt::MatchFixedString);
  category_->setCurrentIndex(c);
  (held.descriptionOrder() ? description_ : location_)->setChecked(true);
  siteInfo_->setChecked(held.siteInfo);
  rating_->setChecked(held.rating);
  passwords_->setChecked(held.passwords);
  // Events already reach the dialog while it is being built; until this is set, event() leaves the
  // controls alone.
  ready_ = true;
  // Needed once by hand, as the toggled signal is connected only further down.
  showCategoryChoice();

  // Fires on Enter and when the field loses the focus, so a name is completed after typing and not
  // at each key.
  connect(file_->lineEdit(), &QLineEdit::editingFinished, this, &ExportDialog::acceptFileName);
  // Picking an entry of the history does not end an edit, so it is accepted through its own
  // signal.
  connect(file_, &QComboBox::textActivated, this, [this] { acceptFileName(); });
  connect(browse_, &QPushButton::clicked, this, &ExportDialog::browse);
  connect(all_, &QRadioButton::toggled, this, &ExportDialog::showCategoryChoice);
  connect(ok_, &QPushButton::clicked, this, &ExportDialog::exportNow);
  connect(cancel, &QPushButton::clicked, this, &ExportDialog::reject);
  connect(help_, &QPushButton::clicked, this, &ExportDialog::showHelp);
}

// Null when no button has that id.
QRadioButton* ExportDialog::typeButton(int i) const {
  return qobject_cast<QRadioButton*>(types_->button(i));
}

// Reads the controls into a new value and changes nothing. The file name comes from fileName_ and
// not from the field, so a name just typed has to pass through acceptFileName first.
ExportSettings ExportDialog::settings() const {
  ExportSettings s;
  s.fileName = fileName_;
  const int type = types_->checkedId();
  s.type = type >= 0 ? withoutAmpersand(kTypeTexts[type]) : QString();
  s.categories = all_->isChecked()        ? QStringLiteral("All")
                 : selected_->isChecked() ? QStringLiteral("Selected")
                                          : QString();
  // Taken even when "All" hides the list, so the category is still remembered for the next time.
  s.category = category_->currentText();
  s.order = description_->isChecked() ? QStringLiteral("Description") : QStringLiteral("Location");
  s.siteInfo = siteInfo_->isChecked();
  s.rating = rating_->isChecked();
  // A box ticked for JSON Lines stays ticked but disabled when another type is chosen; testing
  // both keeps the passwords setting false for that type.
  s.passwords = passwords_->isChecked() && passwords_->isEnabled();
  return s;
}

// Brings the dependent controls into line after each event the dialog handles, so the type buttons
// need no slot of their own for the passwords box. Paint is left out, so that no control changes
// while the dialog is being drawn.
bool ExportDialog::event(QEvent* e) {
  const bool handled = ProcedureWindow::event(e);
  if (ready_ && e->type() != QEvent::Paint) {
    showCategoryChoice();
    const bool jsonLines = types_->checkedId() == static_cast<int>(ExportType::JsonLines) - 1;
    // Set only on a difference, since this runs for nearly every event and a change causes further
    // events.
    if (passwords_->isEnabled() != jsonLines) passwords_->setEnabled(jsonLines);
  }
  return handled;
}

void ExportDialog::showCategoryChoice() {
  const bool show = !all_->isChecked();
  // isVisibleTo tells whether the control would show once the dialog does; isVisible would be
  // false for both before the dialog is first opened. Returning early keeps event() from setting
  // the same state again and again.
  if (categoryPrompt_->isVisibleTo(this) == show && category_->isVisibleTo(this) == show) return;
  categoryPrompt_->setVisible(show);
  category_->setVisible(show);
}

// Fills the list anew and keeps what stands in the field. When the history cannot be opened, the
// list holds just its heading.
void ExportDialog::loadHistory() {
  const QString text = file_->currentText();
  file_->clear();
  auto* model = qobject_cast<QStandardItemModel*>(file_->model());
  auto* heading = new QStandardItem(QStringLiteral("Previously Exported Files"));
  // Without flags the heading can be seen but not picked as a file name.
  heading->setFlags(Qt::NoItemFlags);
  model->appendRow(heading);
  HistoryFile history(program().storage(), messages());
  if (history.open() == kOpened) {
    HistoryRecord probe;
    probe.Type = kExportHistoryType;
    history.scan(KeyRange{QStringLiteral("KeyType"), 1}, &probe, [this](HistoryRecord&& r) {
      file_->addItem(r.FieldContents);
      return true;
    });
    history.close();
  }
  // The index goes first, because dropping the current entry also empties the edit field; the
  // saved text is then put back.
  file_->setCurrentIndex(-1);
  file_->setEditText(text);
}

void ExportDialog::loadCategories() {
  // The choice is kept by name, as a category added or removed meanwhile would shift its index.
  const QString current = category_->currentText();
  category_->clear();
  CategoriesFile categories(program().storage(), messages());
  // An unreadable table leaves the list empty and without a choice.
  if (categories.open() != kOpened) return;
  categories.scan(KeyRange{QStringLiteral("K_Category")}, nullptr, [this](CategoryRecord&& r) {
    category_->addItem(r.Category);
    return true;
  });
  categories.close();
  category_->setCurrentIndex(category_->findText(current, Qt::MatchFixedString));
}

// Turns the typed text into the name the export will use. Blank text clears fileName_, which
// exportNow then refuses; other text is completed according to the chosen type, and the result is
// shown in the field.
void ExportDialog::acceptFileName() {
  const QString typed = file_->currentText();
  if (typed.trimmed().isEmpty()) {
    fileName_.clear();
    return;
  }
  const int type = types_->checkedId();
  fileName_ = exportFileNameFor(typed, type >= 0 ? withoutAmpersand(kTypeTexts[type]) : QString());
  if (file_->currentText() != fileName_) file_->setEditText(fileName_);
}

void ExportDialog::browse() {
  // The export replaces its file at every run: choosing one asks nothing.
  const QString chosen = session().fileDialogs.browse(
      this, {procedure::Export, QStringLiteral("Choose a File"),
             QStringLiteral("All Files (*.*);;HTML files (*.htm);;ASCII files (*.txt)"), fileName_,
             FileUse::Replace});
  // An empty result means nothing was chosen, and the name stays as it was.
  if (!chosen.isEmpty()) {
    fileName_ = chosen;
    file_->setEditText(chosen);
  }
  // A file dialog can change the process's current folder, and relative names would then lead
  // somewhere else.
  QDir::setCurrent(workingFolder_);
}

// Saves the settings and the history first, then runs the job and reloads the lists. Because of
// that order a run that fails or is cancelled is remembered as well.
void ExportDialog::exportNow() {
  QDir::setCurrent(workingFolder_);
  // Catches a name that was changed in the field without an accepting signal having come yet.
  if (file_->currentText() != fileName_) acceptFileName();
  if (fileName_.trimmed().isEmpty()) {
    messages().show(msg::exportFileNameRequired());
    file_->setFocus();
    return;
  }
  // One copy serves the session, the history, the INI file and the job, so all four hold the same
  // values.
  const ExportSettings s = settings();
  session().exportSettings = s;
  {
    // The inner block closes the history file before the export starts. A history that cannot be
    // opened does not hold the export back.
    HistoryFile history(program().storage(), messages());
    if (history.open() == kOpened) {
      const QDateTime now = session().clock.now();
      addToFileHistory(history, kExportHistoryType, s.fileName, dayNumber(now.date()),
                       timeNumber(now.time()));
      history.close();
    }
  }
  writeExportSettings(program().brenvoltIni(), s);
  program().brenvoltIni().save();

  ExportJob job(s, program().bodyFlag != 0, session().clock.now().date());
  JobRunner runner(program(), job);
  ProgressWindow window(
      session(), s.descriptionOrder() ? procedure::ExportFileDescription : procedure::ExportFile,
      kProcessingRecords, this);
  // The heading goes above the window's own rows, and is left out if its layout is not a box
  // layout.
  if (auto* layout = qobject_cast<QBoxLayout*>(window.layout()))
    layout->insertWidget(0, new QLabel(QStringLiteral("Exporting"), &window));
  // Set here because the JSON Lines run reports a percentage only when it differs from the last
  // one, starting at 0, so it never sends the first text itself.
  window.textLabel()->setText(QStringLiteral("0% Completed"));
  const JobResult result = window.run(runner);
  session().runNotices.runEnded(notice::exportEnded(result.ok(), job.written(), s.fileName));

  // The file just exported now belongs in the list; the name in the field survives the reload.
  loadHistory();
  loadCategories();
  if (messages().show(msg::exportComplete(s.fileName)) == Button::Yes)
    launchTarget(clip(s.fileName), QString(), session().launcher, messages());
}

void ExportDialog::showHelp() {
  QDir::setCurrent(workingFolder_);
  showHelpText(session(), procedure::ExportHelp, QStringLiteral("Export Help"),
               QStringLiteral("export.txt"), this);
}

}  // namespace bv
