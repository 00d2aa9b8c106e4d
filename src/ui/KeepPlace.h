#pragma once
// Controls that are shown and hidden by a choice in their window keep their
// place while hidden, so that the window's other controls stay where they are.
#include <QSizePolicy>
#include <QWidget>
#include <initializer_list>

namespace bv {

inline void keepPlaceWhenHidden(std::initializer_list<QWidget*> controls) {
  for (QWidget* w : controls) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
}

}  // namespace bv
