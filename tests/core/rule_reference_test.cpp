// Rule tasks against an independent implementation of the same rules:
// python-dateutil's rrule, run by /usr/bin/python3 from the system's packages.
// Random rules of the whole subset (seeded; the seed is printed), each with its
// next starts after a random moment, a fifth of the moments in the two German
// daylight-saving nights. ORVELTA_RULE_SEED and ORVELTA_RULE_COUNT repeat or
// lengthen a run (`./dev soak rules N`).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "rule_date_text.h"
#include "tasks/time/local_time.h"
#include "tasks/rules/recurrence_rule.h"

namespace {

constexpr int kStartsPerCase = 20;
constexpr const char* kPython = "/usr/bin/python3";

struct Case {
    std::string rule;    // as stored after "RRULE:"
    int minuteOfDay;     // the line's time
    long long moment;    // wall-clock second the starts are looked for after
};

using testing_rules::dateText;

std::string secondText(long long second) {
    const long long day = tasks::floorDiv(second, 86400);
    const long long s = second - day * 86400;
    char text[16];
    std::snprintf(text, sizeof text, "T%02lld%02lld%02lld", s / 3600, s / 60 % 60, s % 60);
    return dateText(day) + text;
}

std::string minuteText(long long minute) {
    const long long day = tasks::floorDiv(minute, 1440);
    const long long m = minute - day * 1440;
    char text[16];
    std::snprintf(text, sizeof text, "T%02lld%02lld", m / 60, m % 60);
    return dateText(day) + text;
}

long long lastSundayOf(int year, int month) {
    const long long last = tasks::daysFromCivil(year, month + 1, 1) - 1;
    return last - ((last + 4) % 7);  // 1970-01-04 was a Sunday
}

class RuleMaker {
public:
    explicit RuleMaker(unsigned seed) : random_(seed) {}

