#include "ui/SingleKeyLocator.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace bv {
namespace detail {

class SingleKeyLocator : public QObject {
  Q_OBJECT
 public:
  SingleKeyLocator(QAbstractItemView* view, int column, int role)
      : QObject(view), view_(view), column_(column), role_(role) {
    setObjectName(QStringLiteral("SingleKeyLocator"));
    view->installEventFilter(this);
  }
  void setColumn(int column, int role) {
    column_ = column;
    role_ = role;
    typed_.clear();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != view_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
    const bool extends =
        typed_.size() > 0 && typing_.isValid() && typing_.elapsed() <= kLocatorTypingMs;
    // A space goes on with a text being typed; on its own it is the view's.
    if (typed.at(0).isSpace() && !extends) return false;
    // One character, which may be a surrogate pair.
    const QString character = typed.left(typed.at(0).isHighSurrogate() ? 2 : 1);
    typed_ = extends ? typed_ + character : character;
    typing_.start();
    locate(typed_);
    return true;
  }

 private:
  void locate(const QString& wanted) {
    QAbstractItemModel* model = view_->model();
    if (!model) return;
    const QModelIndex root = view_->rootIndex();
    if (model->rowCount(root) == 0) return;
    // The model answers: a small list by looking at its rows, a large one through its store.
    const QModelIndexList found =
        model->match(model->index(0, column_, root), role_, wanted, 1, Qt::MatchStartsWith);
    if (found.isEmpty()) return;
    const QModelIndex index = found.first();
    if (QItemSelectionModel* selection = view_->selectionModel())
      selection->setCurrentIndex(index,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
      view_->setCurrentIndex(index);
    view_->scrollTo(index);
  }

  QAbstractItemView* view_;
  int column_;
  int role_;
  QString typed_;  // what the characters typed in a row spell
  QElapsedTimer typing_;
};

}  // namespace detail

using detail::SingleKeyLocator;

void installSingleKeyLocator(QAbstractItemView* view, int column, int role) {
  if (!view) return;
  if (auto* existing = view->findChild<SingleKeyLocator*>(QStringLiteral("SingleKeyLocator"),
                                                          Qt::FindDirectChildrenOnly)) {
    existing->setColumn(column, role);
    return;
  }
  // The view owns the new object and deletes it with itself.
  new SingleKeyLocator(view, column, role);
}

}  // namespace bv

#include "SingleKeyLocator.moc"
