// The user's short date and long time formats, and reading them back.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/locale_clock.h"
#include "system/locale_formats.h"
#include "system/text_encoding.h"
#include "tasks/time/time_key.h"

namespace {

// Only the date and time fields are set; value-initialisation leaves wDayOfWeek and wMilliseconds
// at zero, so moment(2026, 1, 4) is 4 January 2026 at 00:00:00 with no weekday filled in.
SYSTEMTIME moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    SYSTEMTIME when{};
    when.wYear = static_cast<WORD>(year);
    when.wMonth = static_cast<WORD>(month);
    when.wDay = static_cast<WORD>(day);
    when.wHour = static_cast<WORD>(hour);
    when.wMinute = static_cast<WORD>(minute);
    when.wSecond = static_cast<WORD>(second);
    return when;
}

// Returns an empty string when GetLocaleInfoW fails, which includes a value longer than the
// 100-character buffer.
std::string userFormat(LCTYPE type) {
    wchar_t buffer[100];
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 100) == 0) return {};
    return toolkit::narrow(buffer);
}

// Sets a user format for the life of one test and puts the old one back.
class FormatOverride {
public:
    // The old value is read before the change so the destructor can put it back; ok_ is true only
    // if the set succeeded and reading the value again gives exactly the format asked for.
    FormatOverride(LCTYPE type, const std::string& format) : type_(type), old_(userFormat(type)) {
        ok_ = SetLocaleInfoW(LOCALE_USER_DEFAULT, type_, toolkit::widen(format).c_str()) != FALSE &&
              userFormat(type_) == format;
    }
    // Puts back the value read at construction; every override here is a local, so this also runs
    // when an ASSERT ends the test early.
    ~FormatOverride() { SetLocaleInfoW(LOCALE_USER_DEFAULT, type_, toolkit::widen(old_).c_str()); }
    bool ok() const { return ok_; }

private:
    LCTYPE type_;
    std::string old_;
    bool ok_ = false;
};

TEST(GermanFormats, ShortDateAndLongTimeFollowTheGermanPatterns) {
    const std::string dateFormat = userFormat(LOCALE_SSHORTDATE);
    // Windows' German default is dd.MM.yyyy, Wine 8's d.M.yyyy; single-digit days tell them apart.
    ASSERT_TRUE(dateFormat == "dd.MM.yyyy" || dateFormat == "d.M.yyyy")
        << "run with LC_ALL=de_DE.UTF-8; short date format is " << dateFormat;
    // 24.12.2008 reads the same in both accepted formats because day and month already have two
    // digits; only 4 January tells them apart, as 04.01.2026 or 4.1.2026.
    const bool padded = dateFormat == "dd.MM.yyyy";
    EXPECT_EQ(toolkit::formatShortDate(moment(2008, 12, 24)), "24.12.2008");
    EXPECT_EQ(toolkit::formatShortDate(moment(2026, 1, 4)), padded ? "04.01.2026" : "4.1.2026");
    // The long time is expected with two-digit hours whatever the short date format is, e.g.
    // 8:05:09 as "08:05:09".
    EXPECT_EQ(toolkit::formatLongTime(moment(2008, 12, 24, 22, 15, 0)), "22:15:00");
    EXPECT_EQ(toolkit::formatLongTime(moment(2008, 12, 24, 8, 5, 9)), "08:05:09");
}

struct TimeCase {
    const char* text;
    int hour, minute, second;
};

class ParseTime : public testing::TestWithParam<TimeCase> {};

TEST_P(ParseTime, ReadsTheTime) {
    const SYSTEMTIME when = toolkit::parseTime(GetParam().text);
    EXPECT_EQ(when.wHour, GetParam().hour);
    EXPECT_EQ(when.wMinute, GetParam().minute);
    EXPECT_EQ(when.wSecond, GetParam().second);
    // The date part is a real day, so a time picker takes the result.
    FILETIME check;
    // SystemTimeToFileTime fails on a date part such as month 0, so this passes only if parseTime
    // fills in a real day rather than leaving the date zeroed.
    EXPECT_TRUE(SystemTimeToFileTime(&when, &check));
}

