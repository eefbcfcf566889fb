// The raw list and its commands: rebuild, the recovery after an invalid list,
// selection, add/apply, delete, empty, import and export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"

using fakes::kBackupPath;
using fakes::kListPath;
using fakes::Rig;
using Lines = std::vector<std::string>;

namespace {

const std::string kBackup = "C:\\Tools\\backup.exe|22:15:00|26|/q";
const std::string kDated = "C:\\Tools\\backup.exe|08:00:00|D24.12.2008|";
const std::string kBroken = "no separators here";

TEST(Rebuild, RendersEveryLineIntoTableAndList) {
    Rig rig;
    rig.startWith({kBackup, kDated});
    EXPECT_EQ(rig.view.shown, (Lines{"C:\\Tools\\backup.exe > 22:15 Uhr > Mo Fr ",
                                     "C:\\Tools\\backup.exe > 08:00 Uhr > Datum: 24.12.2008"}));
    const tasks::TaskTable& table = rig.scheduler.table();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].parameters, "/q");
    EXPECT_EQ(table[2].date, "24.12.2008");
    EXPECT_EQ(rig.view.questions, 0);
}

TEST(Rebuild, EmptyListClearsEverySlot) {
    Rig rig;
    rig.startWith({kBackup});
    rig.scheduler.empty();
    EXPECT_TRUE(rig.view.shown.empty());
    EXPECT_EQ(rig.scheduler.table().size(), 1u);
}

TEST(Rebuild, NoFileAtStartupLeavesTheListEmptyAndWritesNothing) {
    Rig rig;
    rig.scheduler.loadDefaultAtStartup(rig.retries);
    EXPECT_TRUE(rig.scheduler.lines().empty());
    EXPECT_FALSE(rig.files.exists(kListPath));
}

TEST(Rebuild, MoreThan256TasksAreAllKept) {
    Rig rig;
    Lines lines;
    for (int i = 1; i <= 1000; ++i)
        lines.push_back("C:\\task" + std::to_string(i) + ".exe|10:00:00|2|");
    rig.startWith(lines);
    ASSERT_EQ(rig.scheduler.table().size(), 1001u);
    EXPECT_EQ(rig.scheduler.table()[1000].path, "C:\\task1000.exe");
    EXPECT_EQ(rig.view.shown.size(), 1000u);
}

TEST(Recovery, StopsAtTheBadLineKeepingEarlierLinesAndStopsPlanerBeforeAsking) {
    Rig rig;
    rig.view.answers = {true};
    rig.startWith({kBackup, "", kDated});
    EXPECT_EQ(rig.view.questions, 1);
    EXPECT_FALSE(rig.view.planerRunningAtQuestion);
}

// What every answer leads to, for a list loaded at start-up or imported.
struct RecoveryCase {
    const char* name;
    bool imported;
    bool answerYes;
    bool defaultExists;
    Lines linesAfter;
    bool terminated;
    bool backupMade;
};

TEST(Recovery, AnswersByOrigin) {
    const Lines good = {kBackup};
    const RecoveryCase cases[] = {
        {"startup yes", false, true, true, {}, false, true},
        {"startup no", false, false, true, {kBackup, kBroken}, true, false},
        {"import yes", true, true, true, {}, false, true},
        {"import yes, no default", true, true, false, {}, false, false},
        {"import no", true, false, true, good, false, false},
        {"import no, no default", true, false, false, {kBackup, kBroken}, false, false},
    };
    for (const RecoveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        const std::string importPath = "D:\\fremd.txt";
        rig.files.files[importPath] = {kBackup, kBroken};
        rig.view.answers = {c.answerYes};
        if (c.imported) {
            if (c.defaultExists) rig.startWith(good);
            rig.scheduler.beginImport();
            rig.scheduler.importFrom(importPath);
        } else {
            rig.startWith({kBackup, kBroken});
        }
        EXPECT_EQ(rig.view.questions, 1);
        EXPECT_EQ(rig.scheduler.lines(), c.linesAfter);
        EXPECT_EQ(rig.view.terminated, c.terminated);
        EXPECT_TRUE(rig.scheduler.startupLoad()) << "the flag is back to start-up after every recovery";
        // Planer runs again, as the activation state says.
        EXPECT_TRUE(rig.planer.running());
        if (c.answerYes) {
            EXPECT_EQ(rig.files.files[kListPath], Lines{});
            EXPECT_TRUE(rig.view.shown.empty());
        }
        EXPECT_EQ(rig.files.exists(kBackupPath), c.backupMade);
        if (c.backupMade) EXPECT_EQ(rig.files.files[kBackupPath], c.imported ? good : (Lines{kBackup, kBroken}));
        if (!c.answerYes && !c.imported) EXPECT_EQ(rig.files.files[kListPath], (Lines{kBackup, kBroken}));
    }
}

