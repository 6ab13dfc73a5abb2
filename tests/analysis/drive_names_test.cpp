// The scanner, the analysis and the clean on a drive whose final paths are not its name find
// what they find on a drive that reports its own name.
#include <optional>
#include <set>
#include "analysis_fixture.h"
#include "app/Program.h"
#include "runtime/final_path.h"

namespace {

// What the drive's final paths begin with: its own name; a subst drive's target folder
// (here one beside it); a mapped drive's share.
class OtherDriveNames : public analysistest::AnalysisTest, public testing::WithParamInterface<const char*> {};

std::string naming(const testing::TestParamInfo<const char*>& info)
{
    return *info.param == '\\' ? "MappedShare" : *info.param ? "Subst" : "OwnName";
}

} // namespace

TEST_P(OtherDriveNames, TheScannerTheAnalysisAndTheCleanFindWhatTheyFindOnAPlainDrive)
{
    const std::string drive = dir / "drive", junk_folder = drive + "\\junk\\", empty_kept = drive + "\\keep\\empty";
    file(junk_folder + "a.tmp", 10);
    file(junk_folder + "sub\\b.tmp", 20);
    const std::string empty_junk = file(junk_folder + "empty.tmp", 0);
    put(empty_kept, "");
    sentinel(drive + "\\keep\\keep.txt");
    set_user_locations({"D " + junk_folder});
    std::optional<rt::ReportedFinalPaths> renamed;
    if (*GetParam())
        renamed.emplace(drive, GetParam() == std::string("target") ? dir / "target" : GetParam());
    start();

    analyse();
    EXPECT_EQ(value(0, pellmaris::Form7::kUser), 30);

    pellmaris::Form12& scanner = app->Form12;
    scanner.open_scanner();
    scanner.List3.Clear();
    scanner.List3.AddItem(drive + "\\");
    const ULONGLONG end = GetTickCount64() + 60000;
    while (scanner.scanning() || scanner.Timer1.Enabled() || scanner.Timer2.Enabled()) {
        ASSERT_LT(GetTickCount64(), end) << "the scan did not end";
        app->sys.DoEvents();
        Sleep(5);
    }
    const auto& rows = scanner.List1.items();
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()), (std::set<std::string>{empty_junk, empty_kept}));
    EXPECT_EQ(scanner.Label1.Caption(), "Found [ 2 ] file(s) of zero length on hard disk(s)");
    scanner.Command2_Click();   // Select All
    scanner.Command1_Click();
    EXPECT_EQ(scanner.List1.ListCount(), 0);
    EXPECT_FALSE(cleantest::exists(empty_kept));

    form().bytes_freed = 0;
    form().clean_userfiles();
    EXPECT_EQ(form().bytes_freed, 30);
    EXPECT_EQ(remaining_junk(), std::set<std::string>{});
    EXPECT_TRUE(exceptions().empty());
    expect_sentinels_intact();
}

INSTANTIATE_TEST_SUITE_P(Drives, OtherDriveNames, testing::Values("", "target", "\\\\server\\share"), naming);
