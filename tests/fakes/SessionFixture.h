#pragma once
// A fresh Program with the window session that a run of the GUI makes for it, over fake
// services: the fixture of the tests that build windows.
#include <memory>

#include "fakes/FakeWindowServices.h"
#include "fakes/ProgramFixture.h"
#include "ui/WindowSession.h"

namespace bv::test {

class SessionFixture : public ProgramFixture, protected FakeWindowServices {
 protected:
  SessionFixture() : session(std::make_unique<WindowSession>(*program, windowServices())) {}
  // A new run of the program on the same folders: a new Program and its own session.
  void restartProgram() {
    session.reset();
    program = makeProgram();
    session = std::make_unique<WindowSession>(*program, windowServices());
  }
  std::unique_ptr<WindowSession> session;
};

}  // namespace bv::test
