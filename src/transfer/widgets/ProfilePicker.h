#pragma once
// "Choose a Profile": which of the browser's profiles to import the bookmarks
// of, when it has several; the default profile is highlighted first.
#include <optional>
#include <vector>

#include "transfer/BrowserProfiles.h"
#include "ui/ProcedureWindow.h"

class QListWidget;

namespace bv {

class ProfilePicker : public ProcedureWindow {
  Q_OBJECT
 public:
  ProfilePicker(WindowSession& session, std::vector<BrowserProfile> profiles,
                QWidget* parent = nullptr);

  // Shows the choice modally; the chosen profile, or nullopt.
  std::optional<BrowserProfile> choose();
  QListWidget* list() const { return list_; }

 private:
  std::vector<BrowserProfile> profiles_;
  QListWidget* list_;
};

}  // namespace bv