// Seconds are optional, a one-digit hour is accepted, and surrounding spaces are allowed: " 7:3 "
// reads as 07:03:00.
INSTANTIATE_TEST_SUITE_P(GermanFormats, ParseTime,
                         testing::Values(TimeCase{"22:15", 22, 15, 0}, TimeCase{"22:15:00", 22, 15, 0},
                                         TimeCase{"08:05:09", 8, 5, 9}, TimeCase{"0:00", 0, 0, 0},
                                         TimeCase{"23:59:59", 23, 59, 59}, TimeCase{" 7:3 ", 7, 3, 0}));

class RejectTime : public testing::TestWithParam<const char*> {};

// The message quotes the rejected input exactly as given, including an empty one, ahead of the
// fixed German text.
TEST_P(RejectTime, ThrowsAGermanMessage) {
    try {
        toolkit::parseTime(GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "'" + std::string(GetParam()) + "' ist keine g\xC3\xBCltige Uhrzeit");
    }
}

// The rejected texts cover a bare hour, hour 24, minute or second 60, a fourth part, a sign, a dot
// separator, trailing text, a three-digit hour and a missing hour.
INSTANTIATE_TEST_SUITE_P(GermanFormats, RejectTime,
                         testing::Values("", "xyz", "22", "24:00", "12:60", "22:15:60", "22:15:00:00",
                                         "-1:00", "22.15", "22:15x", "123:00", ":15"));

// Sixteen hour and minute pairs with second 42 go out through the long time format and back; the
// first five characters, e.g. "09:01" of "09:01:42", are the key form and must parse on their own.
TEST(GermanFormats, TimeRoundTripsThroughTheLongTimeFormat) {
    for (int hour : {0, 9, 12, 23}) {
        for (int minute : {0, 1, 30, 59}) {
            const std::string text = toolkit::formatLongTime(moment(2008, 12, 24, hour, minute, 42));
            const SYSTEMTIME back = toolkit::parseTime(text);
            EXPECT_EQ(back.wHour, hour) << text;
            EXPECT_EQ(back.wMinute, minute) << text;
            EXPECT_EQ(back.wSecond, 42) << text;
            // The five-character time key reads back as well.
            EXPECT_EQ(toolkit::parseTime(text.substr(0, 5)).wMinute, minute) << text;
        }
    }
}

struct DateCase {
    int year, month, day;
};

// Round trips in the current format and in formats other users have.
class DateRoundTrip : public testing::TestWithParam<const char*> {};

// An empty parameter keeps the user's current format untouched; any other parameter is set for
// this test and put back afterwards.
TEST_P(DateRoundTrip, FormattedDatesReadBack) {
    const std::string format = GetParam();
    std::unique_ptr<FormatOverride> override;
    if (!format.empty()) {
        override = std::make_unique<FormatOverride>(LOCALE_SSHORTDATE, format);
        ASSERT_TRUE(override->ok()) << "cannot set the short date format " << format;
    }
    // The dates include a leap day, one-digit day and month for the unpadded formats, and years on
    // both sides of 2000, so "dd/MM/yy" must turn "99" into 1999 and "30" into 2030.
    for (const DateCase& date : {DateCase{2008, 12, 24}, DateCase{2026, 1, 4}, DateCase{2008, 2, 29},
                                 DateCase{1999, 12, 31}, DateCase{2030, 7, 1}}) {
        const std::string text = toolkit::formatShortDate(moment(date.year, date.month, date.day));
        const SYSTEMTIME back = toolkit::parseShortDate(text);
        EXPECT_EQ(back.wYear, date.year) << text;
        EXPECT_EQ(back.wMonth, date.month) << text;
        EXPECT_EQ(back.wDay, date.day) << text;
    }
}

// The formats cover day-month-year, year-month-day and month-day-year orders, a two-digit year,
// and full and abbreviated month names.
INSTANTIATE_TEST_SUITE_P(GermanFormats, DateRoundTrip,
                         testing::Values("", "dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "M/d/yyyy",
                                         "dd/MM/yy", "dd. MMMM yyyy", "dd-MMM-yyyy"));

