#pragma once
#include "data/FileManager.h"
#include "ui/RecordForm.h"

class QButtonGroup;
class QPlainTextEdit;

namespace bv {

// "Add HTML": the form for one HTML fragment of a category. For an insert
// the fragment starts under `category` as "Before Category"; for a change or
// a delete `fragment` is the stored fragment. The text is stored as typed.
class FragmentForm : public RecordForm {
  Q_OBJECT
 public:
  FragmentForm(WindowSession& session, Request request, const QString& category,
               const CatHTMLRecord& fragment = {}, QWidget* parent = nullptr);
  ~FragmentForm() override;

  // The fragment as saved (or as loaded, before a save).
  const CatHTMLRecord& fragment() const { return fragment_; }

 protected:
  bool save() override;
  bool hasChanges() override;
  bool deleteRecord() override;
  QWidget* firstControl() override;

 private:
  CatHTMLRecord fromControls() const;

  CatHTMLFile fragments_;
  CatHTMLRecord fragment_;
  CatHTMLRecord asRead_;
  CatHTMLRecord shown_;
  QButtonGroup* types_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
};

}  // namespace bv
