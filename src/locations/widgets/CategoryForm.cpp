/*
 * Edits one category together with the HTML fragments and locations filed under its name. The
 * constructor opens the related tables, builds the controls, fills them from the record and takes
 * a snapshot for hasChanges() to compare with; for a delete it stops after opening the tables.
 * Both tab lists are read through a limit made from the name in the edit, so they are reloaded
 * when that name, the tab or a listed record may have changed. save() reads the controls back and
 * writes them through relations_, while deleteRecord() works on the loaded record alone.
 */
#include "locations/widgets/CategoryForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "data/RecordFields.h"
#include "data/StandardMessages.h"
#include "locations/FormRules.h"
#include "locations/widgets/FragmentForm.h"
#include "locations/widgets/LocationForm.h"
#include "ui/CommandButton.h"
#include "ui/ListViews.h"
#include "ui/ProcedureNames.h"
#include "ui/SingleKeyLocator.h"
#include "ui/TabHighlighter.h"

namespace bv {
namespace {

// A tab with a list and its "&New", "&Edit", "&Delete" buttons.
QWidget* listTab(QTableView* list, const std::function<void(Request)>& command,
                 const QString& prefix, QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* buttons = new QVBoxLayout;
  addRecordButtons(buttons, page, command, prefix, QString());
  buttons->addStretch();
  // The command is captured by copy, since the parameter is a reference that may be gone by the
  // time of a double click.
  QObject::connect(list, &QTableView::doubleClicked, page, [command] { command(Request::Change); });
  auto* layout = new QHBoxLayout(page);
  list->setParent(page);
  layout->addWidget(list, 1);
  layout->addLayout(buttons);
  return page;
}

}  // namespace

CategoryForm::CategoryForm(WindowSession& session, Request request, const CategoryRecord& category,
                           QWidget* parent)
    : RecordForm(session, procedure::UpdateCategories, request, parent),
      relations_(program().storage(), messages()),
      category_(inserting() ? CategoryRecord{} : category),
      asRead_(category_) {
  relations_.open();
  // A delete shows no controls of its own, so name_, the lists and the models stay null. Code that
  // uses them, such as fromControls() and refreshTabs(), must not run for a delete.
  if (request == Request::Delete) return;
  setWindowTitle(inserting() ? QStringLiteral("New Category") : QStringLiteral("Edit Category"));
  setSavePlacementOnMove(true);

  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("Category"));
  name_->setMaxLength(fieldWidth<CategoryRecord>("Category"));
  auto* prompt = new QLabel(QStringLiteral("&Category:"), this);
  prompt->setBuddy(name_);

  sheet_ = new QTabWidget(this);
  description_ = new QPlainTextEdit;
  description_->setObjectName(QStringLiteral("Description"));
  addMemoTab(sheet_, QStringLiteral("General"), QStringLiteral("&Description:"), description_,
             fieldWidth<CategoryRecord>("Description"));

  fragments_ = new RecordTableModel<CatHTMLRecord>(
      {{QStringLiteral("Type Of HTML"), [](const CatHTMLRecord& f) { return f.TypeOfHTML; }}},
      [this] {
        // The limit is built anew at each reload, so the list follows the name now in the edit and
        // not the one stored.
        CatHTMLRecord limit;
        limit.Category = currentName();
        return relations_.fragments().readAll(KeyRange{QStringLiteral("KeyCategoryHTML"), 1},
                                              &limit);
      },
      this);
  fragmentList_ = makeRecordList(fragments_, {120}, this);
  fragmentList_->setObjectName(QStringLiteral("FragmentList"));
  installSingleKeyLocator(fragmentList_, 0);
  sheet_->addTab(
      listTab(
          fragmentList_, [this](Request r) { fragmentCommand(r); }, QStringLiteral("Html"), sheet_),
      QStringLiteral("HTML"));

