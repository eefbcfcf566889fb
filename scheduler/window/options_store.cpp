#include "options_store.h"

#include "system/ini_file.h"

namespace {
const char kSection[] = "Optionen";
const char kMinimized[] = "Minimiert";
const char kActive[] = "Aktiviert";
const char kMakeUp[] = "Nachholen";
}  // namespace

StoredOptions readOptions(const std::string& iniPath) {
    const toolkit::IniFile ini(iniPath);
    StoredOptions options;
    options.active = ini.readInteger(kSection, kActive, 1) != 0;
    options.minimized = ini.readInteger(kSection, kMinimized, 0) != 0;
    options.makeUp = ini.readInteger(kSection, kMakeUp, 0) != 0;
    return options;
}

void writeOptions(const std::string& iniPath, const StoredOptions& options) {
    toolkit::IniFile ini(iniPath);
    ini.writeInteger(kSection, kMinimized, options.minimized ? 1 : 0);
    ini.writeInteger(kSection, kActive, options.active ? 1 : 0);
}

void writeMakeUpOption(const std::string& iniPath, bool makeUp) {
    toolkit::IniFile(iniPath).writeInteger(kSection, kMakeUp, makeUp ? 1 : 0);
}
