/*
 * Each Option is tied by the kKeys table to its key name in section Optionen and to its
 * StoredOptions member. read and write both walk that table, and set_ and unwritten_ carry this
 * run's choices between them.
 */
#include "options_store.h"

#include "system/ini_file.h"

namespace {

const char kSection[] = "Optionen";

struct OptionKey {
    Option option;
    const char* name;
    bool StoredOptions::*value;
};

const OptionKey kKeys[] = {
    {Option::Aktiviert, "Aktiviert", &StoredOptions::active},
    {Option::Minimiert, "Minimiert", &StoredOptions::minimized},
    {Option::Nachholen, "Nachholen", &StoredOptions::makeUp},
    {Option::NichtDoppelt, "NichtDoppelt", &StoredOptions::singleCopy},
    {Option::Aufwecken, "Aufwecken", &StoredOptions::wakeComputer},
};

const OptionKey& keyOf(Option option) {
    for (const OptionKey& key : kKeys)
        if (key.option == option) return key;
    return kKeys[0];  // every Option has its row above
}

}  // namespace

StoredOptions OptionsFile::read() const {
    const toolkit::IniFile ini(path_);
    StoredOptions options;
    for (const OptionKey& key : kKeys) {
        const auto chosen = set_.find(key.option);
        bool& value = options.*key.value;
        // The StoredOptions default is passed as the fallback, so a missing key keeps it.
        value = chosen != set_.end() ? chosen->second : ini.readInteger(kSection, key.name, value ? 1 : 0) != 0;
    }
    return options;
}

void OptionsFile::write(Option option, bool value) {
    set_[option] = value;
    // The key is marked before the write. If writeInteger throws, the key stays in unwritten_ and
    // the next write retries it, because writeKey erases a key only after its write returns.
    unwritten_.insert(option);
    toolkit::IniFile ini(path_);
    const auto writeKey = [&](Option key) {
        ini.writeInteger(kSection, keyOf(key).name, set_.at(key) ? 1 : 0);
        unwritten_.erase(key);
    };
    writeKey(option);
    while (!unwritten_.empty()) writeKey(*unwritten_.begin());
}
