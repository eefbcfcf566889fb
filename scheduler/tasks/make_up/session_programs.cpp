/*
 * Compares the canonical name of a task's path with those of logoff.exe, restart.exe and
 * poweroff.exe in the program folder.
 */
#include "tasks/make_up/session_programs.h"

namespace tasks {

bool SessionPrograms::endsSession(const std::string& path) const {
    const std::string file = names_.canonical(path);
    for (const char* name : {"logoff.exe", "restart.exe", "poweroff.exe"})
        if (file == names_.canonical(programFolder_ + name)) return true;
    return false;
}

}  // namespace tasks