TEST(Recovery, PlanerStaysStoppedWhenSchedulingIsOff) {
    Rig rig;
    rig.startWith({kBackup});
    rig.scheduler.setActive(false);
    rig.files.files["D:\\x.txt"] = {kBroken};
    rig.view.answers = {true};
    rig.scheduler.beginImport();
    rig.scheduler.importFrom("D:\\x.txt");
    EXPECT_FALSE(rig.planer.running());
}

TEST(Commands, AddAppendsSavesAndKeepsTheSelection) {
    Rig rig;
    rig.startWith({kBackup});
    rig.scheduler.select(0);
    EXPECT_TRUE(rig.scheduler.addOrApply(kDated, false));
    EXPECT_EQ(rig.scheduler.lines(), (Lines{kBackup, kDated}));
    EXPECT_EQ(rig.files.files[kListPath], (Lines{kBackup, kDated}));
    EXPECT_EQ(rig.view.shown.size(), 2u);
    EXPECT_EQ(rig.scheduler.selection(), 0u);
}

TEST(Commands, ApplyReplacesTheSelectedLine) {
    Rig rig;
    rig.startWith({kBackup, kDated});
    rig.scheduler.select(1);
    EXPECT_TRUE(rig.scheduler.addOrApply("C:\\neu.exe|09:00:00|3|", true));
    EXPECT_EQ(rig.scheduler.lines(), (Lines{kBackup, "C:\\neu.exe|09:00:00|3|"}));
    EXPECT_EQ(rig.scheduler.selection(), 1u);
}

TEST(Commands, ApplyAfterTheListWasEmptiedAppends) {
    Rig rig;
    rig.startWith({kBackup, kDated});
    rig.scheduler.select(1);
    rig.scheduler.empty();
    EXPECT_FALSE(rig.scheduler.addOrApply("C:\\neu.exe|09:00:00|3|", true));
    EXPECT_EQ(rig.scheduler.lines(), Lines{"C:\\neu.exe|09:00:00|3|"});
    EXPECT_EQ(rig.files.files[kListPath], Lines{"C:\\neu.exe|09:00:00|3|"});
}

TEST(Commands, DeleteRemovesTheSelectedLineOnly) {
    Rig rig;
    rig.startWith({kBackup, kDated, "C:\\c.exe|01:00:00|1|"});
    rig.scheduler.deleteSelected();  // nothing selected: nothing goes, but the list is saved
    EXPECT_EQ(rig.scheduler.lines().size(), 3u);
    rig.scheduler.select(1);
    rig.scheduler.deleteSelected();
    EXPECT_EQ(rig.scheduler.lines(), (Lines{kBackup, "C:\\c.exe|01:00:00|1|"}));
    EXPECT_EQ(rig.files.files[kListPath], rig.scheduler.lines());
    EXPECT_FALSE(rig.scheduler.selection());
}

TEST(Commands, SelectionOutsideTheListIsNone) {
    Rig rig;
    rig.startWith({kBackup});
    rig.scheduler.select(5);
    EXPECT_FALSE(rig.scheduler.selection());
}

TEST(Commands, EmptyAndImportClearTheSelection) {
    Rig rig;
    rig.startWith({kBackup});
    rig.scheduler.select(0);
    rig.files.files["D:\\liste.txt"] = {kDated};
    rig.scheduler.beginImport();
    rig.scheduler.importFrom("D:\\liste.txt");
    EXPECT_FALSE(rig.scheduler.selection());
    EXPECT_EQ(rig.files.files[kListPath], Lines{kDated});
    rig.scheduler.select(0);
    rig.scheduler.empty();
    EXPECT_FALSE(rig.scheduler.selection());
    EXPECT_EQ(rig.files.files[kListPath], Lines{});
}

