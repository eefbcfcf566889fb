#pragma once
// Files of the build, found beside the running driver so the tests run from
// any working directory: <build>\tests\e2e\ holds the driver and the probe,
// <build>\scheduler\ the program under test.
#include <string>

namespace e2e {

// Folder of the running executable (the driver, or the probe), with trailing backslash.
std::wstring ownFolder();
std::wstring schedulerExe();
std::wstring probeExe();
std::wstring minimalWindowExe();
std::wstring minimalStyledWindowExe();
// The release zip of this build, unpacked by the test run (tests/run_all) into
// <build>\package\unpacked\; with trailing backslash.
std::wstring unpackedReleaseFolder();
// The picture of the main window that every run leaves behind.
std::wstring screenshotPath();

}  // namespace e2e
