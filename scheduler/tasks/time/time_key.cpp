/*
 * Turns a stored task time into an "HH:MM" key. TimeReader steps through the text using the user's
 * separator and AM/PM designators. readStoredTime accepts a designator either before or after the
 * hour and minute, with optional seconds. When that reading fails, timeKeyOf falls back to the
 * text's first five characters.
 */
#include "tasks/time/time_key.h"

#include "tasks/list/utf8_text.h"

namespace tasks {
namespace {

constexpr std::size_t kFallbackKeyLength = 5;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Walks over a stored time, field by field.
class TimeReader {
public:
    explicit TimeReader(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ == text_.size(); }
    void skipSpaces() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    // One or two digits.
    bool number(int& value) {
        value = 0;
        std::size_t digits = 0;
        // At most two digits are taken, so "123" reads 12 and leaves the 3, which then fails the
        // separator or end check.
        while (pos_ < text_.size() && digits < 2 && isDigit(text_[pos_])) {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        return digits > 0;
    }
    bool literal(std::string_view expected) {
        // An empty expected text never matches, so a format with an empty separator reads no time
        // at all.
        if (expected.empty() || text_.substr(pos_, expected.size()) != expected) return false;
        pos_ += expected.size();
        return true;
    }
    // The longer of the two designators that stands here, ignoring ASCII case;
    // `pm` tells which. Empty designators never match.
    bool designator(const TimeFormat& format, bool& pm) {
        const std::string_view am = format.am, afternoon = format.pm;
        // The longer designator is tried first, with pm winning a tie, so a designator that begins
        // the other cannot cut a match short.
        const bool pmFirst = afternoon.size() >= am.size();
        for (int i = 0; i < 2; ++i) {
            const bool isPm = (i == 0) == pmFirst;
            if (matches(isPm ? afternoon : am)) {
                pos_ += (isPm ? afternoon : am).size();
                pm = isPm;
                return true;
            }
        }
        return false;
    }

private:
    bool matches(std::string_view word) const {
        return !word.empty() && equalIgnoringAsciiCase(text_.substr(pos_, word.size()), word);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool readStoredTime(std::string_view text, const TimeFormat& format, int& hour, int& minute) {
    TimeReader reader(text);
    bool pm = false;
    reader.skipSpaces();
    bool designated = reader.designator(format, pm);
    reader.skipSpaces();
    int second = 0;
    if (!reader.number(hour) || !reader.literal(format.separator) || !reader.number(minute)) return false;
    // A second separator commits to seconds: "10:30:" with nothing after it fails.
    if (reader.literal(format.separator) && !reader.number(second)) return false;
    reader.skipSpaces();
    if (!designated) designated = reader.designator(format, pm);
    reader.skipSpaces();
    if (!reader.atEnd() || minute > 59 || second > 59) return false;
    if (designated) {  // 12 AM is midnight, 12 PM noon
        if (hour < 1 || hour > 12) return false;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13, so "10:00 PM" gives the key
        // "22:00".
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return hour <= 23;
}

}  // namespace

std::string timeKey(int hour, int minute) {
    // Each field gives two digits, so hour and minute must lie in 0..99 for the key to stay five
    // digit characters.
    const char key[] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                        static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
    return std::string(key, sizeof key);
}

std::string timeKeyOf(std::string_view storedTime, const TimeFormat& format) {
    int hour = 0, minute = 0;
    if (readStoredTime(storedTime, format, hour, minute)) return timeKey(hour, minute);
    // The fallback is counted in UTF-8 characters, so a text shorter than five characters gives a
    // shorter key.
    return std::string(leadingCharacters(storedTime, kFallbackKeyLength));
}

bool readTimeKey(std::string_view key, int& hour, int& minute) {
    if (key.size() != 5 || key[2] != ':' || !isDigit(key[0]) || !isDigit(key[1]) || !isDigit(key[3]) ||
        !isDigit(key[4]))
        return false;
    hour = (key[0] - '0') * 10 + (key[1] - '0');
    minute = (key[3] - '0') * 10 + (key[4] - '0');
    return hour <= 23 && minute <= 59;
}

}  // namespace tasks
