/*
 * Edits, adds or deletes one HTML fragment of a category. The constructor fills the controls from
 * fragment_ and takes shown_ as the state to compare with; fromControls() reads the controls back,
 * for hasChanges() as well as for save(). A save writes through fragments_, which is open for the
 * life of the form, and only a successful one replaces fragment_.
 */
#include "locations/widgets/FragmentForm.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/RecordFields.h"
#include "data/StandardMessages.h"
#include "locations/CategoryRules.h"
#include "locations/FormRules.h"
#include "ui/ListViews.h"
#include "ui/ProcedureNames.h"
#include "ui/TabHighlighter.h"

namespace bv {
namespace {
// The radio buttons' texts, in the order of fragmentTypes().
const QStringList kRadioTexts{QStringLiteral("&Replace Title"), QStringLiteral("&Before Category"),
                              QStringLiteral("Before &Category Title"),
                              QStringLiteral("After Category &Title"),
                              QStringLiteral("&After Category")};
}  // namespace

FragmentForm::FragmentForm(WindowSession& session, Request request, const QString& category,
                           const CatHTMLRecord& fragment, QWidget* parent)
    : RecordForm(session, procedure::UpdateCatHTML, request, parent),
      fragments_(program().storage(), messages()),
      fragment_(inserting() ? newFragment(category) : fragment),
      asRead_(fragment_) {
  fragments_.open();
  // A delete needs no controls, only the open file and fragment_, which deleteRecord() removes
  // after a Yes.
  if (request == Request::Delete) return;
  setWindowTitle(inserting() ? QStringLiteral("New HTML") : QStringLiteral("Edit HTML"));

  auto* sheet = new QTabWidget(this);
  auto* page = new QWidget(sheet);
  auto* box = new QGroupBox(QStringLiteral("Type Of HTML"), page);
  auto* boxLayout = new QVBoxLayout(box);
  types_ = new QButtonGroup(this);
  const QStringList& stored = fragmentTypes();
  // The button id is the index into fragmentTypes(), so fromControls() can turn checkedId()
  // straight back into the stored type. kRadioTexts must therefore keep the same order and have a
  // text for each type.
  for (int i = 0; i < stored.size(); ++i) {
    auto* radio = new QRadioButton(kRadioTexts.at(i), box);
    radio->setObjectName(stored.at(i));
    types_->addButton(radio, i);
    boxLayout->addWidget(radio);
  }
  text_ = new QPlainTextEdit(page);
  text_->setObjectName(QStringLiteral("HTMLtoAdd"));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  limitMemo(text_, fieldWidth<CatHTMLRecord>("HTMLtoAdd"));

  auto* hint = new QVBoxLayout;
  hint->addStretch();
  hint->addWidget(new QLabel(QStringLiteral("Enter or Paste your"), page));
  hint->addWidget(new QLabel(QStringLiteral("HTML code here ->"), page));
  hint->addStretch();
  auto* grid = new QGridLayout(page);
  grid->addWidget(box, 0, 0);
  grid->addLayout(hint, 1, 0);
  grid->addWidget(text_, 0, 1, 2, 1);
  grid->setColumnStretch(1, 1);
  sheet->addTab(page, QStringLiteral("HTML"));
  installTabHighlighter(sheet);

  QDialogButtonBox* buttons = okCancelButtons();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sheet);
  layout->addWidget(buttons);
  resize(dialogUnits(this, 330), 300);

  // A stored type outside the five leaves every radio button clear.
  const int type = stored.indexOf(clip(fragment_.TypeOfHTML));
  if (type >= 0) types_->button(type)->setChecked(true);
  text_->setPlainText(fragment_.HTMLtoAdd);
  // Taken from the controls and not from fragment_, so whatever the trip through the widgets
  // alters in the text doesn't count as a change by the user.
  shown_ = fromControls();
}

FragmentForm::~FragmentForm() {
  fragments_.close();
}

CatHTMLRecord FragmentForm::fromControls() const {
  // Starting from a copy carries over the fields that have no control. With no radio button
  // checked checkedId() is -1, and the type stays as it was stored.
  CatHTMLRecord r = fragment_;
  const int type = types_->checkedId();
  if (type >= 0) r.TypeOfHTML = fragmentTypes().at(type);
  r.HTMLtoAdd = memoText(text_);
  return r;
}

bool FragmentForm::hasChanges() {
  return recordChanged(shown_, fromControls());
}

bool FragmentForm::save() {
  CatHTMLRecord r = fromControls();
  // An update also hands over the record as it was first read; after a failure fragment_ keeps its
  // old value.
  const bool saved = inserting() ? fragments_.insert(r) : fragments_.update(r, &asRead_);
  if (!saved) return false;
  fragment_ = r;
  return true;
}

bool FragmentForm::deleteRecord() {
  if (messages().show(msg::confirmDelete()) != Button::Yes) return false;
  return fragments_.remove(fragment_);
}

QWidget* FragmentForm::firstControl() {
  // With an unknown stored type no button is checked, so the first one stands in.
  return types_->checkedButton() ? types_->checkedButton() : types_->button(0);
}

}  // namespace bv