    Case make() {
        Case c;
        // A moment in 2025..2032; one in five in a night the clock is changed in Germany.
        const int year = pick(2025, 2032);
        long long day = tasks::daysFromCivil(year, 1, 1) + pick(0, 364);
        long long secondOfDay = pick(0, 86399);
        if (chance(0.2)) {
            day = lastSundayOf(year, chance(0.5) ? 3 : 10);
            secondOfDay = pick(1 * 3600 + 30 * 60, 3 * 3600 + 30 * 60);
        }
        c.moment = day * 86400 + secondOfDay;
        c.minuteOfDay = chance(0.3) ? pick(0, 23) * 60 : pick(0, 1439);

        static const char* kFrequencies[] = {"MINUTELY", "HOURLY", "DAILY", "WEEKLY", "MONTHLY"};
        const int frequency = pick(0, 4);
        const bool monthly = frequency == 4;
        int interval = 1;
        if (!chance(0.4)) interval = chance(0.9) ? pick(2, frequency == 0 ? 180 : 30) : pick(2, 999);
        // Steps that divide the day, as people choose them, mostly: other steps meet
        // the hours and weekdays allowed seldom or never, and the reference walks to year 9999 then.
        static const int kDayDividers[2][8] = {{2, 5, 10, 15, 20, 30, 60, 120}, {2, 3, 4, 6, 8, 12, 2, 3}};
        if (frequency <= 1 && interval > 1 && chance(0.8)) interval = kDayDividers[frequency][pick(0, 7)];
        std::vector<std::string> parts;
        parts.push_back(std::string("FREQ=") + kFrequencies[frequency]);
        if (interval > 1 || chance(0.1)) parts.push_back("INTERVAL=" + std::to_string(interval));

        static const char* kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
        if (chance(0.5)) {
            std::vector<std::string> days;
            const bool ordinals = monthly && chance(0.6);
            const int count = pick(1, ordinals ? 3 : 7);
            for (int i = 0; i < count; ++i) {
                std::string item = kDays[pick(0, 6)];
                if (ordinals && (i == 0 || !chance(0.05))) {
                    const int n = pick(0, 4);
                    item = (n == 4 ? "-1" : std::to_string(n + 1)) + item;
                }
                days.push_back(item);
            }
            parts.push_back("BYDAY=" + join(days));
        }
        // Days of the month and weekdays together come round seldom: a few only, and the reference walks to them.
        if (chance(monthly ? 0.4 : 0.1) && (monthly || parts.size() < 3 || chance(0.3))) {
            std::vector<std::string> monthDays;
            for (int i = pick(1, 3); i > 0; --i)
                monthDays.push_back(chance(0.2) ? "-1" : std::to_string(pick(1, 31)));
            parts.push_back("BYMONTHDAY=" + join(monthDays));
        }
        const bool withinDay = frequency <= 1;
        if (chance(withinDay ? 0.6 : 0.2)) {
            std::vector<std::string> hours;
            if (chance(0.6)) {
                const int from = pick(0, 23), to = pick(from, 23);
                for (int h = from; h <= to; ++h) hours.push_back(std::to_string(h));
            } else {
                for (int i = pick(1, 5); i > 0; --i) hours.push_back(std::to_string(pick(0, 23)));
            }
            parts.push_back("BYHOUR=" + join(hours));
        }
        if (chance(0.3)) {
            std::vector<std::string> minutes;
            for (int i = pick(1, 4); i > 0; --i) minutes.push_back(std::to_string(pick(0, 59)));
            parts.push_back("BYMINUTE=" + join(minutes));
        }

        // DTSTART a number of steps before the moment (the reference walks from it), sometimes after it.
        static const long long kStepMinutes[] = {1, 60, 1440, 7 * 1440, 31 * 1440};
        const long long steps = withinDay ? pick(0, 400) : pick(0, 60);
        long long firstDay = tasks::floorDiv(c.moment / 60 - steps * interval * kStepMinutes[frequency], 1440);
        if (chance(0.15)) firstDay = day + pick(0, 40);
        firstDay = std::max(firstDay, tasks::daysFromCivil(1971, 1, 1));
        parts.push_back("DTSTART=" + dateText(firstDay));
        if (chance(0.3)) {
            const long long until = firstDay * 86400 + pick(0, 400) * 3600LL * (withinDay ? 1 : 24) + pick(0, 86399);
            parts.push_back("UNTIL=" + secondText(until));
        }
        std::shuffle(parts.begin(), parts.end(), random_);
        c.rule = join(parts, ';');
        return c;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    static std::string join(const std::vector<std::string>& items, char separator = ',') {
        std::string text;
        for (const std::string& item : items) text += (text.empty() ? "" : std::string(1, separator)) + item;
        return text;
    }
    std::mt19937 random_;
};

std::string ourStarts(const Case& c) {
    const std::optional<tasks::RecurrenceRule> rule = tasks::parseRecurrenceRule(c.rule, c.minuteOfDay);
    if (!rule) return "invalid";
    std::string text;
    long long from = tasks::floorDiv(c.moment, 60) + 1;  // after the moment: its own minute has begun
    for (int i = 0; i < kStartsPerCase; ++i) {
        const std::optional<long long> start = tasks::firstStartFrom(*rule, from);
        if (!start) break;
        text += (text.empty() ? "" : " ") + minuteText(*start);
        from = *start + 1;
    }
    return text.empty() ? "-" : text;
}

unsigned seedOfRun() {
    if (const char* given = std::getenv("ORVELTA_RULE_SEED")) return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

int countOfRun() {
    if (const char* given = std::getenv("ORVELTA_RULE_COUNT")) return std::atoi(given);
    return 10000;
}

TEST(RuleReference, NextStartsAgreeWithDateutil) {
    const unsigned seed = seedOfRun();
    const int count = countOfRun();
    std::printf("rules: seed %u (ORVELTA_RULE_SEED=%u repeats it), %d rules\n", seed, seed, count);
    RuleMaker maker(seed);
    std::vector<Case> cases;
    cases.reserve(count);
    for (int i = 0; i < count; ++i) cases.push_back(maker.make());

    char folder[] = "/tmp/orvelta-rules-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string input = std::string(folder) + "/cases.txt", output = std::string(folder) + "/reference.txt";
    {
        std::ofstream file(input);
        for (const Case& c : cases) {
            char time[8];
            std::snprintf(time, sizeof time, "%02d:%02d", c.minuteOfDay / 60, c.minuteOfDay % 60);
            file << c.rule << '\t' << time << '\t' << secondText(c.moment) << '\t' << kStartsPerCase << '\n';
        }
    }
    const std::string command = std::string(kPython) + " " + ORVELTA_RULE_REFERENCE + " " + input + " > " + output;
    ASSERT_EQ(std::system(command.c_str()), 0) << "the reference failed: " << command
                                               << " (python3-dateutil comes with ./dev)";
    std::ifstream reference(output);
    std::string expected;
    int compared = 0, slow = 0, differences = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(std::getline(reference, expected)) << "the reference gave too few lines";
        if (expected == "slow") {
            if (++slow <= 3) std::printf("rules: too slow for the reference: %s\n", c.rule.c_str());
            continue;
        }
        ++compared;
        const std::string ours = ourStarts(c);
        if (ours != expected && ++differences <= 20)
            ADD_FAILURE() << "rule " << c.rule << " at " << c.minuteOfDay / 60 << ":" << c.minuteOfDay % 60
                          << ", after " << secondText(c.moment) << " (seed " << seed << ")\n ours:     " << ours
                          << "\n dateutil: " << expected;
    }
    std::printf("rules: %d compared with %d starts each at most, %d too slow for the reference, %d differences\n",
                compared, kStartsPerCase, slow, differences);
    EXPECT_EQ(differences, 0);
    // A reference that gives up often would prove little.
    EXPECT_LE(slow, count / 50);
    std::remove(input.c_str());
    std::remove(output.c_str());
    rmdir(folder);
}

}  // namespace
