#pragma once
#include <QString>

namespace bv {

// The system clipboard's text; tests put in one of their own.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void setText(const QString& text) = 0;
  virtual QString text() const = 0;
};

}  // namespace bv
