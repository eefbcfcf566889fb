#include "tasks/make_up/make_up.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "tasks/make_up/run_record.h"
#include "tasks/planning/start_forecast.h"

namespace tasks {
namespace {

// A start handed to the shell by a run that ended before the shell's answer came back.
const char kMayNotHaveStarted[] = "der Planer wurde beim Start beendet, vielleicht ist sie nicht gestartet";

// The same start, whatever became of it.
bool sameStart(const HistoryEntry& a, const HistoryEntry& b) {
    return a.date == b.date && a.time == b.time && a.kind == b.kind && a.file == b.file &&
           a.parameters == b.parameters;
}

}  // namespace

MakeUp::MakeUp(TaskScheduler& scheduler, Clock& clock, HeldStarts& starts, ListFiles& files, PathNames& names,
               MakeUpPlace place, Missed missed, Report report)
    : scheduler_(scheduler),
      clock_(clock),
      starts_(starts),
      files_(files),
      place_(std::move(place)),
      sessionPrograms_(names, place_.programFolder),
      missed_(std::move(missed)),
      report_(std::move(report)) {}

void MakeUp::setEnabled(bool enabled) {
    const bool kept = keepsRecord();
    enabled_ = enabled;
    optionsUnreadable_ = false;
    if (enabled && !startedUp_) recordWanted_ = true;
    // Before start-up it is the stored option, no change: the start-up makes up what was missed.
    // After it, the record is kept from now on (already kept while the options could not be read).
    if (enabled && startedUp_ && !kept) watchFromNow();
}

void MakeUp::optionsUnreadable() {
    optionsUnreadable_ = true;
    if (!startedUp_) recordWanted_ = true;
}

void MakeUp::switchedByUser(bool enabled) {
    if (enabled && !startedUp_) changedBeforeStartUp_ = utcSecondOf(clock_.now());
    setEnabled(enabled);
}

void MakeUp::startUp() {
    startedUp_ = true;
    if (recordRead_) return;
    if (!recordWanted_) {
        recordRead_ = true;  // switched on later, it watches from then
        return;
    }
    std::optional<RunRecord> record;
    if (files_.exists(place_.recordPath))
        record = parseRunRecord(files_.read(place_.recordPath),
                                std::max(scheduler_.lines().size(), kRecordPlaces));
    recordRead_ = true;
    const Moment now = clock_.now();
    watchedUntil_ = utcSecondOf(now);
    if (!enabled_) {
        // Switched off before the record could be read, or the options unread: nothing
        // is made up, but the starts it notes as unconfirmed get their line, and what
        // started is known. Kept while the options cannot be read, it watches from now.
        if (record) {
            reportUnconfirmed(record->unconfirmed);
            scheduler_.planner().restoreStarts(record->started);
        }
        if (optionsUnreadable_) writeRecord();
        return;
    }
    if (!record) {
        writeRecord();
        return;
    }
    reportUnconfirmed(record->unconfirmed);
    scheduler_.planner().restoreStarts(record->started);
    makeUpSince(std::max(record->watchedUntilUtc, changedBeforeStartUp_.value_or(record->watchedUntilUtc)), now);
}

void MakeUp::check(bool continuous) {
    if (!keepsRecord()) {
        scheduler_.planerTick();
        return;
    }
    // A start now could be one the unread record holds, and one made now could
    // not be recorded: what falls due waits for the make-up once it is read. So
    // does a list read before the start-up's make-up (an edit reads it late).
    if (!startedUp_ || !recordRead_) return;
    // Read before the planner's own reading: what was due up to here is checked now.
    const long long utc = utcSecondOf(clock_.now());
    // The starts go to the shell whatever happens to the record.
    struct Release {
        HeldStarts& starts;
        ~Release() { starts.release(); }
    } release{starts_};
    starts_.hold();
    scheduler_.planerTick();
    // After a gap the planner did not watch (a suspend it was not told of) the
    // record stays where it was, for the make-up after the resume.
    if (continuous) watchedUntil_ = utc;
    if (!starts_.waiting()) return;
    for (const StartRequest& start : starts_.waitingStarts()) handing(start);
    writeRecord();
}

void MakeUp::watchFromNow() {
    if (!startedUp_ || !recordRead_) {
        // The start-up list read late is no change: what it holds was missed.
        if (!scheduler_.defaultUnread()) changedBeforeStartUp_ = utcSecondOf(clock_.now());
        return;
    }
    if (!keepsRecord()) return;
    watchedUntil_ = utcSecondOf(clock_.now());
    writeRecord();
}

void MakeUp::suspending() {
    if (!keepsRecord() || !startedUp_ || !recordRead_) return;
    watchFromNow();
    // Kept apart: a clock set or a check after the resume, before the system
    // says so, must not move the start of the span that was slept through.
    suspendedAt_ = watchedUntil_;
}

void MakeUp::resumed() {
    const long long since = suspendedAt_.value_or(watchedUntil_);
    suspendedAt_.reset();
    if (!keepsRecord() || !startedUp_ || !recordRead_) return;
    // With the options unread nothing is made up: the record watches from now.
    if (!enabled_) return watchFromNow();
    makeUpSince(since, clock_.now());
}

void MakeUp::makeUpSince(long long sinceUtc, const Moment& now) {
    const std::vector<MissedStart> missed = findMissedStarts(scheduler_, clock_, sinceUtc, now, sessionPrograms_);
    const std::vector<std::string>& lines = scheduler_.lines();
    const auto starts = [](const MissedStart& miss) {
        return miss.verdict == MissedVerdict::Start || miss.verdict == MissedVerdict::DueNow;
    };
    const auto requestOf = [&](const MissedStart& miss) {
        return startRequestFor(scheduler_.table()[miss.slot], now,
                               miss.verdict == MissedVerdict::DueNow ? StartKind::Scheduled : StartKind::MadeUp);
    };
    const std::size_t handedBefore = handed_.size();
    for (const MissedStart& miss : missed) {
        if (!starts(miss)) continue;
        scheduler_.planner().noteStarted(lines, miss.slot, miss.minute, miss.lastMinute);
        handing(requestOf(miss));
    }
    // Written before the starts: a start made up is never made up again. A record
    // that cannot be written would make the same starts up at every start-up: none
    // then; a task due now starts all the same, as the planner would start it.
    watchedUntil_ = utcSecondOf(now);
    const bool recorded = writeRecord();
    if (!recorded) handed_.resize(handedBefore);
    for (MissedStart miss : missed) {
        const TaskFields& task = scheduler_.table()[miss.slot];
        if (miss.verdict == MissedVerdict::Start && !recorded) miss.verdict = MissedVerdict::Unrecorded;
        if (starts(miss))
            starts_.open(requestOf(miss));
        else
            missed_({now, task.path, task.parameters, false, missedReason(miss, clock_), StartKind::MadeUp});
    }
}

void MakeUp::handing(const StartRequest& start) {
    handed_.push_back({start.requested, start.file, start.parameters, false, kMayNotHaveStarted, start.kind});
}

void MakeUp::recorded(const LaunchOutcome& outcome) {
    if (outcome.event == OutcomeEvent::End || handed_.empty()) return;
    const HistoryEntry entry = historyEntryOf(outcome);
    const auto found = std::find_if(handed_.begin(), handed_.end(), [&](const LaunchOutcome& start) {
        return sameStart(historyEntryOf(start), entry);
    });
    if (found != handed_.end()) handed_.erase(found);
}

// Starts the last run handed to the shell and then ended before their outcome
// reached the history: each that has no line there gets the one that says it may
// not have started.
void MakeUp::reportUnconfirmed(const std::vector<LaunchOutcome>& unconfirmed) {
    if (unconfirmed.empty()) return;
    std::vector<bool> confirmed(unconfirmed.size(), false);
    std::vector<HistoryEntry> entries;
    for (const LaunchOutcome& start : unconfirmed) entries.push_back(historyEntryOf(start));
    for (const std::string& path : place_.historyPaths) {
        try {
            if (!files_.exists(path)) continue;
            for (const std::string& line : files_.read(path)) {
                const std::optional<HistoryEntry> written = parseHistoryLine(line);
                if (!written || written->event == OutcomeEvent::End) continue;
                for (std::size_t i = 0; i < entries.size(); ++i)
                    if (sameStart(*written, entries[i])) confirmed[i] = true;
            }
        } catch (const std::exception&) {
            // A history that cannot be read holds none of them: a line too many rather than one lost.
        }
    }
    for (std::size_t i = 0; i < unconfirmed.size(); ++i)
        if (!confirmed[i]) missed_(unconfirmed[i]);
}

bool MakeUp::writeRecord() {
    // Every start since the moment recorded (a task that started then must not
    // be made up from it), and those the clock may come back to.
    const Moment now = clock_.now();
    const long long firstKept = (watchedUntil_ + now.utcOffsetMinutes * 60LL) / 60 - Planner::kKeptStartMinutes;
    const RunRecord record{watchedUntil_, scheduler_.planner().startsSince(firstKept), handed_};
    try {
        files_.write(place_.recordPath, runRecordLines(record));
        return true;
    } catch (const std::exception& error) {
        if (!reported_) {
            reported_ = true;
            report_(error.what());
        }
        return false;
    }
}

}  // namespace tasks
