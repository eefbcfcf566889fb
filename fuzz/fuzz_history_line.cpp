// History lines built from arbitrary starts (paths, parameters, reasons and
// locale texts with line breaks, "|", bytes that are no UTF-8 ...) and read
// back; and arbitrary text read as a history line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tasks/history/history_line.h"

namespace {

// One line that reads back as what it holds, and that a reader writing it again
// would write the same.
void checkRoundTrip(const tasks::LaunchOutcome& outcome) {
    const std::string line = tasks::historyLine(outcome);
    if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    const std::optional<tasks::HistoryEntry> read = tasks::parseHistoryLine(line);
    if (!read || *read != tasks::historyEntryOf(outcome)) __builtin_trap();
    if (tasks::historyLine(tasks::outcomeOf(*read)) != line) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<tasks::HistoryEntry> read = tasks::parseHistoryLine(text))
        checkRoundTrip(tasks::outcomeOf(*read));

    FuzzedDataProvider fields(data, size);
    tasks::LaunchOutcome outcome;
    outcome.kind = fields.PickValueInArray(
        {tasks::StartKind::Scheduled, tasks::StartKind::ByHand, tasks::StartKind::MadeUp});
    outcome.started = fields.ConsumeBool();
    outcome.requested.date = fields.ConsumeRandomLengthString(32);
    outcome.requested.time = fields.ConsumeRandomLengthString(32);
    outcome.reason = fields.ConsumeRandomLengthString(256);
    outcome.file = fields.ConsumeRandomLengthString(260);
    outcome.parameters = fields.ConsumeRemainingBytesAsString();
    checkRoundTrip(outcome);
    return 0;
}
