#include "system/locale_formats.h"

#include <windows.h>

#include <cwctype>
#include <stdexcept>
#include <vector>

#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {
namespace {

std::wstring localeInfo(LCTYPE type) {
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, nullptr, 0);
    if (length == 0) throwLastError("Die Ländereinstellungen können nicht gelesen werden");
    std::wstring value(static_cast<std::size_t>(length), L'\0');
    GetLocaleInfoW(LOCALE_USER_DEFAULT, type, &value[0], length);
    value.resize(static_cast<std::size_t>(length) - 1);  // the terminating NUL
    return value;
}

// GetDateFormatW and GetTimeFormatW share their calling pattern.
template <typename Format>
std::wstring formatted(const Format& format) {
    const int length = format(nullptr, 0);
    if (length == 0) throwLastError("Datum oder Uhrzeit kann nicht formatiert werden");
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    format(&text[0], length);
    text.resize(static_cast<std::size_t>(length) - 1);
    return text;
}

// Walks over text written in a locale format, field by field.
class Reader {
public:
    explicit Reader(std::wstring text) : text_(std::move(text)) {}
    bool atEnd() const { return pos_ == text_.size(); }
    void skipSpaces() {
        while (pos_ < text_.size() && text_[pos_] == L' ') ++pos_;
    }
    // An era such as "n. Chr.": letters, dots and blanks, whatever they say.
    void skipEra() {
        while (pos_ < text_.size() &&
               (std::iswalpha(text_[pos_]) || text_[pos_] == L'.' || text_[pos_] == L' ')) {
            ++pos_;
        }
    }
    // One to `maxDigits` decimal digits; `digits` tells how many there were.
    bool number(int maxDigits, int& value) {
        int digits = 0;
        return number(maxDigits, value, digits);
    }
    bool number(int maxDigits, int& value, int& digits) {
        value = 0;
        digits = 0;
        while (pos_ < text_.size() && digits < maxDigits && text_[pos_] >= L'0' &&
               text_[pos_] <= L'9') {
            value = value * 10 + (text_[pos_] - L'0');
            ++pos_;
            ++digits;
        }
        return digits > 0;
    }
    bool literal(const std::wstring& expected) {
        if (text_.compare(pos_, expected.size(), expected) != 0) return false;
        pos_ += expected.size();
        return true;
    }
    // Case-insensitive match of the longest of `words` that fits; gives its index.
    bool word(const std::vector<std::wstring>& words, int& index) {
        std::size_t best = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::wstring& candidate = words[i];
            if (candidate.size() <= best || candidate.size() > text_.size() - pos_) continue;
            if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, &text_[pos_],
                               static_cast<int>(candidate.size()), candidate.c_str(),
                               static_cast<int>(candidate.size())) == CSTR_EQUAL) {
                best = candidate.size();
                index = static_cast<int>(i);
            }
        }
        pos_ += best;
        return best > 0;
    }

private:
    std::wstring text_;
    std::size_t pos_ = 0;
};

// One piece of a date format: a field letter with its repeat count, or literal text.
struct FormatPiece {
    wchar_t letter;  // L'd', L'M', L'y', L'g' or 0 for literal text
    int count;
    std::wstring text;
};

