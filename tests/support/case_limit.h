#pragma once
// A case runs FS_TEST_CASE_SECONDS (90 s) at most before the test programs' main stops the
// program naming it (test_main.cpp). A case that is long by nature (a whole show in the
// window) allows itself more, from the moment it calls this.
namespace testsupport {

void AllowCaseSeconds(unsigned seconds);

}  // namespace testsupport
