/*
 * Splits a command line into program name and arguments, turns the arguments into Now, Warn or
 * Invalid, and builds the countdown and error texts. The texts are built in fixed-size Text
 * buffers through TextWriter, which cuts rather than overflows. countdownStep turns elapsed
 * milliseconds into the seconds left and the wait until the next tick.
 */
#include "core/session_program.h"

namespace session {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Appends to a zero-terminated text; what does not fit is left out.
class TextWriter {
public:
    explicit TextWriter(Text& text) : text_(text) {}
    TextWriter& add(const char* part, std::size_t length) {
        // The loop stops at the zero of `part` or when one slot is left, so the text always stays
        // terminated. The one-argument overload passes the largest size_t, so only the zero stops
        // it.
        for (std::size_t i = 0; i < length && part[i] && used_ + 1 < textCapacity; ++i)
            text_.chars[used_++] = part[i];
        text_.chars[used_] = '\0';
        return *this;
    }
    TextWriter& add(const char* part) { return add(part, static_cast<std::size_t>(-1)); }
    TextWriter& add(unsigned number) {
        char digits[12];
        std::size_t count = 0;
        // Digits come out least significant first and are added back in reverse: 125 gives
        // '5','2','1', then "125". The do-while writes "0" for zero.
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0);
        while (count > 0) add(&digits[--count], 1);
        return *this;
    }

private:
    Text& text_;
    std::size_t used_ = 0;
};

// Bytes of the first `characters` UTF-8 characters of text[0, length).
std::size_t utf8Prefix(const char* text, std::size_t length, std::size_t characters) {
    std::size_t bytes = 0;
    // Only lead bytes are counted. For "äb" and 1 character, byte 0 (lead) counts as the first
    // character, byte 1 is a continuation, and byte 2 breaks the loop, so the result is 2.
    for (std::size_t seen = 0; bytes < length; ++bytes) {
        const bool continuation = (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80;
        if (!continuation && seen++ == characters) break;
    }
    return bytes;
}

}  // namespace

const char* argumentsOf(const char* commandLine) {
    const char* at = commandLine;
    bool quoted = false;
    // A blank inside quotes does not end the name. For "\"C:\\Program Files\\x.exe\" 30", the loop
    // stops at the blank after the closing quote, and the result points at "30".
    for (; *at && (quoted || !isBlank(*at)); ++at) {
        if (*at == '"') quoted = !quoted;
    }
    while (isBlank(*at)) ++at;
    return at;
}

StartRequest parseStartRequest(const char* arguments) {
    const char* begin = arguments;
    while (isBlank(*begin)) ++begin;
    const char* end = begin;
    while (*end) ++end;
    while (end > begin && isBlank(end[-1])) --end;
    if (begin == end) return {};
    if (end - begin >= 2 && *begin == '"' && end[-1] == '"') ++begin, --end;

    StartRequest invalid{StartRequest::Kind::Invalid, 0};
    // A pair of bare quotes is empty after stripping and so Invalid, unlike an empty line, which
    // is Now.
    if (begin == end) return invalid;
    long seconds = 0;
    for (const char* digit = begin; digit < end; ++digit) {
        if (!isDigit(*digit)) return invalid;
        seconds = seconds * 10 + (*digit - '0');
        // The value is checked at each digit, so it never overflows. A blank between two
        // parameters is not a digit and makes the request Invalid.
        if (seconds > longestWarning) return invalid;
    }
    if (seconds < shortestWarning) return invalid;
    return {StartRequest::Kind::Warn, static_cast<int>(seconds)};
}

Text countdownText(const SessionProgram& program, int secondsLeft) {
    const unsigned left = secondsLeft > 0 ? static_cast<unsigned>(secondsLeft) : 0;
    Text text;
    // 125 seconds gives 2, ":", 0 and 5, that is "2:05". Minutes are not split into hours.
    TextWriter(text).add(program.countdownWord).add(" in ").add(left / 60).add(":").add(left % 60 / 10).add(left % 10);
    return text;
}

Text invalidParameterText(const char* arguments) {
    constexpr std::size_t shownCharacters = 40;
    while (isBlank(*arguments)) ++arguments;
    std::size_t length = 0;
    while (arguments[length]) ++length;
    while (length > 0 && isBlank(arguments[length - 1])) --length;
    const std::size_t shown = utf8Prefix(arguments, length, shownCharacters);

    Text text;
    TextWriter writer(text);
    writer.add("Ung\xC3\xBCltiger Parameter \xE2\x80\x9E").add(arguments, shown);
    // The ellipsis is added only when the parameter was cut.
    if (shown < length) writer.add("\xE2\x80\xA6");
    writer.add("\xE2\x80\x9C.\n\nErlaubt ist eine Wartezeit in Sekunden von ")
        .add(static_cast<unsigned>(shortestWarning))
        .add(" bis ")
        .add(static_cast<unsigned>(longestWarning))
        .add(" (zuerst eine Warnung mit \xE2\x80\x9E" "Abbrechen\xE2\x80\x9C) oder gar kein Parameter (sofort).\n\n"
             "Die Sitzung wurde nicht beendet.");
    return text;
}

CountdownStep countdownStep(int totalSeconds, std::uint64_t elapsedMs) {
    const std::uint64_t elapsedSeconds = elapsedMs / 1000;
    const int left = elapsedSeconds >= static_cast<std::uint64_t>(totalSeconds)
                         ? 0
                         : totalSeconds - static_cast<int>(elapsedSeconds);
    // Total 10 and 2500 ms give 8 seconds left and 500 ms to the next second. Past the total, the
    // seconds left stay at 0.
    return {left, static_cast<unsigned>(1000 - elapsedMs % 1000)};
}

}  // namespace session