TEST(Commands, ExportThenImportGivesTheSameList) {
    Rig rig;
    // Rule lines, valid or not, go out and come back byte for byte, and the list stays valid.
    const Lines list = {kBackup, kDated, "C:\\Büro\\x.exe|23:59:00|7654321|a|b",
                        "C:\\r.exe|08:00:00|DRRULE:BYDAY=-1FR;FREQ=MONTHLY;DTSTART=20261201|/q",
                        "C:\\r.exe|08:00:00|DRRULE:FREQ=FORTNIGHTLY;DTSTART=20261201|"};
    rig.startWith(list);
    EXPECT_EQ(rig.view.questions, 0);
    rig.scheduler.exportTo("E:\\export.txt");
    rig.scheduler.empty();
    rig.scheduler.beginImport();
    rig.scheduler.importFrom("E:\\export.txt");
    EXPECT_EQ(rig.scheduler.lines(), list);
    EXPECT_EQ(rig.files.files[kListPath], list);
}

TEST(Commands, FailedSaveReachesTheCallerAndKeepsTheFile) {
    Rig rig;
    rig.startWith({kBackup});
    rig.files.failWritesTo = kListPath;
    EXPECT_THROW(rig.scheduler.addOrApply(kDated, false), std::runtime_error);
    EXPECT_EQ(rig.files.files[kListPath], Lines{kBackup});
    EXPECT_THROW(rig.scheduler.exportTo(kListPath), std::runtime_error);
}

TEST(Commands, UnreadableImportChangesNothing) {
    Rig rig;
    rig.startWith({kBackup});
    rig.scheduler.beginImport();
    EXPECT_THROW(rig.scheduler.importFrom("X:\\weg\\liste.txt"), std::runtime_error);
    EXPECT_EQ(rig.scheduler.lines(), Lines{kBackup});
    EXPECT_EQ(rig.files.files[kListPath], Lines{kBackup});
}

}  // namespace

