#include "data/FileManager.h"

namespace bv {

LocationsFile::LocationsFile(Storage& storage, MessageService& messages)
    : FileManager<LocationRecord>(storage, messages), categories_(storage, messages) {}

int LocationsFile::open() {
  const int r = FileManager<LocationRecord>::open();
  if (r == kOpened && openCount() == 1) categories_.open();
  return r;
}

void LocationsFile::close() {
  FileManager<LocationRecord>::close();
  if (openCount() == 0 && categories_.isOpen()) categories_.close();
}

bool LocationsFile::categoryExists(const QString& category) {
  CategoryRecord probe;
  probe.Category = fieldText(category, 50);
  return categories_.fetch(QStringLiteral("K_Category"), probe).has_value();
}

bool LocationsFile::checkFields(const LocationRecord& record, bool showMessage) {
  if (categoryExists(record.Category)) return true;
  if (showMessage)
    messages_.show(
        msg::fieldContentsError(QStringLiteral("Category"), QStringLiteral("Categories")));
  return false;
}

}  // namespace bv
