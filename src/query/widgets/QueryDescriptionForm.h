#pragma once
// The form that names a saved query ("Save Query"): "Add New Query" keeps a new
// one under the description typed, "Change Existing Query" writes a changed
// one back (under a new description when one is typed), and a delete request
// asks "Confirm Delete" and removes it. A description another query has already
// is refused as a duplicate and the form stays; "Cancel" goes back to editing
// the query.
#include "data/FileManager.h"
#include "ui/RecordForm.h"

class QLineEdit;

namespace bv {

class QueryDescriptionForm : public RecordForm {
  Q_OBJECT
 public:
  // `stored` is the query as read (an empty one to insert), `expression` its text to save.
  QueryDescriptionForm(WindowSession& session, SavedQueriesFile& queries, Request request,
                       SavedQueryRecord stored, const QString& expression,
                       QWidget* parent = nullptr);
  // The query as saved.
  const SavedQueryRecord& query() const { return query_; }

 protected:
  bool save() override;
  bool hasChanges() override { return false; }  // "Cancel" goes back to the query as it is
  bool deleteRecord() override;
  QWidget* firstControl() override;

 private:
  SavedQueriesFile& queries_;
  SavedQueryRecord asRead_;  // a change made meanwhile by another program is not overwritten
  SavedQueryRecord query_;
  QLineEdit* description_;
};

}  // namespace bv
