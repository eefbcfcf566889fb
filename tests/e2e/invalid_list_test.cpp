// An invalid Aufgabenliste.txt at start-up: the "Fehler" question and its answers.
#include "e2e_fixture.h"

namespace e2e {
namespace {

class InvalidListTest : public SchedulerTest {
protected:
    // Starts on a list whose second line has no separators; returns the question box.
    HWND startOnBrokenList() {
        folder.writeList({L"C:\\Tools\\backup.exe|22:15:00|26|/q", L"kaputt ohne Trenner"});
        original = *folder.readBytes(L"Aufgabenliste.txt");
        HWND box = waitMessageBox(start().processId(), errorCaption, 20000);
        if (box) {
            EXPECT_EQ(invalidListQuestion, messageBoxText(box));
        }
        return box;
    }

    std::string original;
};

TEST_F(InvalidListTest, NoEndsTheProgramAndLeavesTheFileAlone) {
    HWND box = startOnBrokenList();
    ASSERT_NE(nullptr, box);
    answerMessageBox(box, IDNO);

    EXPECT_TRUE(app->waitExit(20000));
    EXPECT_EQ(original, folder.readBytes(L"Aufgabenliste.txt"));
    EXPECT_FALSE(folder.readBytes(L"Aufgabenliste.bak").has_value());
}

TEST_F(InvalidListTest, YesLeavesAnEmptyListAndKeepsTheOldOneAsBackup) {
    HWND box = startOnBrokenList();
    ASSERT_NE(nullptr, box);
    answerMessageBox(box, IDYES);

    ASSERT_NE(nullptr, app->waitVisibleMainWindow());
    EXPECT_TRUE(app->listLines(ids::Ausgabe).empty());
    EXPECT_EQ(std::string(), folder.readBytes(L"Aufgabenliste.txt"));
    EXPECT_EQ(original, folder.readBytes(L"Aufgabenliste.bak"));
    EXPECT_TRUE(app->answers());
}

}  // namespace
}  // namespace e2e
