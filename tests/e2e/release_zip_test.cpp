// The release zip works, not just exists: unpacked into a fresh folder, its
// scheduler starts from there as a first start does.
#include "build_files.h"
#include "e2e_fixture.h"
#include "wide_text.h"

namespace e2e {
namespace {

TEST(ReleaseZipTest, SchedulerStartsFromTheUnpackedZipLikeAFreshCopy) {
    const std::wstring unpacked = unpackedReleaseFolder();
    ASSERT_TRUE(readFileBytes(unpacked + L"scheduler.exe").has_value())
        << "no unpacked release zip in " << toUtf8(unpacked) << " (tests/run_all makes it)";
    for (const wchar_t* name : {L"logoff.exe", L"restart.exe", L"poweroff.exe", L"LIESMICH.txt"})
        EXPECT_TRUE(readFileBytes(unpacked + name).has_value()) << toUtf8(name);

    deleteAutostart();
    {
        SchedulerApp app(unpacked + L"scheduler.exe", unpacked + L"..");
        expectFreshStart(app, unpacked);
    }
    deleteAutostart();
}

}  // namespace
}  // namespace e2e
