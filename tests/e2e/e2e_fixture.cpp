#include "e2e_fixture.h"

namespace e2e {

std::wstring listLine(const std::wstring& path, const std::wstring& timeKey, const std::wstring& dayText) {
    const std::wstring shown = path.size() <= 36 ? path : path.substr(0, 36) + L"...";
    return shown + L" > " + timeKey + L" Uhr > " + dayText;
}

int iniOption(const ProgramFolder& folder, const wchar_t* key) {
    return int(GetPrivateProfileIntW(L"Optionen", key, -1, folder.file(L"Settings.ini").c_str()));
}

void SchedulerTest::SetUp() { deleteAutostart(); }

void SchedulerTest::TearDown() {
    app.reset();
    deleteAutostart();
}

SchedulerApp& SchedulerTest::start() {
    app = std::make_unique<SchedulerApp>(folder.scheduler(), folder.outside());
    return *app;
}

SchedulerApp& SchedulerTest::restart() {
    app.reset();
    return start();
}

}  // namespace e2e
