// Feeds arbitrary bytes as Planerstand.txt together with the list it belongs
// to, read at start-up by the make-up as the program reads them: the record
// reads back as written, start-up and its make-up never throw, and the planner
// runs on whatever was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sleep_rig.h"
#include "tasks/list/list_text.h"
#include "tasks/make_up/run_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte tells where the list ends and the record begins.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = text.empty() ? 0 : data[0] % (text.size() + 1);
    const std::vector<std::string> list = tasks::splitListLines(text.substr(0, split));
    const std::vector<std::string> record = tasks::splitListLines(text.substr(split));

    if (const auto parsed = tasks::parseRunRecord(record, list.size())) {
        const auto again = tasks::parseRunRecord(tasks::runRecordLines(*parsed), list.size());
        if (!again || again->watchedUntilUtc != parsed->watchedUntilUtc || again->started.size() != parsed->started.size())
            __builtin_trap();
    }

    fakes::SleepRig rig;
    rig.view.answers = {true, true};
    rig.clock.fixedOffsetMinutes = 60;
    rig.clock.set(2026, 12, 14, 10, 0, 0);
    rig.files.files[fakes::kRecordPath] = record;
    try {
        rig.startWith(list, true);
    } catch (...) {
        __builtin_trap();  // no exception leaves the make-up's start-up
    }
    rig.run(2);
    return 0;
}
