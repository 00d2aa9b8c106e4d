/*
 * Keeps the former state of each variable before set() overwrites it; the destructor goes through
 * these notes newest first, so a name set twice ends with the value it had before the first set().
 */
#pragma once
// Environment variables set for as long as the object lives, then as they were.
#include <QByteArray>
#include <QString>
#include <vector>

namespace bv::test {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->wasSet)
        qputenv(it->name.constData(), it->value);
      else
        qunsetenv(it->name.constData());
    }
  }
  void set(const char* name, const QString& value) {
    saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    qputenv(name, value.toUtf8());
  }

 private:
  struct Saved {
    QByteArray name;
    // Keeps apart a variable that was empty and one that was not set: qgetenv gives an empty array
    // for both.
    bool wasSet;
    QByteArray value;
  };
  std::vector<Saved> saved_;
};

}  // namespace bv::test
