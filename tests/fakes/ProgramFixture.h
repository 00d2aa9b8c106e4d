#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "data/Program.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/StoreFixture.h"

namespace bv::test {

// A fresh Program on an empty working folder, with scripted messages.
class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture() { program = makeProgram(); }
  std::unique_ptr<Program> makeProgram() {
    return std::make_unique<Program>(messages, ProgramPaths{folder.path(), folder.path()},
                                     kTestPassphrase, 300);
  }
  QTemporaryDir folder;
  ScriptedMessages messages;
  std::unique_ptr<Program> program;
};

}  // namespace bv::test