  locations_ = new RecordTableModel<LocationRecord>(
      {{QStringLiteral("Description"),
        [](const LocationRecord& l) { return cutToWidth(l.Description, 100); }},
       {QStringLiteral("Location"),
        [](const LocationRecord& l) { return cutToWidth(l.Location, 60); }}},
      [this] {
        LocationRecord limit;
        limit.Category = currentName();
        return relations_.locations().readAll(KeyRange{QStringLiteral("K_Category"), 1}, &limit);
      },
      this);
  locationList_ = makeRecordList(locations_, {120, 240}, this);
  locationList_->setObjectName(QStringLiteral("LocationList"));
  installSingleKeyLocator(locationList_, 0);
  sheet_->addTab(listTab(
                     locationList_, [this](Request r) { locationCommand(r); },
                     QStringLiteral("Location"), sheet_),
                 QStringLiteral("Locations"));
  installTabHighlighter(sheet_);
  // Connected only after both models and lists exist, because refreshTabs() uses them and adding a
  // tab can itself emit currentChanged. The indexes follow the order in which the tabs were added:
  // HTML is 1 and Locations is 2.
  connect(sheet_, &QTabWidget::currentChanged, this, [this](int index) {
    refreshTabs();
    if (index == 1) fragmentList_->setFocus();
    if (index == 2) locationList_->setFocus();
  });
  // editingFinished comes with Enter or when the focus leaves, not with each key, so the tables
  // are not read for every half-typed name.
  connect(name_, &QLineEdit::editingFinished, this, &CategoryForm::refreshTabs);
  connect(&program(), &Program::locationsChanged, this,
          [this] { reloadKeepingHighlight(locationList_, *locations_, 0); });

  QDialogButtonBox* buttons = okCancelButtons();

  auto* top = new QHBoxLayout;
  top->addWidget(prompt);
  top->addWidget(name_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(sheet_, 1);
  layout->addWidget(buttons);
  resize(dialogUnits(this, 320), 340);

  name_->setText(category_.Category);
  description_->setPlainText(category_.Description);
  // Taken from the controls and not from category_, so that a text the controls themselves alter,
  // such as a name cut to the maximum length, does not count as a change by the user.
  shown_ = fromControls();
  refreshTabs();
}

CategoryForm::~CategoryForm() {
  relations_.close();
}

CategoryRecord CategoryForm::fromControls() const {
  // Starting from the loaded record keeps the values that have no control here, such as its
  // position.
  CategoryRecord r = category_;
  r.Category = name_->text();
  r.Description = memoText(description_);
  return r;
}

QString CategoryForm::currentName() const {
  return fieldText(name_->text(), 50);
}

void CategoryForm::refreshTabs() {
  fragments_->reload();
  locations_->reload();
  // Both lists go back to their first row, since another name may select quite different records.
  highlightRow(fragmentList_, 0);
  highlightRow(locationList_, 0);
}

void CategoryForm::fragmentCommand(Request request) {
  const auto fragment = highlighted(fragmentList_, *fragments_);
  if (request != Request::Insert && !fragment) return;
  FragmentForm form(session(), request, currentName(), fragment.value_or(CatHTMLRecord{}), this);
  form.run();
  fragments_->reload();
  // The row is looked up by the record's position, because an insert or an edit may have shifted
  // the row numbers.
  highlightRow(fragmentList_, fragments_->rowOf(form.fragment().position));
}

void CategoryForm::locationCommand(Request request) {
  auto location = highlighted(locationList_, *locations_);
  // Edit and Delete need a highlighted row; past this check the record may be dereferenced for
  // them.
  if (request != Request::Insert && !location) return;
  // A new location starts empty but for the category, whatever is highlighted.
  LocationRecord record;
  if (request == Request::Insert)
    record.Category = currentName();
  else
    record = *location;
  LocationForm form(session(), request, record, this);
  form.run();
  locations_->reload();
  highlightRow(locationList_, locations_->rowOf(form.location().position));
}

bool CategoryForm::hasChanges() {
  return recordChanged(shown_, fromControls());
}

bool CategoryForm::save() {
  if (!checkRequired({{name_, QStringLiteral("&Category")}})) return false;
  CategoryRecord r = fromControls();
  // A change passes the record as read next to the new one: after a rename the old name, under
  // which the fragments and locations are filed, stands only in asRead_.
  const bool saved =
      inserting() ? relations_.categories().insert(r) : relations_.update(r, asRead_);
  if (!saved) {
    name_->setFocus();
    return false;
  }
  // Set only after a successful write, so category() does not hand out values that were not
  // stored.
  category_ = r;
  return true;
}

bool CategoryForm::deleteRecord() {
  // Any answer but Yes gives the same false as a failed removal.
  if (messages().show(msg::confirmDelete()) != Button::Yes) return false;
  return relations_.remove(category_);
}

QWidget* CategoryForm::firstControl() {
  return name_;
}

}  // namespace bv
