#pragma once
// The question "Ask for Each URL" puts for every location: the window layer
// answers it on the GUI thread. It lists and adds categories through the
// import's own Categories file, so what it adds is part of the import.
#include <QString>
#include <optional>

#include "data/FileManager.h"

namespace bv {

class CategoryQuestion {
 public:
  virtual ~CategoryQuestion() = default;
  // Called on the import's worker thread, which waits for the answer. The
  // chosen category, or nullopt when the question was left without a choice.
  virtual std::optional<QString> askCategory(const LocationRecord& location,
                                             const QString& suggestion,
                                             CategoriesFile& categories) = 0;
};

}  // namespace bv
