#pragma once
#include "data/FileManager.h"
#include "locations/widgets/LocationControls.h"
#include "ui/RecordForm.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QButtonGroup;
class QSpinBox;
class QTabWidget;

namespace bv {

// The location form: adds, changes or deletes one location. For a change or
// a delete `location` is the stored record; for an insert it is the record
// the new location starts from (usually empty, or with a category).
// A delete shows no window: it may offer to delete the Internet shortcut the
// location was imported from, then asks "Confirm Delete".
class LocationForm : public RecordForm {
  Q_OBJECT
 public:
  LocationForm(WindowSession& session, Request request, const LocationRecord& location = {},
               QWidget* parent = nullptr);
  ~LocationForm() override;

  // The location as saved (or as loaded, before a save).
  const LocationRecord& location() const { return location_; }
  QTabWidget* sheet() const { return sheet_; }

 protected:
  bool save() override;
  bool hasChanges() override;
  bool deleteRecord() override;
  QWidget* firstControl() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildGeneralTab();
  void buildSiteInfoTab();
  void buildCustomTab();
  void load(const LocationRecord& r);
  LocationRecord fromControls() const;
  // The accepted-control steps; each false stops a save with the focus on the control.
  void locationAccepted();
  bool categoryAccepted();
  // The category check when the typed category was changed since it was last checked.
  bool typedCategoryAccepted();
  bool dateAccepted(QLineEdit* edit);
  void browseCategories();

  LocationsFile locations_;
  CategoriesFile categories_;
  LocationRecord location_;
  LocationRecord asRead_;
  LocationRecord shown_;

  QTabWidget* sheet_ = nullptr;
  GeneralControls general_;
  QPlainTextEdit* siteInfo_ = nullptr;
  QButtonGroup* validated_ = nullptr;
  QLineEdit* lastVisit_ = nullptr;
  QLineEdit* movedTo_ = nullptr;
  QLineEdit* lastValidated_ = nullptr;
  QLineEdit* custom1_ = nullptr;
  QLineEdit* custom2_ = nullptr;
  QLineEdit* custom3_ = nullptr;
  bool checking_ = false;
};

}  // namespace bv
