#pragma once
// What one link test found. Passed and Failed are stored as they are in URL:Validated (whose 0
// is "not known"); a test that was cancelled or could not decide records nothing.

namespace bv {

enum class LinkTestResult { Cancelled = -1, Undetermined = 0, Passed = 1, Failed = 2 };

constexpr bool decided(LinkTestResult result) {
  return result == LinkTestResult::Passed || result == LinkTestResult::Failed;
}

}  // namespace bv
