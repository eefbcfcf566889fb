#include "tasks/rules/recurrence_rule.h"

#include <cstdio>
#include <string>
#include <unordered_map>

#include "tasks/time/local_time.h"

namespace tasks {
namespace {

constexpr int kLastOrdinalBit = 4;
constexpr std::string_view kWeekdayNames[7] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
constexpr std::string_view kFrequencyNames[5] = {"MINUTELY", "HOURLY", "DAILY", "WEEKLY", "MONTHLY"};
// Nothing starts after the last day python's datetime knows (9999-12-31), as in the reference.
const long long kLastDay = daysFromCivil(9999, 12, 31);

long long floorMod(long long value, long long divisor) { return value - floorDiv(value, divisor) * divisor; }

// Monday = 0 .. Sunday = 6; 1970-01-01 was a Thursday.
int weekdayOfDay(long long day) { return static_cast<int>(floorMod(day + 3, 7)); }
long long weekOfDay(long long day) { return floorDiv(day + 3, 7); }

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int daysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// --- parsing ---------------------------------------------------------------

bool readNumber(std::string_view text, int low, int high, int& value) {
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

// The next item of a list separated by `separator`; false at the end.
bool nextItem(std::string_view& rest, char separator, std::string_view& item) {
    if (rest.data() == nullptr) return false;
    const std::size_t end = rest.find(separator);
    item = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return true;
}

template <typename Add>
bool readList(std::string_view value, Add add) {
    if (value.empty()) return false;
    std::string_view item;
    while (nextItem(value, ',', item))
        if (!add(item)) return false;
    return true;
}

bool readDate(std::string_view text, long long& day) {
    int year, month, dayOfMonth;
    if (text.size() != 8 || !readNumber(text.substr(0, 4), 1, 9999, year) ||
        !readNumber(text.substr(4, 2), 1, 12, month) || !readNumber(text.substr(6, 2), 1, 31, dayOfMonth) ||
        dayOfMonth > daysInMonth(year, month))
        return false;
    day = daysFromCivil(year, month, dayOfMonth);
    return true;
}

bool readWeekday(std::string_view item, RecurrenceRule& rule, bool& ordinal) {
    if (item.size() < 2) return false;
    const std::string_view name = item.substr(item.size() - 2);
    int weekday = 0;
    while (weekday < 7 && kWeekdayNames[weekday] != name) ++weekday;
    if (weekday == 7) return false;
    const std::string_view number = item.substr(0, item.size() - 2);
    int n = 0;
    if (number.empty()) {
        rule.weekdays |= 1u << weekday;
    } else if (number == "-1") {
        rule.ordinalWeekdays[weekday] |= 1u << kLastOrdinalBit;
        ordinal = true;
    } else if (readNumber(number, 1, 4, n) && number.size() == 1) {
        rule.ordinalWeekdays[weekday] |= 1u << (n - 1);
        ordinal = true;
    } else {
        return false;
    }
    return true;
}

bool readPart(std::string_view name, std::string_view value, RecurrenceRule& rule, bool& ordinal) {
    int n = 0;
    if (name == "FREQ") {
        for (int f = 0; f < 5; ++f)
            if (kFrequencyNames[f] == value) {
                rule.frequency = static_cast<RuleFrequency>(f);
                return true;
            }
        return false;
    }
    if (name == "INTERVAL") return readNumber(value, 1, 999, rule.interval);
    if (name == "BYDAY") return readList(value, [&](std::string_view item) { return readWeekday(item, rule, ordinal); });
    if (name == "BYMONTHDAY")
        return readList(value, [&](std::string_view item) {
            if (item == "-1") return rule.lastMonthDay = true;
            if (!readNumber(item, 1, 31, n)) return false;
            rule.monthDays |= 1u << n;
            return true;
        });
    if (name == "BYHOUR")
        return readList(value, [&](std::string_view item) {
            if (!readNumber(item, 0, 23, n)) return false;
            rule.hours |= 1u << n;
            return true;
        });
    if (name == "BYMINUTE")
        return readList(value, [&](std::string_view item) {
            if (!readNumber(item, 0, 59, n)) return false;
            rule.minutes |= 1ull << n;
            return true;
        });
    if (name == "UNTIL") {
        long long day = 0;
        int hour, minute, second;
        if (value.size() != 15 || value[8] != 'T' || !readDate(value.substr(0, 8), day) ||
            !readNumber(value.substr(9, 2), 0, 23, hour) || !readNumber(value.substr(11, 2), 0, 59, minute) ||
            !readNumber(value.substr(13, 2), 0, 59, second))
            return false;
        rule.untilSecond = day * 86400 + hour * 3600LL + minute * 60LL + second;
        return true;
    }
    if (name == "DTSTART") return readDate(value, rule.firstDay);
    return false;
}

// --- evaluation ------------------------------------------------------------

// The calendar facts of one day that the rule's day parts ask about.
struct Day {
    long long number;
    int year, month, dayOfMonth, weekday, monthLength;
    explicit Day(long long day) : number(day), weekday(weekdayOfDay(day)) {
        civilFromDays(day, year, month, dayOfMonth);
        monthLength = daysInMonth(year, month);
    }
    long long monthIndex() const { return year * 12LL + month - 1; }
    // The day after, without the calendar arithmetic of a new day.
    void advance() {
        ++number;
        weekday = (weekday + 1) % 7;
        if (++dayOfMonth <= monthLength) return;
        dayOfMonth = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
        monthLength = daysInMonth(year, month);
    }
};

long long monthIndexOfDay(long long day) { return Day(day).monthIndex(); }

// The day parts with the defaults python-dateutil takes from DTSTART: a weekly
// rule without days runs on DTSTART's weekday, a monthly one on its day of the month.
struct DayParts {
    std::uint8_t weekdays;
    bool ordinals;
    std::uint32_t monthDays;
    bool lastMonthDay;
    long long firstPeriod;  // DTSTART's week or month, from which the interval counts
};

DayParts dayParts(const RecurrenceRule& rule) {
    DayParts parts{rule.weekdays, false, rule.monthDays, rule.lastMonthDay, 0};
    if (rule.frequency == RuleFrequency::Weekly) parts.firstPeriod = weekOfDay(rule.firstDay);
    if (rule.frequency == RuleFrequency::Monthly) parts.firstPeriod = monthIndexOfDay(rule.firstDay);
    for (std::uint8_t o : rule.ordinalWeekdays) parts.ordinals |= o != 0;
    if (!rule.anyWeekday() && !rule.anyMonthDay()) {
        if (rule.frequency == RuleFrequency::Weekly) parts.weekdays = 1u << weekdayOfDay(rule.firstDay);
        if (rule.frequency == RuleFrequency::Monthly) parts.monthDays = 1u << Day(rule.firstDay).dayOfMonth;
    }
    return parts;
}

// The day is one of the rule's: in a period the interval counts, and every day part given matches.
bool dayMatches(const RecurrenceRule& rule, const DayParts& parts, const Day& day) {
    switch (rule.frequency) {
    case RuleFrequency::Daily:
        if (floorMod(day.number - rule.firstDay, rule.interval) != 0) return false;
        break;
    case RuleFrequency::Weekly:
        if (floorMod(weekOfDay(day.number) - parts.firstPeriod, rule.interval) != 0) return false;
        break;
    case RuleFrequency::Monthly:
        if (floorMod(day.monthIndex() - parts.firstPeriod, rule.interval) != 0) return false;
        break;
    default: break;
    }
    if (parts.weekdays != 0 && (parts.weekdays & (1u << day.weekday)) == 0) return false;
    if (parts.ordinals) {
        const int nth = (day.dayOfMonth - 1) / 7;
        unsigned mask = nth < 4 ? 1u << nth : 0u;
        if (day.dayOfMonth + 7 > day.monthLength) mask |= 1u << kLastOrdinalBit;
        if ((rule.ordinalWeekdays[day.weekday] & mask) == 0) return false;
    }
    if (parts.monthDays != 0 || parts.lastMonthDay) {
        const bool listed = (parts.monthDays & (1u << day.dayOfMonth)) != 0;
        if (!listed && !(parts.lastMonthDay && day.dayOfMonth == day.monthLength)) return false;
    }
    return true;
}

int lowestBitFrom(std::uint64_t bits, int from) {
    if (from >= 64) return -1;
    bits >>= from;
    if (bits == 0) return -1;
    return from + __builtin_ctzll(bits);
}

// The first minute of the day from `fromMinuteOfDay` on, looking no further than
// the hour of `toMinuteOfDay`, that the rule's time parts give; -1 when none. Minutely and hourly rules step from DTSTART's
// minute or hour by the interval; the others take the hours and minutes given
// (DTSTART's hour and minute when none are).
int firstTimeInDay(const RecurrenceRule& rule, long long day, int fromMinuteOfDay, int toMinuteOfDay = 1439) {
    const int startHour = rule.startMinuteOfDay / 60, startMinute = rule.startMinuteOfDay % 60;
    const bool minutely = rule.frequency == RuleFrequency::Minutely;
    const bool hourly = rule.frequency == RuleFrequency::Hourly;
    std::uint32_t hours = rule.hours;
    if (hours == 0) hours = minutely || hourly ? 0xFFFFFFu : 1u << startHour;
    std::uint64_t minutes = rule.minutes;
    if (minutes == 0) minutes = minutely ? (1ull << 60) - 1 : 1ull << startMinute;
    for (int hour = lowestBitFrom(hours, fromMinuteOfDay / 60); hour >= 0 && hour <= toMinuteOfDay / 60;
         hour = lowestBitFrom(hours, hour + 1)) {
        const int from = hour == fromMinuteOfDay / 60 ? fromMinuteOfDay % 60 : 0;
        if (hourly) {
            if (floorMod(day * 24 + hour - (rule.firstDay * 24 + startHour), rule.interval) != 0) continue;
            const int minute = lowestBitFrom(minutes, from);
            if (minute >= 0) return hour * 60 + minute;
        } else if (minutely && rule.interval > 1) {
            const long long base = day * 1440 + hour * 60 - rule.firstMinute();
            for (int minute = from + static_cast<int>(floorMod(-(base + from), rule.interval)); minute < 60;
                 minute += rule.interval)
                if ((minutes >> minute) & 1u) return hour * 60 + minute;
        } else {
            const int minute = lowestBitFrom(minutes, from);
            if (minute >= 0) return hour * 60 + minute;
        }
    }
    return -1;
}

// Minutely and hourly rules whose steps never meet the hours and minutes they
// allow (every 120 minutes at minute 30 from a start at minute 0) never start.
// The step's place in a day repeats after this many days.
int daysUntilStepsRepeat(const RecurrenceRule& rule) {
    if (rule.frequency != RuleFrequency::Minutely && rule.frequency != RuleFrequency::Hourly) return 0;
    const int perDay = rule.frequency == RuleFrequency::Minutely ? 1440 : 24;
    int a = rule.interval, b = perDay;
    while (b != 0) {
        const int t = a % b;
        a = b;
        b = t;
    }
    return rule.interval / a;
}

bool stepsEverMeetTimes(const RecurrenceRule& rule) {
    const int days = daysUntilStepsRepeat(rule);
    if (days == 0) return true;  // a day's hours and minutes are the same every day
    for (int k = 0; k < days; ++k)
        if (firstTimeInDay(rule, rule.firstDay + k, 0) >= 0) return true;
    return false;
}

// The first day from `day` on whose period the interval counts (a later day of
// the same period is still in it); daily, weekly and monthly rules skip whole periods.
long long periodDayFrom(const RecurrenceRule& rule, long long day) {
    switch (rule.frequency) {
    case RuleFrequency::Daily:
        return day + floorMod(rule.firstDay - day, rule.interval);
    case RuleFrequency::Weekly: {
        const long long weeks = floorMod(weekOfDay(rule.firstDay) - weekOfDay(day), rule.interval);
        return weeks == 0 ? day : (weekOfDay(day) + weeks) * 7 - 3;
    }
    case RuleFrequency::Monthly: {
        const Day d(day);
        const long long months = floorMod(monthIndexOfDay(rule.firstDay) - d.monthIndex(), rule.interval);
        if (months == 0) return day;
        const long long index = d.monthIndex() + months;
        return daysFromCivil(static_cast<int>(floorDiv(index, 12)), static_cast<int>(floorMod(index, 12)) + 1, 1);
    }
    default: return day;
    }
}

// Days looked at before asking whether the steps can meet the times at all.
constexpr int kDaysBeforeStepCheck = 1000;

}  // namespace

bool RecurrenceRule::anyWeekday() const {
    if (weekdays != 0) return true;
    for (std::uint8_t o : ordinalWeekdays)
        if (o != 0) return true;
    return false;
}

bool isRuleText(std::string_view date) { return date.substr(0, kRulePrefix.size()) == kRulePrefix; }

std::optional<RecurrenceRule> parseRecurrenceRule(std::string_view text, int startMinuteOfDay) {
    RecurrenceRule rule;
    rule.startMinuteOfDay = startMinuteOfDay;
    bool ordinal = false, hasFrequency = false, hasStart = false;
    unsigned seen = 0;
    static const std::string_view kParts[] = {"FREQ",     "INTERVAL", "BYDAY", "BYMONTHDAY",
                                              "BYHOUR",   "BYMINUTE", "UNTIL", "DTSTART"};
    if (text.empty()) return std::nullopt;
    std::string_view part;
    while (nextItem(text, ';', part)) {
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view name = part.substr(0, equals);
        int index = 0;
        while (index < 8 && kParts[index] != name) ++index;
        if (index == 8 || (seen & (1u << index)) != 0) return std::nullopt;
        seen |= 1u << index;
        if (!readPart(name, part.substr(equals + 1), rule, ordinal)) return std::nullopt;
        hasFrequency |= index == 0;
        hasStart |= index == 7;
    }
    if (!hasFrequency || !hasStart) return std::nullopt;
    if (ordinal && rule.frequency != RuleFrequency::Monthly) return std::nullopt;
    return rule;
}

namespace {

std::optional<long long> searchFrom(const RecurrenceRule& rule, long long fromMinute, bool askNever);

// Whether the rule starts at all. A rule no day satisfies (an end before its first
// day, the first Monday on the 15th) is searched to the year 9999, tens of
// milliseconds; the status line and the planner's sleep ask for every line each
// time, so the answer is kept per rule. The rule alone decides it: the same text
// and time always give the same answer. The program asks from its one thread.
bool everStarts(const RecurrenceRule& rule) {
    static std::unordered_map<std::string, bool> known;
    const std::string key = formatRecurrenceRule(rule) + "@" + std::to_string(rule.startMinuteOfDay);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    const bool starts = searchFrom(rule, rule.firstMinute(), false).has_value();
    if (known.size() >= 4096) known.clear();  // bounded: rules of lists long gone
    known.emplace(key, starts);
    return starts;
}

std::optional<long long> searchFrom(const RecurrenceRule& rule, long long fromMinute, bool askNever) {
    if (fromMinute < rule.firstMinute()) fromMinute = rule.firstMinute();
    const std::optional<long long> lastMinute =
        rule.untilSecond ? std::optional<long long>(floorDiv(*rule.untilSecond, 60)) : std::nullopt;
    const DayParts parts = dayParts(rule);
    Day day(floorDiv(fromMinute, 1440));
    int from = static_cast<int>(fromMinute - day.number * 1440);
    long long looked = 0;
    while (day.number <= kLastDay) {
        if (lastMinute && day.number * 1440 + from > *lastMinute) return std::nullopt;
        const long long periodDay = periodDayFrom(rule, day.number);
        if (periodDay != day.number) {
            day = Day(periodDay);
            from = 0;
            continue;
        }
        if (dayMatches(rule, parts, day)) {
            const int minute = firstTimeInDay(rule, day.number, from);
            if (minute >= 0) {
                const long long start = day.number * 1440 + minute;
                if (lastMinute && start > *lastMinute) return std::nullopt;
                return start;
            }
        }
        if (++looked == kDaysBeforeStepCheck && (!stepsEverMeetTimes(rule) || (askNever && !everStarts(rule))))
            return std::nullopt;
        day.advance();
        from = 0;
    }
    return std::nullopt;
}

}  // namespace

std::optional<long long> firstStartFrom(const RecurrenceRule& rule, long long fromMinute) {
    return searchFrom(rule, fromMinute, true);
}

bool startsAt(const RecurrenceRule& rule, long long minute) {
    if (minute < rule.firstMinute()) return false;
    if (rule.untilSecond && minute > floorDiv(*rule.untilSecond, 60)) return false;
    const long long day = floorDiv(minute, 1440);
    const int minuteOfDay = static_cast<int>(minute - day * 1440);
    // The time first: it rules out most minutes without a look at the calendar.
    if (firstTimeInDay(rule, day, minuteOfDay, minuteOfDay) != minuteOfDay) return false;
    return day <= kLastDay && dayMatches(rule, dayParts(rule), Day(day));
}

std::string formatRecurrenceRule(const RecurrenceRule& rule) {
    std::string text = "FREQ=" + std::string(kFrequencyNames[static_cast<int>(rule.frequency)]);
    if (rule.interval != 1) text += ";INTERVAL=" + std::to_string(rule.interval);
    const auto list = [&](const char* name, auto each) {
        std::string items;
        each([&](const std::string& item) { items += (items.empty() ? "" : ",") + item; });
        if (!items.empty()) text += std::string(";") + name + "=" + items;
    };
    list("BYHOUR", [&](auto add) {
        for (int h = 0; h < 24; ++h)
            if ((rule.hours >> h) & 1u) add(std::to_string(h));
    });
    list("BYMINUTE", [&](auto add) {
        for (int m = 0; m < 60; ++m)
            if ((rule.minutes >> m) & 1u) add(std::to_string(m));
    });
    list("BYDAY", [&](auto add) {
        for (int ordinal = 0; ordinal <= kLastOrdinalBit; ++ordinal)
            for (int w = 0; w < 7; ++w)
                if ((rule.ordinalWeekdays[w] >> ordinal) & 1u)
                    add((ordinal == kLastOrdinalBit ? "-1" : std::to_string(ordinal + 1)) + std::string(kWeekdayNames[w]));
        for (int w = 0; w < 7; ++w)
            if ((rule.weekdays >> w) & 1u) add(std::string(kWeekdayNames[w]));
    });
    list("BYMONTHDAY", [&](auto add) {
        for (int d = 1; d <= 31; ++d)
            if ((rule.monthDays >> d) & 1u) add(std::to_string(d));
        if (rule.lastMonthDay) add("-1");
    });
    char buffer[32];
    int year, month, day;
    if (rule.untilSecond) {
        const long long untilDay = floorDiv(*rule.untilSecond, 86400);
        const long long second = *rule.untilSecond - untilDay * 86400;
        civilFromDays(untilDay, year, month, day);
        std::snprintf(buffer, sizeof buffer, ";UNTIL=%04d%02d%02dT%02d%02d%02d", year, month, day,
                      static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
        text += buffer;
    }
    civilFromDays(rule.firstDay, year, month, day);
    std::snprintf(buffer, sizeof buffer, ";DTSTART=%04d%02d%02d", year, month, day);
    return text + buffer;
}

}  // namespace tasks