TEST(GermanFormats, ParsedDateKnowsItsWeekday) {
    const SYSTEMTIME christmasEve = toolkit::parseShortDate(toolkit::formatShortDate(moment(2008, 12, 24)));
    // SYSTEMTIME counts weekdays from Sunday as 0, so a Wednesday is 3; parseShortDate must
    // compute it, since the text holds no weekday.
    EXPECT_EQ(christmasEve.wDayOfWeek, 3);  // a Wednesday
}

TEST(GermanFormats, ShortYearFollowsTheFormatOrder) {
    FormatOverride iso(LOCALE_SSHORTDATE, "yyyy-MM-dd");
    ASSERT_TRUE(iso.ok());
    // With the ISO format set, the fields are taken in the format's order, year first.
    const SYSTEMTIME when = toolkit::parseShortDate("2008-12-24");
    EXPECT_EQ(when.wYear, 2008);
    EXPECT_EQ(when.wMonth, 12);
    EXPECT_EQ(when.wDay, 24);
    // The German reading of the same text no longer applies.
    EXPECT_THROW(toolkit::parseShortDate("24.12.2008"), std::runtime_error);
}

class RejectDate : public testing::TestWithParam<const char*> {};

TEST_P(RejectDate, ThrowsAGermanMessage) {
    // The German format is set explicitly so these texts are judged against dd.MM.yyyy whatever
    // the user has.
    FormatOverride german(LOCALE_SSHORTDATE, "dd.MM.yyyy");
    ASSERT_TRUE(german.ok());
    try {
        toolkit::parseShortDate(GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "'" + std::string(GetParam()) + "' ist kein g\xC3\xBCltiges Datum");
    }
}

// Rejected are April 31, February 29 of 2009, February 30 even in the leap year 2008, day 0 or 32,
// month 0 or 13, a missing year, a five-digit year, trailing text and the wrong separator.
INSTANTIATE_TEST_SUITE_P(GermanFormats, RejectDate,
                         testing::Values("", "xyz", "31.04.2008", "29.02.2009", "30.02.2008", "0.1.2008",
                                         "1.13.2008", "1.0.2008", "24.12.", "24.12.2008x", "24-12-2008",
                                         "24.12.20081", "32.01.2008"));

TEST(GermanFormats, LeapDaysFollowTheGregorianRules) {
    FormatOverride german(LOCALE_SSHORTDATE, "dd.MM.yyyy");
    ASSERT_TRUE(german.ok());
    // 2000 is a leap year since it divides by 400; 2100 divides by 100 but not by 400, so it is
    // not.
    EXPECT_EQ(toolkit::parseShortDate("29.02.2000").wDay, 29);  // divisible by 400
    EXPECT_THROW(toolkit::parseShortDate("29.02.2100"), std::runtime_error);  // by 100 only
    EXPECT_EQ(toolkit::parseShortDate("29.02.2024").wDay, 29);
}

// Times the long time format writes read back into their key with the clock's
// description of that format: 24-hour, 12-hour with the designator after or
// before the numbers, and without leading zero and with another separator.
class TimeKeyRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(TimeKeyRoundTrip, EveryHourGivesItsOwnKey) {
    const std::string format = GetParam();
    // "H.mm.ss" takes "." as its separator and every other case ":", and the AM and PM texts are
    // fixed so the 12-hour output is known.
    const std::string separator = format.find('.') != std::string::npos ? "." : ":";
    FormatOverride timeFormat(LOCALE_STIMEFORMAT, format);
    FormatOverride timeSeparator(LOCALE_STIME, separator);
    FormatOverride am(LOCALE_S1159, "AM");
    FormatOverride pm(LOCALE_S2359, "PM");
    ASSERT_TRUE(timeFormat.ok() && timeSeparator.ok() && am.ok() && pm.ok()) << "cannot set " << format;
    platform::LocaleClock clock;
    const tasks::TimeFormat described = clock.timeFormat();
    EXPECT_EQ(described.separator, separator);
    // Twenty-four hours times three minutes give 72 texts; in the 12-hour formats hour 0 is
    // written "12:00:07 AM" and hour 13 "1:00:07 PM", and each must still map to its own 24-hour
    // key.
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute : {0, 5, 59}) {
            const std::string text = toolkit::formatLongTime(moment(2008, 12, 24, hour, minute, 7));
            EXPECT_EQ(tasks::timeKeyOf(text, described), tasks::timeKey(hour, minute)) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LocaleClock, TimeKeyRoundTrip,
                         testing::Values("HH:mm:ss", "h:mm:ss tt", "tt h:mm:ss", "H.mm.ss"));

