#include "transfer/widgets/ImportMainWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "data/DayDate.h"
#include "data/Program.h"
#include "platform/Clock.h"
#include "transfer/BrowserProfiles.h"
#include "transfer/ImportChoices.h"
#include "transfer/ImportMessages.h"
#include "transfer/widgets/FavoritesImportRun.h"
#include "transfer/widgets/ImportFileRun.h"
#include "ui/FileDialogs.h"
#include "ui/KeepPlace.h"
#include "ui/ProcedureNames.h"
#include "ui/TabChain.h"
#include "ui/TextViewerWindow.h"
#include "ui/WindowSession.h"

namespace bv {
namespace {

// Each button's id is its index in texts. The box is handed back through a pointer because the
// caller still has to place it in a layout; it owns the group and the buttons.
QButtonGroup* radioGroup(const QString& title, const QStringList& texts, QGroupBox** box,
                         QWidget* parent) {
  *box = new QGroupBox(title, parent);
  auto* group = new QButtonGroup(*box);
  auto* layout = new QVBoxLayout(*box);
  for (int i = 0; i < texts.size(); ++i) {
    auto* radio = new QRadioButton(texts[i], *box);
    group->addButton(radio, i);
    layout->addWidget(radio);
  }
  return group;
}

QString checkedText(const QButtonGroup* group) {
  return group->checkedButton() ? group->checkedButton()->text() : QString();
}

// The comparison is exact. A text that matches no button leaves an earlier choice standing, or
// checks the first button if there was none, so a group is never without a choice afterwards.
void check(QButtonGroup* group, const QString& text) {
  for (auto* b : group->buttons())
    if (b->text() == text) b->setChecked(true);
  if (!group->checkedButton()) group->buttons().front()->setChecked(true);
}

}  // namespace

ImportMainWindow::ImportMainWindow(WindowSession& session, QWidget* parent)
    : ProcedureWindow(session, procedure::ImportMain, parent),
      history_(program().storage(), messages()),
      categories_(program().storage(), messages()),
      workingFolder_(QDir::currentPath()),
      file_(new QComboBox(this)),
      categoryPrompt_(new QLabel(QStringLiteral("Category to Import:"), this)),
      category_(new QComboBox(this)),
      explorer_(new QPushButton(QStringLiteral("Internet Explorer..."), this)),
      firefox_(new QPushButton(QStringLiteral("Firefox..."), this)),
      chromium_(new QPushButton(QStringLiteral("Chromium..."), this)) {
  setWindowTitle(QStringLiteral("Import"));
  categories_.open();
  history_.open();

  auto* filePrompt = new QLabel(QStringLiteral("Import from &File:"), this);
  filePrompt->setBuddy(file_);
  auto* intro = new QLabel(
      QStringLiteral(
          "This option allows you to import from various documents into your Brenvolt database."),
      this);
  intro->setWordWrap(true);
  file_->setEditable(true);
  file_->setObjectName(QStringLiteral("FileName"));
  file_->lineEdit()->setMaxLength(255);
  file_->setInsertPolicy(QComboBox::NoInsert);
  file_->setMinimumWidth(360);
  auto* browseButton = new QPushButton(QStringLiteral("&Browse"), this);
  browseButton->setAutoDefault(false);
  connect(browseButton, &QPushButton::clicked, this, &ImportMainWindow::browse);

  QGroupBox* typeBox = nullptr;
  QGroupBox* methodBox = nullptr;
  types_ = radioGroup(
      QStringLiteral("Import From"),
      {import::kHtmlDocument, import::kDelimitedFile, import::kTextFile, import::kJsonLinesFile},
      &typeBox, this);
  methods_ = radioGroup(QStringLiteral("Category Determination Method"),
                        {import::kSelectedCategory, import::kBestGuess, import::kAskForEach},
                        &methodBox, this);
  connect(methods_, &QButtonGroup::idToggled, this, [this] { followMethod(); });
  folderPath_ = new QCheckBox(QStringLiteral("File under the folder &path"), this);
  folderPath_->setObjectName(QStringLiteral("FolderPath"));
  folderPath_->setToolTip(
      QStringLiteral("A bookmark in Company/Country Specific goes under \"Company: Country "
                     "Specific\" instead of \"Country Specific\""));
  category_->setObjectName(QStringLiteral("Category"));
  category_->setMinimumContentsLength(30);
  categoryPrompt_->setBuddy(category_);
  // Hidden with another method, the category keeps its place: the other controls stay put.
  keepPlaceWhenHidden({categoryPrompt_, category_});

  // The favorites import, and beside it the bookmarks of the browsers Linux users run; the
  // dialog closes after an import.
  connect(explorer_, &QPushButton::clicked, this, [this] {
    QDir::setCurrent(workingFolder_);
    runFavoritesImport(this->session(), this);
    close();
  });
  for (auto [button, kind] :
       {std::pair{firefox_, BrowserKind::Firefox}, std::pair{chromium_, BrowserKind::Chromium}}) {
    connect(button, &QPushButton::clicked, this, [this, kind] {
      QDir::setCurrent(workingFolder_);
      if (runBrowserImport(this->session(), kind, this)) close();
    });
  }
  for (QPushButton* b : {explorer_, firefox_, chromium_}) b->setAutoDefault(false);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  auto* help = buttons->addButton(QStringLiteral("Help!"), QDialogButtonBox::HelpRole);
  help->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &ImportMainWindow::importNow);
  connect(buttons, &QDialogButtonBox::rejected, this, &ImportMainWindow::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    QDir::setCurrent(workingFolder_);
    showHelpText(this->session(), procedure::ImportHelp, QStringLiteral("Import Help"),
                 QStringLiteral("import.txt"), this);
  });

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_, 1);
  fileRow->addWidget(browseButton);
  auto* groups = new QHBoxLayout;
  groups->addWidget(typeBox);
  groups->addWidget(methodBox);
  auto* categoryRow = new QHBoxLayout;
  categoryRow->addWidget(categoryPrompt_);
  categoryRow->addWidget(category_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filePrompt);
  layout->addWidget(intro);
  layout->addLayout(fileRow);
  layout->addLayout(groups);
  layout->addLayout(categoryRow);
  layout->addWidget(folderPath_);
  auto* browsers = new QHBoxLayout;
  browsers->addWidget(explorer_);
  browsers->addWidget(firefox_);
  browsers->addWidget(chromium_);
  browsers->addStretch();
  layout->addLayout(browsers);
  layout->addWidget(buttons);
  // The tab order follows the dialog's list of controls: the category after the method.
  QList<QWidget*> chain{file_, browseButton};
  for (QAbstractButton* b : types_->buttons()) chain << b;
  for (QAbstractButton* b : methods_->buttons()) chain << b;
  chain << category_ << folderPath_ << explorer_ << firefox_ << chromium_ << ok << cancel << help;
  setTabChain(chain);

  ImportDialogValues v;
  v.fileName = program().sharedFileName;
  readImportValues(program().brenvoltIni(), v);
  refreshLists();
  file_->setEditText(v.fileName);
  check(types_, v.type);
  check(methods_, v.method);
  const int at = category_->findText(v.category);
  if (at >= 0) category_->setCurrentIndex(at);
  folderPath_->setChecked(v.folderPath);
  followMethod();
}

