/*
 * Shows HTML pages from the program's resources beside a contents tree and a keyword list. The
 * constructor fills both from text lists, where each item carries its page under one data role,
 * and picking an item leads to showTopic(), which loads the page in the browser. showHelp() is the
 * way in from outside: it reuses the session's open help window or makes a new one, then selects
 * the tab. The window deletes itself on closing.
 */
#include "shell/widgets/HelpWindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "data/Program.h"
#include "shell/widgets/ShellIcons.h"
#include "ui/ProcedureNames.h"
#include "ui/TabHighlighter.h"
#include "ui/WindowSession.h"

namespace bv {
namespace {

const QString kHelpRoot = QStringLiteral("qrc:/help/");
// The tree and the list both keep the page name under this role, so their handlers read it alike.
constexpr int kTopicRole = Qt::UserRole;

// Reads a list file of the help, one entry a line: fields apart by '|'.
QList<QStringList> readList(const QString& name) {
  // The resources must be registered before the file is opened. If it still cannot be opened the
  // result is an empty list, and the help comes up without those entries.
  ensureShellResources();
  QList<QStringList> entries;
  QFile f(QStringLiteral(":/help/") + name);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return entries;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
    // Blank lines and lines that begin with # are skipped.
    if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
    entries << line.split(u'|');
  }
  return entries;
}

}  // namespace

HelpWindow::HelpWindow(WindowSession& session, QWidget* parent)
    : ProcedureWindow(session, procedure::Help, parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Brenvolt 2000 Help"));
  setWindowIcon(shellIcon(QStringLiteral("help")));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  resize(820, 560);

  tabs_ = new QTabWidget(this);
  contents_ = new QTreeWidget;
  contents_->setHeaderHidden(true);
  auto* indexPage = new QWidget;
  indexFilter_ = new QLineEdit(indexPage);
  indexFilter_->setPlaceholderText(QStringLiteral("Type the first letters of a keyword"));
  index_ = new QListWidget(indexPage);
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->setContentsMargins(4, 4, 4, 4);
  indexLayout->addWidget(indexFilter_);
  indexLayout->addWidget(index_);
  tabs_->addTab(contents_, QStringLiteral("&Contents"));
  tabs_->addTab(indexPage, QStringLiteral("&Index"));
  installTabHighlighter(tabs_);

  browser_ = new QTextBrowser;
  browser_->setOpenExternalLinks(true);
  browser_->setSearchPaths({QStringLiteral(":/help")});

  auto* split = new QSplitter(this);
  split->addWidget(tabs_);
  split->addWidget(browser_);
  split->setStretchFactor(1, 1);
  split->setSizes({240, 580});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(split);

  // Both lists are filled before the signals are connected, so that filling them loads no page.
  loadContents();
  loadIndex();
  // The current item can become null, for instance when the tree is emptied.
  connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) showTopic(item->data(0, kTopicRole).toString());
  });
  connect(index_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { showTopic(item->data(kTopicRole).toString()); });
  connect(index_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { showTopic(item->data(kTopicRole).toString()); });
  // Typing only moves the current row of the index; Enter then opens the page of that row.
  connect(indexFilter_, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
  connect(indexFilter_, &QLineEdit::returnPressed, this, [this] {
    if (QListWidgetItem* item = index_->currentItem()) showTopic(item->data(kTopicRole).toString());
  });
  showTopic(QStringLiteral("index.html"));
}

void HelpWindow::loadContents() {
  // contents.txt: depth|title|page
  QList<QTreeWidgetItem*> parents;
  // The list parents holds the path from the top to the last item, one entry for each depth. With
  // A at depth 0 and B and C at depth 1, C finds A and B there, drops B and goes under A.
  for (const QStringList& e : readList(QStringLiteral("contents.txt"))) {
    if (e.size() < 3) continue;
    // Text that is not a number gives 0, and a negative depth is raised to 0, so such an entry
    // lands at the top level.
    const int depth = qMax(0, e[0].toInt());
    auto* item = new QTreeWidgetItem(QStringList{e[1]});
    item->setData(0, kTopicRole, e[2]);
    while (parents.size() > depth) parents.removeLast();
    // An entry that skips a depth hangs under the last item, whatever its own number says.
    if (parents.isEmpty())
      contents_->addTopLevelItem(item);
    else
      parents.last()->addChild(item);
    parents << item;
  }
  contents_->expandAll();
}

void HelpWindow::loadIndex() {
  // keywords.txt: keyword|page#anchor
  for (const QStringList& e : readList(QStringLiteral("keywords.txt"))) {
    if (e.size() < 2) continue;
    auto* item = new QListWidgetItem(e[0], index_);
    item->setData(kTopicRole, e[1]);
  }
  // filterIndex() takes the first match from the top, so the sorting makes it the first in the
  // alphabet.
  index_->sortItems();
}

void HelpWindow::filterIndex(const QString& text) {
  // The index follows the typed letters to the first keyword that begins with them.
  const QString wanted = text.trimmed();
  // Every text begins with an empty one, so clearing the filter goes back to the first keyword.
  // Without a match the current row stays where it was.
  for (int i = 0; i < index_->count(); ++i)
    if (index_->item(i)->text().startsWith(wanted, Qt::CaseInsensitive)) {
      index_->setCurrentRow(i);
      index_->scrollToItem(index_->item(i), QAbstractItemView::PositionAtTop);
      return;
    }
}

void HelpWindow::showTopic(const QString& topic) {
  if (topic.isEmpty()) return;
  // An anchor in the topic becomes the fragment of the URL, and the browser scrolls to it.
  browser_->setSource(QUrl(kHelpRoot + topic));
}

void HelpWindow::showPage(Page page) {
  tabs_->setCurrentIndex(page == Contents ? 0 : 1);
  if (page == Index)
    indexFilter_->setFocus();
  else
    contents_->setFocus();
}

HelpWindow* HelpWindow::showHelp(WindowSession& session, Page page, QWidget* frame) {
  // The cast gives null when no help is registered, and a new window is then made.
  if (auto* open = qobject_cast<HelpWindow*>(session.openWindows.window(procedure::Help))) {
    bringForward(open);
    open->showPage(page);
    return open;
  }
  auto* help = new HelpWindow(session, frame);
  // The result is not needed, as the lookup above has just found no open help window.
  help->claimSingleInstance();
  help->show();
  help->showPage(page);
  return help;
}

}  // namespace bv
