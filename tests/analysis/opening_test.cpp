// The two ways the analysis opens: "ANALYSE DRIVE ON PROGRAM START" in place of the main
// window at start-up, and "Analyse Drive(s)" in the area selection.
#include <gtest/gtest.h>
#include <memory>
#include "analysis_fixture.h"
#include "app/Program.h"
#include "support/environment.h"
#include "support/fakes.h"
#include "support/program_folder.h"
#include "support/user_clicks.h"

namespace {

class AnalysisAtStart : public testing::Test, protected testsupport::ProgramFolder {
protected:
    // The program folder holds these three files; start_and_hand_over writes pmdb.lst itself, so
    // each test picks its own options line.
    AnalysisAtStart() : ProgramFolder("program", {"settings.ini", "PMlist.lst", "info.ini"}) {}

    // Starts the program with `options` as the line under [LIST2] of pmdb.lst, then runs the
    // splash's two ticks, Timer1 before Timer2. By the time it returns, the splash has handed over
    // to whichever window the options choose.
    pellmaris::Program& start_and_hand_over(const std::string& options)
    {
        // The profile and the system drive lie in the scratch folder, empty.
        testsupport::make_dirs(dir / "profile");
        testsupport::make_dirs(dir / "home");
        environment.set("USERPROFILE", dir / "profile");
        put("pmdb.lst", "[LIST1]\r\n 1  1  1  1  1  1  1  1  1  1  1  1 \r\n[LIST2]\r\n" + options);
        auto system = testsupport::make_fake_system(folder, fakes);
        system->system_drive = dir / "home";
        app = std::make_unique<pellmaris::Program>(std::move(system));
        app->start();
        app->frmSplash.Timer1_Timer();
        app->frmSplash.Timer2_Timer();
        return *app;
    }

    testsupport::ScopedEnvironment environment;
    testsupport::Fakes fakes;
    // Declared last, so it is destroyed first, while the fakes and the overridden environment it
    // was started with still exist.
    std::unique_ptr<pellmaris::Program> app;
};

} // namespace

TEST_F(AnalysisAtStart, OpensTheAnalysisWindowInsteadOfTheMainWindow)
{
    // The fourth option turns the analysis at start-up on; the next test sets the first three and
    // clears this one.
    pellmaris::Program& p = start_and_hand_over(" 0  0  0  1 ");
    EXPECT_FALSE(p.frmSplash.is_loaded());
    ASSERT_TRUE(p.Form7.Visible());
    EXPECT_FALSE(p.Form1.is_loaded() && p.Form1.Visible());
    EXPECT_EQ(p.Form7.Height(), 2730);   // the bars only, until the run has ended
    EXPECT_TRUE(p.Form7.Timer1.Enabled());
    EXPECT_EQ(p.Form7.Timer1.Interval(), 1000);

    // Timer1 runs the analysis and hands off to Timer2; the window keeps its bar height until
    // Timer2's tick grows it to show the grid.
    p.Form7.Timer1_Timer();
    EXPECT_FALSE(p.Form7.Timer1.Enabled());
    EXPECT_TRUE(p.Form7.Timer2.Enabled());
    EXPECT_EQ(p.Form7.Height(), 2730);
    p.Form7.Timer2_Timer();
    EXPECT_EQ(p.Form7.Height(), 7155);
    // The profile and the system drive are empty, so the temporary files measure zero.
    EXPECT_EQ(p.Form7.cell(0, pellmaris::Form7::kTemp).Caption(), "0 Bytes");

    // The close box, as the user closes it.
    SendMessageA(p.Form7.hWnd(), WM_CLOSE, 0, 0);
    // SendMessageA delivers the close synchronously, so the form has unloaded and the main window
    // has been shown by the time it returns.
    EXPECT_FALSE(p.Form7.is_loaded());
    EXPECT_TRUE(p.Form1.Visible());
}

TEST_F(AnalysisAtStart, WithoutTheOptionTheMainWindowOpens)
{
    pellmaris::Program& p = start_and_hand_over(" 1  1  1  0 ");
    EXPECT_TRUE(p.Form1.Visible());
    EXPECT_FALSE(p.Form7.is_loaded());
}

namespace {

class AnalyseDrives : public analysistest::AnalysisTest {};

} // namespace

TEST_F(AnalyseDrives, WritesTheAreasFirstThenOpensInTheAreaSelectionsPlace)
{
    build_tree();
    start();
    pellmaris::Form3& areas = app->Form3;
    areas.Show();
    testsupport::click_row(areas.List1, 9);   // TEMPORARY FILES off, its items with it
    click(areas, areas.Label2);

    // The area list is written as the click is handled, before any run, with the cleared row and
    // its items as 0 digits.
    EXPECT_EQ(testsupport::read_bytes(in_program("pmdb.lst")), cleantest::area_file("1111111110001", "1100"));
    ASSERT_TRUE(analysis().Visible());
    EXPECT_TRUE(areas.is_loaded());
    EXPECT_FALSE(areas.Visible());
    // The analysis takes the area selection's top and is centred across the screen.
    EXPECT_EQ(analysis().Top(), areas.Top());
    EXPECT_EQ(analysis().Left(), rt::Screen::Width() / 2 - analysis().Width() / 2);

    // The run reads the areas just written.
    analysis().Timer1_Timer();
    // With TEMPORARY FILES off, the temp column's first row is 0 while the gamer column still
    // counts, so only the cleared area is skipped.
    EXPECT_EQ(value(0, pellmaris::Form7::kTemp), 0);
    EXPECT_EQ(value(1, pellmaris::Form7::kTemp), 2495);
    EXPECT_GT(value(0, pellmaris::Form7::kGamer), 0);
}

TEST_F(AnalyseDrives, TheGuideFollowsOnlyWhenItsSettingIsOn)
{
    set_setting(5, "1");
    start();
    click(app->Form3, app->Form3.Label2);
    EXPECT_TRUE(analysis().Visible());
    EXPECT_TRUE(app->info1.is_loaded() && app->info1.Visible());

    // Both windows are unloaded before the setting changes, so the second click starts from the
    // same state as the first.
    app->info1.Unload();
    analysis().Unload();
    set_setting(5, "0");
    click(app->Form3, app->Form3.Label2);
    EXPECT_TRUE(analysis().Visible());
    EXPECT_FALSE(app->info1.is_loaded() && app->info1.Visible());
}
