#pragma once
// A disk that runs full after a given number of bytes per file, for this process while the
// limit lives: RLIMIT_FSIZE, with SIGXFSZ ignored so that a write past it fails with EFBIG as
// a write to a full disk fails. For a child process, applyFileSizeLimit() in its start-up.
#include <sys/resource.h>

#include <csignal>

namespace bv::test {

// Sets the limit for the calling process (and the programs it starts).
inline void applyFileSizeLimit(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit l{};
  getrlimit(RLIMIT_FSIZE, &l);
  l.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &l);
}

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    applyFileSizeLimit(bytes);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*old_)(int) = nullptr;
};

}  // namespace bv::test
