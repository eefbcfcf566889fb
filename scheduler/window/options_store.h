#pragma once
// The options in Settings.ini beside the program, section Optionen, each key 1 or 0.
#include <map>
#include <set>
#include <string>

struct StoredOptions {
    bool active = true;      // Aktiviert
    bool minimized = false;  // Minimiert
    bool makeUp = false;     // Nachholen: missed tasks are made up
    bool singleCopy = false;  // NichtDoppelt: no second start while a task runs
    bool wakeComputer = false;  // Aufwecken: a timer wakes the computer for the next task
};

// One key of Optionen each.
enum class Option { Aktiviert, Minimiert, Nachholen, NichtDoppelt, Aufwecken };

// Settings.ini as one run uses it. A click writes only the key it changed, so a
// value the user never chose (a default, while the file could not be read)
// never replaces a stored one; a key whose write failed goes along with the next
// write, so the user's choice is not lost.
class OptionsFile {
public:
    explicit OptionsFile(std::string iniPath) : path_(std::move(iniPath)) {}

    // Missing keys or file give the defaults; any integer other than 0 reads as
    // true. A key set this run reads as it was set. Throws when the file exists
    // but cannot be read.
    StoredOptions read() const;
    // Writes `option`, then any key whose write failed before. Throws with the
    // system's text at the first key that cannot be written.
    void write(Option option, bool value);

private:
    std::string path_;
    std::map<Option, bool> set_;  // this run's choices
    std::set<Option> unwritten_;
};
