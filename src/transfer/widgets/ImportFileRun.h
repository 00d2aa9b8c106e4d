#pragma once
// ImportFile: runs the document import on a worker thread behind its process
// window ("Processing Records", "0% Completed", "Importing", "Cancel") and,
// when locations were added, tells how many.
#include "transfer/ImportChoices.h"

class QWidget;

namespace bv {

class WindowSession;

// The number of locations added.
int runImportFile(WindowSession& session, const ImportChoices& choices, QWidget* parent);

}  // namespace bv
