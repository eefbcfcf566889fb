#pragma once
// The program's own session programs beside it: logoff.exe, restart.exe and
// poweroff.exe end the session the moment they start. They are known by the
// file a task names, whatever name it uses for it.
#include <string>

#include "tasks/ports.h"

namespace tasks {

class SessionPrograms {
public:
    // `programFolder` ends in a backslash.
    SessionPrograms(PathNames& names, std::string programFolder)
        : names_(names), programFolder_(std::move(programFolder)) {}

    // The task's path names one of them.
    bool endsSession(const std::string& path) const;

private:
    PathNames& names_;
    std::string programFolder_;
};

}  // namespace tasks
