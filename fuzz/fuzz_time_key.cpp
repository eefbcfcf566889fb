// Stored times in any format a list may come from (other locales, 12-hour
// clocks, hand edits) and the time key the task is compared by.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tasks/time/time_key.h"
#include "tasks/list/utf8_text.h"

namespace {

std::string twoDigits(int value, bool padded) {
    return (padded && value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    tasks::TimeFormat format;
    format.separator = input.ConsumeRandomLengthString(3);
    format.am = input.ConsumeRandomLengthString(6);
    format.pm = input.ConsumeRandomLengthString(6);
    const int hour = input.ConsumeIntegralInRange(0, 23);
    const int minute = input.ConsumeIntegralInRange(0, 59);
    const int second = input.ConsumeIntegralInRange(0, 59);
    const bool padded = input.ConsumeBool();
    const bool twelveHours = input.ConsumeBool();
    const bool designatorFirst = input.ConsumeBool();
    const std::string stored = input.ConsumeRemainingBytesAsString();

    // Any text gives a key of the clock's shape, or its first five characters.
    const std::string key = tasks::timeKeyOf(stored, format);
    int h = 0, m = 0;
    if (!tasks::readTimeKey(key, h, m) && key != tasks::leadingCharacters(stored, 5)) __builtin_trap();

    // A time written in the format reads back as its hours and minutes. Formats
    // whose parts could be taken for one another (a designator made of digits or
    // blanks, or one that begins the other in any case) are outside what Windows offers.
    const auto plain = [](const std::string& word) {
        for (char c : word)
            if ((c >= '0' && c <= '9') || c == ' ') return false;
        return true;
    };
    // Designators are matched without regard to ASCII case.
    const auto lower = [](std::string word) {
        for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return word;
    };
    const auto prefix = [&lower](const std::string& a, const std::string& b) {
        const std::string x = lower(a), y = lower(b);
        return !x.empty() && !y.empty() && (x.rfind(y, 0) == 0 || y.rfind(x, 0) == 0);
    };
    if (format.separator.empty() || !plain(format.separator) || !plain(format.am) || !plain(format.pm)) return 0;
    if (twelveHours && (format.am.empty() || format.pm.empty() || prefix(format.am, format.pm) ||
                        prefix(format.separator, format.am) || prefix(format.separator, format.pm)))
        return 0;
    const int shownHour = twelveHours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    std::string written = twoDigits(shownHour, padded) + format.separator + twoDigits(minute, true) +
                          format.separator + twoDigits(second, true);
    if (twelveHours) {
        const std::string& designator = hour < 12 ? format.am : format.pm;
        written = designatorFirst ? designator + " " + written : written + " " + designator;
    }
    if (tasks::timeKeyOf(written, format) != tasks::timeKey(hour, minute)) __builtin_trap();
    return 0;
}
