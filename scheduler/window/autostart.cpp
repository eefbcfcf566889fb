#include "autostart.h"

#include <stdexcept>

#include "system/registry.h"

namespace {
const char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kValueName[] = "Orvelta scheduler";
}  // namespace

bool autostartPresent() {
    try {
        return toolkit::RegistryKey::openCurrentUser(kRunKey).hasValue(kValueName);
    } catch (const std::runtime_error&) {
        // By design a Run key out of reach reads as autostart off; start-up goes on.
        return false;
    }
}

void setAutostart(bool on, const std::string& programFolder) {
    toolkit::RegistryKey run = toolkit::RegistryKey::openCurrentUser(kRunKey);
    // The fixed file name, whatever the running executable is called.
    if (on)
        run.writeString(kValueName, "\"" + programFolder + "scheduler.exe\"");
    else
        run.deleteValue(kValueName);
}
