#pragma once
// File names as the file system resolves them: GetFullPathNameW for "/", "."
// and "..", GetLongPathNameW for 8.3 names, and the system's upper case.
#include <string>

#include "tasks/ports.h"

namespace platform {

class FileSystemPathNames : public tasks::PathNames {
public:
    std::string canonical(const std::string& path) override;
};

}  // namespace platform