std::vector<FormatPiece> splitDateFormat(const std::wstring& format) {
    std::vector<FormatPiece> pieces;
    std::size_t i = 0;
    while (i < format.size()) {
        const wchar_t c = format[i];
        if (c == L'd' || c == L'M' || c == L'y' || c == L'g') {
            std::size_t end = i;
            while (end < format.size() && format[end] == c) ++end;
            pieces.push_back({c, static_cast<int>(end - i), {}});
            i = end;
            continue;
        }
        std::wstring literal;
        if (c == L'\'') {  // quoted text, '' stands for one quote
            ++i;
            while (i < format.size()) {
                if (format[i] == L'\'') {
                    if (i + 1 < format.size() && format[i + 1] == L'\'') {
                        literal += L'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += format[i++];
            }
        } else {
            literal = c;
            ++i;
        }
        if (!pieces.empty() && pieces.back().letter == 0) {
            pieces.back().text += literal;
        } else {
            pieces.push_back({0, 0, literal});
        }
    }
    return pieces;
}

// Month or day names as the date formatting writes them. A month name next to a
// day may take another form ("Juli", "Dez." beside "Jul", "Dez"), so both count.
std::vector<std::wstring> namesAsFormatted(const std::wstring& picture, bool months) {
    std::vector<std::wstring> names;
    for (const std::wstring& context : {picture, L"d " + picture}) {
        for (WORD i = 0; i < (months ? 12 : 7); ++i) {
            SYSTEMTIME day{};
            day.wYear = 2001;  // 1 January 2001 was a Monday
            day.wMonth = months ? static_cast<WORD>(i + 1) : 1;
            day.wDay = months ? 1 : static_cast<WORD>(i + 1);
            std::wstring name = formatted([&](wchar_t* buffer, int size) {
                return GetDateFormatW(LOCALE_USER_DEFAULT, 0, &day, context.c_str(), buffer, size);
            });
            if (context != picture) name.erase(0, std::to_wstring(day.wDay).size() + 1);
            names.push_back(name);
        }
    }
    return names;
}

// Two-digit years fall into the hundred years ending with the calendar's limit (Windows: 2049).
int fullYear(int twoDigits) {
    DWORD maxYear = 0;
    if (!GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN,
                          CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, nullptr, 0, &maxYear) ||
        maxYear < 99) {
        maxYear = 2049;
    }
    const int century = static_cast<int>(maxYear) / 100 * 100;
    int year = century + twoDigits;
    if (year > static_cast<int>(maxYear)) year -= 100;
    return year;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Fills in the weekday; fails for dates the system calendar cannot hold.
bool completeDate(SYSTEMTIME& when) {
    FILETIME fileTime;
    return SystemTimeToFileTime(&when, &fileTime) && FileTimeToSystemTime(&fileTime, &when);
}

bool readDate(const std::wstring& text, SYSTEMTIME& when) {
    Reader reader(text);
    int day = 0, month = 0, year = 0;
    int dummy = 0;
    reader.skipSpaces();
    for (const FormatPiece& piece : splitDateFormat(localeInfo(LOCALE_SSHORTDATE))) {
        bool ok = true;
        if (piece.letter == 0) {
            ok = reader.literal(piece.text);
        } else if (piece.letter == L'd' && piece.count <= 2) {
            ok = reader.number(2, day);
        } else if (piece.letter == L'd') {
            ok = reader.word(namesAsFormatted(piece.count == 3 ? L"ddd" : L"dddd", false), dummy);
        } else if (piece.letter == L'M' && piece.count <= 2) {
            ok = reader.number(2, month);
        } else if (piece.letter == L'M') {
            ok = reader.word(namesAsFormatted(piece.count == 3 ? L"MMM" : L"MMMM", true), month);
            month = month % 12 + 1;  // the index runs over both name lists
        } else if (piece.letter == L'y') {
            int digits = 0;
            ok = reader.number(piece.count <= 2 ? 2 : 4, year, digits);
            if (ok && digits <= 2) year = fullYear(year);  // "24.12.08" as the user may type it
        } else {
            reader.skipEra();
        }
        if (!ok) return false;
    }
    reader.skipSpaces();
    if (!reader.atEnd() || month < 1 || month > 12 || day < 1 || year < 1601 ||
        day > daysInMonth(year, month)) {
        return false;
    }
    when = SYSTEMTIME{};
    when.wYear = static_cast<WORD>(year);
    when.wMonth = static_cast<WORD>(month);
    when.wDay = static_cast<WORD>(day);
    return completeDate(when);
}

bool readTime(const std::wstring& text, SYSTEMTIME& when) {
    const std::wstring separator = localeInfo(LOCALE_STIME);
    const std::vector<std::wstring> designators = {localeInfo(LOCALE_S1159), localeInfo(LOCALE_S2359)};
    Reader reader(text);
    int hour = 0, minute = 0, second = 0;
    int designator = -1;
    reader.skipSpaces();
    if (reader.word(designators, designator)) reader.skipSpaces();
    if (!reader.number(2, hour) || !reader.literal(separator) || !reader.number(2, minute)) {
        return false;
    }
    if (reader.literal(separator) && !reader.number(2, second)) return false;
    reader.skipSpaces();
    if (designator < 0 && reader.word(designators, designator)) reader.skipSpaces();
    if (!reader.atEnd()) return false;
    if (designator >= 0) {  // 12-hour clock: 12 AM is midnight, 12 PM noon
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (designator == 1 ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    // The date part is today, so the result can go straight into a time picker.
    when = localNow();
    when.wHour = static_cast<WORD>(hour);
    when.wMinute = static_cast<WORD>(minute);
    when.wSecond = static_cast<WORD>(second);
    when.wMilliseconds = 0;
    return true;
}

}  // namespace

SYSTEMTIME localNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now;
}

std::string formatShortDate(const SYSTEMTIME& when) {
    return narrow(formatted([&when](wchar_t* buffer, int size) {
        return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, buffer, size);
    }));
}

std::string formatLongTime(const SYSTEMTIME& when) {
    return narrow(formatted([&when](wchar_t* buffer, int size) {
        return GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &when, nullptr, buffer, size);
    }));
}