TEST(LocaleClock, NowIsOneReadingOfTheClock) {
    platform::LocaleClock clock;
    const tasks::Moment now = clock.now();
    // Date and weekday from separate readings would disagree across midnight;
    // from one reading the weekday always belongs to the date.
    const SYSTEMTIME date = toolkit::parseShortDate(now.date);
    // The digit is '1' plus wDayOfWeek, so a Sunday gives '1' and a Wednesday '4'; a length of 8
    // means two digits in each of the three fields.
    EXPECT_EQ(now.weekdayDigit, static_cast<char>('1' + date.wDayOfWeek)) << now.date;
    EXPECT_NO_THROW(toolkit::parseTime(now.time)) << now.time;
    EXPECT_EQ(now.time.size(), 8u) << now.time;
}

}  // namespace

namespace {

// The zone's offset as the system states it for now: UTC = local time + bias.
int offsetFromZoneInformation() {
    TIME_ZONE_INFORMATION zone{};
    // Bias is in minutes with UTC = local + bias, so the offset is its negation; a zone with Bias
    // -60 in standard time and StandardBias 0 gives +60, and an unknown zone adds neither extra
    // bias.
    const DWORD which = GetTimeZoneInformation(&zone);
    LONG bias = zone.Bias;
    if (which == TIME_ZONE_ID_DAYLIGHT) bias += zone.DaylightBias;
    if (which == TIME_ZONE_ID_STANDARD) bias += zone.StandardBias;
    return static_cast<int>(-bias);
}

TEST(LocaleClock, ReadingCarriesTheZonesOffsetAndTheSameTimeAsNumbers) {
    platform::LocaleClock clock;
    const tasks::Moment now = clock.now();
    EXPECT_EQ(now.utcOffsetMinutes, offsetFromZoneInformation());
    const SYSTEMTIME same = moment(now.local.year, now.local.month, now.local.day, now.local.hour,
                                   now.local.minute, now.local.second);
    EXPECT_EQ(toolkit::formatShortDate(same), now.date);
    EXPECT_EQ(toolkit::formatLongTime(same), now.time);
    // Local time minus the offset is UTC, read just before.
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    // Subtracting the offset turns local minutes of the day into UTC ones, possibly outside 0 to
    // 1439, e.g. local 00:30 at +60 gives -30.
    const long long localMinutes = now.local.hour * 60 + now.local.minute - now.utcOffsetMinutes;
    const long long utcMinutes = utc.wHour * 60 + utc.wMinute;
    // The double modulo brings the difference into 0 to 1439, so -30 against UTC 23:30 (1410)
    // gives 0; a minute starting between the two readings gives -1, which becomes 1439.
    const long long apart = ((localMinutes - utcMinutes) % 1440 + 1440) % 1440;
    EXPECT_TRUE(apart == 0 || apart == 1439) << "a minute may have begun between the readings";
}

TEST(LocaleClock, FormatsAMinuteTheClockDidNotShowWithItsWeekday) {
    FormatOverride german(LOCALE_SSHORTDATE, "dd.MM.yyyy");
    ASSERT_TRUE(german.ok());
    platform::LocaleClock clock;
    tasks::LocalTime skipped;
    skipped.year = 2026, skipped.month = 3, skipped.day = 29, skipped.hour = 2, skipped.minute = 30;
    // The 02:30 asked for is formatted as given, without being moved to a time the clock showed.
    const tasks::Moment moment = clock.format(skipped);
    EXPECT_EQ(moment.date, "29.03.2026");
    EXPECT_EQ(moment.time.substr(0, 5), "02:30");
    // 29 March 2026 is a Sunday, so wDayOfWeek 0 gives digit '1'.
    EXPECT_EQ(moment.weekdayDigit, '1') << "a Sunday";
}

}  // namespace