namespace {

// A save that fails (the file is locked or the folder read-only) after a
// command: the change stays in the list, in the table, in the visible list and
// in the flags, and the next save that succeeds writes the whole list.
struct FailedSaveCase {
    const char* name;
    void (*command)(Rig&);
    Lines linesAfter;
};

const std::string kFirst = "C:\\first.exe|10:00:00|2|";
const std::string kSecond = "C:\\second.exe|10:00:00|2|";
const std::string kThird = "C:\\third.exe|10:00:00|2|";
const std::string kAdded = "C:\\added.exe|10:00:00|2|";

TEST(FailedSave, ListTableAndFlagsAgreeAndTheNextSaveWritesEverything) {
    const FailedSaveCase cases[] = {
        {"add", [](Rig& rig) { rig.scheduler.addOrApply(kAdded, false); }, {kFirst, kSecond, kThird, kAdded}},
        {"apply", [](Rig& rig) { rig.scheduler.select(1); rig.scheduler.addOrApply(kAdded, true); },
         {kFirst, kAdded, kThird}},
        {"delete", [](Rig& rig) { rig.scheduler.select(0); rig.scheduler.deleteSelected(); }, {kSecond, kThird}},
        {"empty", [](Rig& rig) { rig.scheduler.empty(); }, {}},
        {"import", [](Rig& rig) {
             rig.files.files["D:\\import.txt"] = {kThird, kAdded};
             rig.scheduler.beginImport();
             rig.scheduler.importFrom("D:\\import.txt");
         }, {kThird, kAdded}},
    };
    for (const FailedSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.startWith({kFirst, kSecond, kThird});
        rig.clock.set(2026, 12, 14, 10, 0, 0);  // a Monday: every task is due
        rig.second();
        ASSERT_EQ(rig.shell.launches.size(), 3u);
        rig.files.failWritesTo = kListPath;
        EXPECT_THROW(c.command(rig), std::runtime_error);

        EXPECT_TRUE(rig.scheduler.unsaved());
        EXPECT_EQ(rig.scheduler.lines(), c.linesAfter);
        EXPECT_EQ(rig.files.files[kListPath], (Lines{kFirst, kSecond, kThird})) << "the file keeps its last version";
        const tasks::TaskTable& table = rig.scheduler.table();
        ASSERT_EQ(table.size(), c.linesAfter.size() + 1);
        ASSERT_EQ(rig.view.shown.size(), c.linesAfter.size());
        for (std::size_t i = 0; i < c.linesAfter.size(); ++i) {
            EXPECT_EQ(table[i + 1].path, tasks::parseTaskLine(c.linesAfter[i])->path);
            EXPECT_EQ(rig.view.shown[i], tasks::renderListLine(table[i + 1]));
        }
        // The planner checks what the list shows: a deleted or replaced task does not start
        // again in its minute, a new line does, and every task of the list is checked.
        rig.run(62);
        Lines started;
        for (std::size_t i = 3; i < rig.shell.launches.size(); ++i) started.push_back(rig.shell.launches[i].file);
        const bool newTask = std::string(c.name) == "add" || std::string(c.name) == "apply" ||
                             std::string(c.name) == "import";
        EXPECT_EQ(started, newTask ? Lines{"C:\\added.exe"} : Lines{});

        rig.files.failWritesTo.clear();
        rig.scheduler.addOrApply(kFirst, false);
        Lines whole = c.linesAfter;
        whole.push_back(kFirst);
        EXPECT_EQ(rig.files.files[kListPath], whole);
        EXPECT_FALSE(rig.scheduler.unsaved());
    }
}

// Whether ending the program now would lose a change: only after a failed save,
// and only while the list in memory is not what the file holds.
// Adds a task whose save fails.
void addUnsaved(Rig& rig) {
    rig.files.failWritesTo = kListPath;
    EXPECT_THROW(rig.scheduler.addOrApply(kAdded, false), std::runtime_error);
}

TEST(FailedSave, ChangeWouldBeLostOnlyWhileTheFileDiffersAfterAFailedSave) {
    struct Case {
        const char* name;
        void (*steps)(Rig&);
        bool lost;
    };
    const Case cases[] = {
        {"saved", [](Rig& rig) { rig.scheduler.addOrApply(kAdded, false); }, false},
        {"save failed", addUnsaved, true},
        {"save failed, change undone", [](Rig& rig) {
             addUnsaved(rig);
             rig.scheduler.select(3);
             EXPECT_THROW(rig.scheduler.deleteSelected(), std::runtime_error);
         }, false},
        {"save failed, file unreadable", [](Rig& rig) {
             addUnsaved(rig);
             rig.files.lockedPath = kListPath;
         }, true},
        {"save failed, then worked", [](Rig& rig) {
             addUnsaved(rig);
             rig.files.failWritesTo.clear();
             rig.scheduler.deleteSelected();
         }, false},
        {"save failed, saved once more", [](Rig& rig) {
             addUnsaved(rig);
             rig.files.failWritesTo.clear();
             rig.scheduler.saveUnsaved();
             EXPECT_EQ(rig.files.files[kListPath], (Lines{kFirst, kSecond, kThird, kAdded}));
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.startWith({kFirst, kSecond, kThird});
        c.steps(rig);
        EXPECT_EQ(rig.scheduler.changeWouldBeLost(), c.lost);
    }
}

// A list held open by another program at start-up is not replaced by the empty
// list in memory: it is read before the first change.
TEST(FailedSave, ListUnreadableAtStartUpIsReadBeforeTheFirstChange) {
    for (bool deleteFirst : {false, true}) {
        SCOPED_TRACE(deleteFirst ? "delete with nothing selected" : "add");
        Rig rig;
        rig.files.files[kListPath] = {kFirst, kSecond};
        rig.files.lockedPath = kListPath;
        EXPECT_THROW(rig.scheduler.loadDefaultAtStartup(rig.retries), std::runtime_error);
        EXPECT_TRUE(rig.scheduler.lines().empty());
        EXPECT_THROW(rig.scheduler.addOrApply(kAdded, false), std::runtime_error) << "still locked: nothing changes";
        EXPECT_TRUE(rig.scheduler.lines().empty());
        EXPECT_EQ(rig.files.files[kListPath], (Lines{kFirst, kSecond}));
        rig.files.lockedPath.clear();
        if (deleteFirst) {
            rig.scheduler.deleteSelected();
            EXPECT_EQ(rig.files.files[kListPath], (Lines{kFirst, kSecond}));
        }
        rig.scheduler.addOrApply(kAdded, false);
        EXPECT_EQ(rig.files.files[kListPath], (Lines{kFirst, kSecond, kAdded}));
        EXPECT_EQ(rig.view.shown.size(), 3u);
        // Read by the change: the retry finds nothing left to do, and its timer stops.
        rig.run(5);
        EXPECT_FALSE(rig.retryTimer.running());
        EXPECT_EQ(rig.scheduler.lines().size(), 3u);
    }
}

// Held open only for a while (a backup at logon): one report, then the list is
// read by a retry as soon as it can be, and its tasks start as if read at start-up.
// 2026-12-14 is a Monday.
TEST(UnreadableAtStartUp, ListIsReadOnceFreeAndItsTasksStart) {
    Rig rig;
    rig.clock.set(2026, 12, 14, 9, 58, 0);
    rig.files.files[kListPath] = {"C:\\a.exe|10:00:00|2|", kDated};
    rig.files.lockedPath = kListPath;
    try {
        rig.scheduler.loadDefaultAtStartup(rig.retries);
        ADD_FAILURE() << "a locked list was read";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Die Datei wird von einem anderen Prozess verwendet.\n"
                                             "Die Aufgaben werden geladen, sobald die Datei gelesen werden kann.");
    }
    rig.scheduler.armAll();
    EXPECT_TRUE(rig.retryTimer.running());

    rig.run(30);  // retries while the file is held: nothing changes, nothing is reported
    EXPECT_TRUE(rig.scheduler.lines().empty());
    EXPECT_TRUE(rig.view.shown.empty());
    EXPECT_TRUE(rig.retryTimer.running());

    rig.files.lockedPath.clear();
    rig.run(rig.retrySeconds);
    EXPECT_EQ(rig.scheduler.lines(), (Lines{"C:\\a.exe|10:00:00|2|", kDated}));
    EXPECT_EQ(rig.view.shown.size(), 2u);
    EXPECT_FALSE(rig.retryTimer.running()) << "nothing left to retry";
    EXPECT_EQ(rig.files.files[kListPath].size(), 2u) << "reading writes nothing";

    rig.run(120);
    EXPECT_EQ(rig.launchTimes(), Lines{"14.12.2026 10:00:00 C:\\a.exe"});
}

// Read late while an import dialog is open, the list is still the start-up list:
// an invalid one asks once and "Nein" ends the program as at start-up; and the
// import chosen afterwards is an import all the same, saved as the default list.
TEST(UnreadableAtStartUp, ListReadDuringAnImportDialogIsTheStartUpList) {
    for (bool invalid : {true, false}) {
        SCOPED_TRACE(invalid ? "invalid list" : "valid list");
        Rig rig;
        rig.files.files[kListPath] = invalid ? Lines{kBroken} : Lines{kBackup};
        rig.files.lockedPath = kListPath;
        EXPECT_THROW(rig.scheduler.loadDefaultAtStartup(rig.retries), std::runtime_error);
        rig.scheduler.beginImport();  // the dialog opens; the retries go on in its loop
        rig.files.lockedPath.clear();
        rig.view.answers = {false};
        rig.run(rig.retrySeconds);
        if (invalid) {
            EXPECT_EQ(rig.view.questions, 1);
            EXPECT_TRUE(rig.view.terminated);
            continue;
        }
        EXPECT_EQ(rig.scheduler.lines(), Lines{kBackup});
        rig.files.files["D:\\neu.txt"] = {kDated};
        rig.scheduler.importFrom("D:\\neu.txt");
        EXPECT_EQ(rig.files.files[kListPath], Lines{kDated});
    }
}

TEST(UnreadableAtStartUp, ReadableListStartsNoRetries) {
    Rig rig;
    rig.startWith({kBackup});
    EXPECT_FALSE(rig.retryTimer.running());
    EXPECT_FALSE(rig.retries.waiting());
}

// The list is replaced while it is still unread: the retry does not bring the old one back.
TEST(UnreadableAtStartUp, ImportOrEmptyMeanwhileIsKept) {
    for (bool import : {true, false}) {
        SCOPED_TRACE(import ? "import" : "empty");
        Rig rig;
        rig.files.files[kListPath] = {kBackup};
        rig.files.lockedPath = kListPath;
        EXPECT_THROW(rig.scheduler.loadDefaultAtStartup(rig.retries), std::runtime_error);
        rig.files.failWritesTo = kListPath;  // and it cannot be written either
        rig.files.files["D:\\neu.txt"] = {kDated};
        if (import) {
            rig.scheduler.beginImport();
            EXPECT_THROW(rig.scheduler.importFrom("D:\\neu.txt"), std::runtime_error);
        } else {
            EXPECT_THROW(rig.scheduler.empty(), std::runtime_error);
        }
        rig.files.lockedPath.clear();
        rig.run(10);
        EXPECT_EQ(rig.scheduler.lines(), import ? Lines{kDated} : Lines{});
        EXPECT_FALSE(rig.retryTimer.running());
    }
}

}  // namespace