TimeFormatParts timeFormatParts() {
    return {narrow(localeInfo(LOCALE_STIME)), narrow(localeInfo(LOCALE_S1159)), narrow(localeInfo(LOCALE_S2359))};
}

SYSTEMTIME parseTime(const std::string& text) {
    SYSTEMTIME when{};
    if (!readTime(widen(text), when)) {
        throw std::runtime_error("'" + text + "' ist keine gültige Uhrzeit");
    }
    return when;
}

bool tryParseShortDate(const std::string& text, SYSTEMTIME& date) { return readDate(widen(text), date); }

SYSTEMTIME parseShortDate(const std::string& text) {
    SYSTEMTIME when{};
    if (!tryParseShortDate(text, when)) {
        throw std::runtime_error("'" + text + "' ist kein gültiges Datum");
    }
    return when;
}

namespace {

unsigned long long fileTimeValue(const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The local time at a UTC moment, turned with the zone's rules, and the offset between them.
SYSTEMTIME localAt(const FILETIME& utcTime, int& utcOffsetMinutes) {
    SYSTEMTIME utc{}, local{};
    FILETIME localTime{};
    if (!FileTimeToSystemTime(&utcTime, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) ||
        !SystemTimeToFileTime(&local, &localTime)) {
        throwLastError("Die Ortszeit kann nicht bestimmt werden");
    }
    const long long ahead = static_cast<long long>(fileTimeValue(localTime) - fileTimeValue(utcTime));
    constexpr long long minute = 60LL * 10000000;  // FILETIME counts 100 ns
    utcOffsetMinutes = static_cast<int>((ahead + (ahead < 0 ? -minute : minute) / 2) / minute);
    return local;
}

}  // namespace

SYSTEMTIME localNow(int& utcOffsetMinutes) {
    // One reading of UTC, turned into local time with the zone's rules, so that
    // the local time and the offset always belong together.
    FILETIME utcTime{};
    GetSystemTimeAsFileTime(&utcTime);
    return localAt(utcTime, utcOffsetMinutes);
}

SYSTEMTIME localTimeAt(long long utcSecond, int& utcOffsetMinutes) {
    constexpr long long fileTimeOf1970 = 116444736000000000LL;  // 100 ns steps from 1601
    const unsigned long long value = static_cast<unsigned long long>(fileTimeOf1970 + utcSecond * 10000000LL);
    FILETIME utcTime{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
    return localAt(utcTime, utcOffsetMinutes);
}

SYSTEMTIME withWeekday(SYSTEMTIME when) {
    if (!completeDate(when)) throwLastError("Datum oder Uhrzeit kann nicht formatiert werden");
    return when;
}

}  // namespace toolkit
