#include "transfer/widgets/FavoritesImportRun.h"

#include "data/Program.h"
#include "jobs/JobRunner.h"
#include "transfer/BrowserImportJob.h"
#include "transfer/FavoritesImportJob.h"
#include "transfer/FavoritesMessages.h"
#include "transfer/widgets/ProfilePicker.h"
#include "ui/FavoritesWindow.h"
#include "ui/ProcedureNames.h"
#include "ui/WindowSession.h"

namespace bv {
namespace {

const QString kLoadingUrls = QStringLiteral("Loading URLs...");

// Runs the job in its window, the row at work highlighted; its result.
JobResult runInWindow(Program& program, FavoritesWindow& window, FavoritesJob& job) {
  window.follow(job);
  JobRunner runner(program, job);
  QObject::connect(&runner, &JobRunner::progressChanged, &window,
                   [&window](qint64 done, qint64) { window.showRow(int(done)); });
  return window.run(runner);
}

}  // namespace

bool runFavoritesImport(WindowSession& session, QWidget* owner) {
  Program& program = session.program;
  if (program.messages().show(msg::importFavoritesQuestion()) != Button::Yes) return false;
  FavoritesWindow window(session, procedure::Read_IE_URLs, kLoadingUrls, true, owner);
  WindowFolderQuestion question(session, &window);
  FavoritesImportJob job({}, &question);
  if (runInWindow(program, window, job).ok())
    program.messages().show(msg::bookmarksImported(job.added()));
  return true;
}

bool runBrowserImport(WindowSession& session, BrowserKind kind, QWidget* owner) {
  Program& program = session.program;
  const QString browser = browserKindName(kind);
  std::vector<BrowserProfile> profiles = browserProfiles(kind);
  if (profiles.empty()) {
    program.messages().show(msg::noBrowserProfile(browser, profileFolders(kind)));
    return false;
  }
  if (program.messages().show(msg::importBookmarksQuestion(browser)) != Button::Yes) return false;
  std::optional<BrowserProfile> profile = profiles.front();
  if (profiles.size() > 1) profile = ProfilePicker(session, std::move(profiles), owner).choose();
  if (!profile) return false;
  FavoritesWindow window(session, procedure::ReadBrowserBookmarks, kLoadingUrls, true, owner);
  BrowserImportJob job(*profile);
  if (runInWindow(program, window, job).ok())
    program.messages().show(msg::bookmarksImported(job.added(), job.passedOver()));
  return true;
}

}  // namespace bv
