// Feeds arbitrary bytes to the list rules: split into lines, write back and
// read again, parse and render, rebuild, answer the recovery, tick.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/list/list_text.h"
#include "tasks/list/task_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = tasks::splitListLines(text);
    if (tasks::splitListLines(tasks::joinListLines(lines)) != lines) __builtin_trap();
    for (const std::string& line : lines) {
        if (auto task = tasks::parseTaskLine(line)) {
            const std::string rendered = tasks::renderListLine(*task);
            if (rendered.find(" Uhr > ") == std::string::npos) __builtin_trap();
            (void)tasks::workingDirectory(task->path);
            (void)tasks::boxesFromDayDigits(task->dayDigits);
        }
    }
    fakes::Rig rig;
    rig.view.answers = {size % 2 == 0, true};
    rig.files.files[fakes::kListPath] = lines;
    rig.scheduler.loadDefaultAtStartup(rig.retries);
    // Every rendered line belongs to a parsed slot.
    if (rig.view.shown.size() + 1 != rig.scheduler.table().size()) __builtin_trap();
    rig.scheduler.armAll();
    rig.clock.set(2026, 12, 14, 10, 0, 0);
    rig.run(3);
    return 0;
}
