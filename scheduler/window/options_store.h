#pragma once
// The two options in Settings.ini beside the program, section Optionen.
#include <string>

struct StoredOptions {
    bool active = true;      // Aktiviert
    bool minimized = false;  // Minimiert
    bool makeUp = false;     // Nachholen: missed tasks are made up
};

// Missing keys or file give the defaults; any integer other than 0 reads as true.
StoredOptions readOptions(const std::string& iniPath);
// Writes Minimiert, then Aktiviert, as 1 or 0. Throws when the file cannot be written.
void writeOptions(const std::string& iniPath, const StoredOptions& options);
// Writes Nachholen alone, as 1 or 0. Throws when the file cannot be written.
void writeMakeUpOption(const std::string& iniPath, bool makeUp);