ImportMainWindow::~ImportMainWindow() {
  categories_.close();
  history_.close();
}

// Takes the typed name and the chosen category first, since replacing the model and clearing the
// list would lose them.
void ImportMainWindow::refreshLists() {
  const QString typed = file_->currentText();
  const QString chosenCategory = category_->currentText();
  // The drop list is headed by its title, which cannot be chosen.
  auto* files = new QStandardItemModel(file_);
  auto* heading = new QStandardItem(QStringLiteral("Previously Imported Files"));
  heading->setFlags(Qt::NoItemFlags);
  files->appendRow(heading);
  for (const QString& name : previouslyImported(history_))
    files->appendRow(new QStandardItem(name));
  // The model has the combo as its parent, so the combo deletes it when a later refresh replaces
  // it. Setting a model also selects its first enabled row, hence the typed text is written back
  // afterwards.
  file_->setModel(files);
  file_->setEditText(typed);
  category_->clear();
  categories_.scan(KeyRange{QStringLiteral("K_Category")}, nullptr, [this](CategoryRecord&& c) {
    // No category is filtered out here, so the special ones can be import targets too.
    category_->addItem(c.Category);
    return true;
  });
  const int at = category_->findText(chosenCategory);
  if (at >= 0) category_->setCurrentIndex(at);
}

void ImportMainWindow::followMethod() {
  const bool selected = categoryMethodOf(checkedText(methods_)) == CategoryMethod::Selected;
  categoryPrompt_->setVisible(selected);
  category_->setVisible(selected);
  folderPath_->setEnabled(!selected);
}

// An unknown text changes nothing, as the constructor has already checked a button in this group.
void ImportMainWindow::chooseType(const QString& text) {
  check(types_, text);
}

void ImportMainWindow::chooseMethod(const QString& text) {
  check(methods_, text);
}

ImportDialogValues ImportMainWindow::values() const {
  return {file_->currentText().trimmed(), checkedText(types_), checkedText(methods_),
          category_->currentText(), folderPath_->isChecked()};
}

void ImportMainWindow::browse() {
  const QString chosen = session().fileDialogs.browse(
      this, {procedure::ImportMain, QStringLiteral("Choose a File"),
             QStringLiteral("All Files (*.*);;HTML files (*.htm);;ASCII files (*.txt)"),
             file_->currentText()});
  if (!chosen.isEmpty()) file_->setEditText(chosen);
  QDir::setCurrent(workingFolder_);
}

void ImportMainWindow::importNow() {
  QDir::setCurrent(workingFolder_);
  const ImportDialogValues v = values();
  if (v.fileName.isEmpty()) {
    messages().show(msg::importFileNameRequired());
    file_->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QDateTime now = session().clock.now();
  addToFileHistory(history_, kImportHistoryType, v.fileName, dayNumber(now.date()),
                   timeNumber(now.time()));
  program().sharedFileName = v.fileName;
  writeImportValues(program().brenvoltIni(), v);
  program().brenvoltIni().save();
  runImportFile(session(),
                ImportChoices{v.fileName, documentTypeOf(v.type), categoryMethodOf(v.method),
                              v.category, v.folderPath},
                this);
  refreshLists();
}

}  // namespace bv
