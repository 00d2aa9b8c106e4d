// brenvolt-cli backup and restore: the program's own backup file, as "Back Up" and "Restore" of
// its "Backup and Restore" window make and read it.
#include "backup/BackupJobs.h"
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/Paths.h"
#include "jobs/QuietProgress.h"

namespace bv {
namespace {

int runJob(CliSession& s, Job& job, Storage* storage) {
  job.attach(storage, &s.messages());
  QuietProgress progress;
  const std::atomic_bool never{false};
  const JobResult result = job.run(progress, never);
  job.attach(nullptr, nullptr);
  if (!result.ok()) return 1;  // the failure was shown on standard error
  s.out() << result.text << '\n';
  return 0;
}

}  // namespace

int backUpData(CliSession& s) {
  if (!s.holdsData()) return s.noData(QStringLiteral("back up"));
  BackupJob job(s.words()[0], configFolder());
  return runJob(s, job, &s.storage());
}

int restoreData(CliSession& s) {
  // No store connection: the folder it would hold open is the one to be replaced.
  RestoreJob job(s.words()[0], workingFolder(), configFolder(), ownerPassphrase());
  return runJob(s, job, nullptr);
}

}  // namespace bv
