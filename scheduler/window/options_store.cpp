#include "options_store.h"

#include "system/ini_file.h"

namespace {
const char kSection[] = "Optionen";
const char kMinimized[] = "Minimiert";
const char kActive[] = "Aktiviert";
}  // namespace

StoredOptions readOptions(const std::string& iniPath) {
    const toolkit::IniFile ini(iniPath);
    StoredOptions options;
    options.active = ini.readInteger(kSection, kActive, 1) != 0;
    options.minimized = ini.readInteger(kSection, kMinimized, 0) != 0;
    return options;
}

void writeOptions(const std::string& iniPath, const StoredOptions& options) {
    toolkit::IniFile ini(iniPath);
    ini.writeInteger(kSection, kMinimized, options.minimized ? 1 : 0);
    ini.writeInteger(kSection, kActive, options.active ? 1 : 0);
}
