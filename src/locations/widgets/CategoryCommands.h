#pragma once

namespace bv {

class BrowseCategories;
class MdiHost;
class Program;

// The frame's "&Categories" command: opens "Browse Categories" as a child of
// the frame (a top-level window without a host), or brings the open one
// forward. Returns the new window, or nullptr when one was open already.
BrowseCategories* startBrowseCategories(Program& program, MdiHost* host);

}  // namespace bv
