// Feeds arbitrary bytes to the list reader's rules: split into lines the way
// the file reader does (CR LF, LF, CR), rebuild, answer the recovery, tick.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/task_line.h"

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitLines(text);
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
    rig.scheduler.loadDefaultAtStartup();
    // Every rendered line belongs to a parsed slot.
    if (rig.view.shown.size() + 1 != rig.scheduler.table().size()) __builtin_trap();
    rig.scheduler.armAll();
    rig.clock.set(2026, 12, 14, 10, 0, 0);
    rig.run(3);
    return 0;
}
