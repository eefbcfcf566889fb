#pragma once
// The DLLs a Windows executable imports, read from its PE import directory.
#include <string>
#include <vector>

namespace e2e {

// Empty when the file is no PE image (or has no imports).
std::vector<std::string> importedDlls(const std::string& image);

}  // namespace e2e
