/*
 * Tests `Form1.Load` on a Program created on first use over fake services, in a program folder
 * holding settings.ini, pmdb.lst and info.ini. Each test first changes files, settings,
 * environment or fields, then calls `load()` and checks captions, sizes, layered-window alpha,
 * prompts or tray calls. Because the Program is created once per test, anything set through
 * `program()` before `load()` is seen by the load. One test instead goes through the splash's
 * second tick, which loads the form and then shows it or leaves it hidden.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include "app/Program.h"
#include "runtime/text.h"
#include "support/fakes.h"
#include "support/environment.h"
#include "support/program_folder.h"
#include "support/scratch.h"

using namespace pellmaris;
using testsupport::ScratchDir;

namespace {

// The exact prompt expected when pmdb.lst is missing; it is compared once or twice depending on
// the full-clean-at-start setting.
const char* const kAreaOptionsMissing =
    "The file containing area's to be cleaned is missing\nPlease select [ADVANCED] button";

// The eleven skin pictures the classic theme loads, copied from the shipped files into
// pellmarisgui.
const char* const kSkinPictures[] = {
    "fullclean_off.jpg", "fullclean_on.jpg", "gamer_off.jpg", "gamer_on.jpg", "internet_off.jpg", "internet_on.jpg",
    "temp_off.jpg",      "temp_on.jpg",      "advanced_off.jpg", "advanced_on.jpg", "back.jpg",
};

class Form1Load : public ::testing::Test, protected testsupport::ProgramFolder {
protected:
    Form1Load() : ProgramFolder("prog", {"settings.ini", "pmdb.lst", "info.ini"}) {}

    // The Program is created lazily, so a test can change its forms or `sys` before the load and
    // `load()` then works on that same Program.
    Program& program()
    {
        if (!program_)
            program_ = std::make_unique<Program>(testsupport::make_fake_system(folder, fakes));
        return *program_;
    }

    // Calls `Load` directly rather than going through the splash, so the form stays hidden.
    Form1& load()
    {
        program().Form1.Load();
        return program().Form1;
    }

    testsupport::Fakes fakes;

private:
    std::unique_ptr<Program> program_;
};

} // namespace

TEST_F(Form1Load, WelcomeTextIsTheLastRecordOfInfoIni)
{
    // Six lines make two records of three. The last record fills the three captions, and "  four
    // " keeps its spaces, so lines are taken whole.
    put("info.ini", "one\r\ntwo\r\nthree\r\n  four  \r\nfive\r\nsix\r\n");
    Form1& f = load();
    EXPECT_EQ(f.Label12.Caption(), "  four  ");
    EXPECT_EQ(f.Label19.Caption(), "five");
    EXPECT_EQ(f.Label22.Caption(), "six");
}

TEST_F(Form1Load, SetsTheVersionCaptionsAndResetsTheCleanState)
{
    Program& p = program();
    // Stale state is planted before the load: an entry left in Form2's list and non-zero counters,
    // all of which the load resets.
    p.Form2.List1.AddItem("FULL CLEAN UP COMPLETE");
    p.Form1.scheduled_run = 1;
    p.Form1.deep_scan = 1;
    p.Form1.auto_clean_ticks = 7;
    Form1& f = load();

    EXPECT_EQ(f.Caption(), "Pellmaris        Version " + rt::version_text());
    EXPECT_EQ(f.Label13.Caption(), "Program Version " + rt::version_text());
    EXPECT_EQ(p.Form2.List1.ListCount(), 0);
    EXPECT_EQ(f.scheduled_run, 0);
    EXPECT_EQ(f.deep_scan, 0);
    EXPECT_EQ(f.auto_clean_ticks, 0);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(fakes.dialogs->prompts.empty());
}

TEST_F(Form1Load, LastCleanCaptionsComeFromTheLastRecordOfDateLst)
{
    // Records are four lines long (date, time, file count, space freed); the second and last
    // record gives the captions.
    put("date.lst", "d1\r\nt1\r\n1\r\n1.00   Bytes\r\n09/12/2026\r\n14:05:30\r\n42\r\n3.00   KBytes\r\n");
    Form1& f = load();
    EXPECT_EQ(f.Label7.Caption(), "Last Full Clean Done On 09/12/2026 at 14:05:30");
    EXPECT_EQ(f.Label8.Caption(), "Last Full Clean Results 42 Files Removed");
    EXPECT_EQ(f.Label10.Caption(), "Space Freed Last Full Clean 3.00   KBytes");
}

TEST_F(Form1Load, WithoutACompleteDateLstTheCaptionsSayNoCleanWasDone)
{
    // One whole record, then a second cut short: reading the second one fails.
    put("date.lst", "08/12/2026\r\n10:00:00\r\n5\r\n1.00   KBytes\r\n09/12/2026\r\n14:05:30\r\n");
    // The first record is whole, but the cut-short second one makes the read fail, so even the
    // complete record is not shown.
    Form1& f = load();
    EXPECT_EQ(f.Label7.Caption(), "No Full Clean Done");
    EXPECT_EQ(f.Label8.Caption(), "No Full Clean Results");
    EXPECT_EQ(f.Label10.Caption(), "Space Freed Last Full Clean");
}

TEST_F(Form1Load, MissingAreaOptionsAreReportedOnce)
{
    remove("pmdb.lst");
    load();
    ASSERT_EQ(fakes.dialogs->prompts.size(), 1u);
    EXPECT_EQ(fakes.dialogs->prompts[0].text, kAreaOptionsMissing);
    EXPECT_EQ(fakes.dialogs->prompts[0].title, "Pellmaris");
    EXPECT_EQ(fakes.dialogs->prompts[0].style, rt::vbInformation);
}

TEST_F(Form1Load, DeletesTheErrorLog)
{
    put("PMerror.log", "Date: 01/01/26   Time: 10:00:00\r\n");
    load();
    // INVALID_FILE_ATTRIBUTES means the log no longer exists.
    EXPECT_EQ(GetFileAttributesA(file("PMerror.log").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Form1Load, EnvironmentValuesComeFromTheProcessNotTheDump)
{
    // The dump says H:, HOMEDRIVE says R:, and `sys.system_drive` is Q:. The expected Q: shows
    // that `home_drive` comes from the system drive, and `user_profile` from the process's
    // USERPROFILE.
    testsupport::ScopedEnvironment environment;
    environment.set("HOMEDRIVE", "R:");
    environment.set("USERPROFILE", "Q:\\Users\\me");
    put("orvane.dat", "HOMEDRIVE=H:\r\nPATH=C:\\Windows\r\nUSERPROFILE=H:\\Users\\ann\r\n");
    program().sys.system_drive = "Q:";
    Form1& f = load();
    EXPECT_EQ(f.home_drive, "Q:");
    EXPECT_EQ(f.user_profile, "Q:\\Users\\me");
}

TEST_F(Form1Load, MissingStartFilesGiveAnOrderlyLoad)
{
    // Without any start file the welcome caption is empty, the environment values still come from
    // the process, and no prompt appears.
    for (const char* name : {"info.ini", "settings.ini", "orvane.dat"})
        remove(name);
    testsupport::ScopedEnvironment environment;
    environment.set("USERPROFILE", "Q:\\Users\\me");
    program().sys.system_drive = "Q:";
    Form1& f = load();
    EXPECT_EQ(f.Label12.Caption(), "");
    EXPECT_EQ(f.home_drive, "Q:");
    EXPECT_EQ(f.user_profile, "Q:\\Users\\me");
    EXPECT_EQ(f.Label13.Caption(), "Program Version " + rt::version_text());
    EXPECT_TRUE(fakes.dialogs->prompts.empty());
}

TEST_F(Form1Load, ClassicThemeLoadsTheSkinAndItsSize)
{
    // The skin folder is created and filled with the shipped pictures before the classic theme is
    // chosen.
    testsupport::make_dirs(file("pellmarisgui"));
    for (const char* name : kSkinPictures)
        copy_shipped(std::string("pellmarisgui\\") + name);
    set_setting(13, "1");
    Form1& f = load();

    // The classic layout is 9650 by 6000, with Frame1 and Picture13 hidden. Its auto-sized
    // pictures take the size of their loaded picture.
    EXPECT_EQ(f.Width(), 9650);
    EXPECT_EQ(f.Height(), 6000);
    EXPECT_FALSE(f.Frame1.Visible());
    EXPECT_FALSE(f.Picture13.Visible());
    EXPECT_TRUE(f.Label17.Visible());
    for (rt::PictureBox* box : {&f.Picture1, &f.Picture10}) {
        EXPECT_TRUE(box->AutoSize());
        EXPECT_EQ(box->Width(), box->PictureWidth());
        EXPECT_EQ(box->Height(), box->PictureHeight());
    }
}

TEST_F(Form1Load, ClassicThemeWithoutItsPicturesStillLoads)
{
    set_setting(13, "1");
    Form1& f = load();
    EXPECT_EQ(f.Width(), 9650);
    // No skin pictures are present, yet Picture1 still holds a picture.
    EXPECT_TRUE(f.Picture1.HasPicture());
    EXPECT_EQ(f.Label13.Caption(), "Program Version " + rt::version_text());
}

TEST_F(Form1Load, NarrowLayoutMovesTheLinksAndFitsTheStatusLine)
{
    // Setting 2 gives the narrow layout: width 8415, both links at 5760, and the status line and
    // progress bar 8175 wide, which is 240 less than the form.
    set_setting(2, "1");
    Form1& f = load();
    EXPECT_EQ(f.Width(), 8415);
    EXPECT_EQ(f.Picture11.Left(), 5760);
    EXPECT_EQ(f.Picture12.Left(), 5760);
    EXPECT_EQ(f.Label2.Width(), 8175);
    EXPECT_EQ(f.ProgressBar1.Width(), 8175);
    EXPECT_TRUE(f.Label17.Visible());
}

TEST_F(Form1Load, NarrowWidthReplacesTheClassicWidth)
{
    set_setting(2, "1");
    set_setting(13, "1");
    Form1& f = load();
    // The narrow width overrides the classic width, while the classic height stays.
    EXPECT_EQ(f.Width(), 8415);
    EXPECT_EQ(f.Height(), 6000);
}

namespace {

// Reads the constant alpha the window was given as a layered window.
BYTE layered_alpha(HWND window)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    return alpha;
}

// Tests for the WS_EX_LAYERED extended style, which must be set before an alpha applies.
bool is_layered(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

} // namespace

TEST_F(Form1Load, TransparencyTakesItsAlphaFromLine8)
{
    // Setting 7 turns transparency on, and setting 8 holds its alpha.
    set_setting(7, "1");
    set_setting(8, "128");
    Form1& f = load();
    ASSERT_TRUE(is_layered(f.hWnd()));
    EXPECT_EQ(layered_alpha(f.hWnd()), 128);
}

// Outside 0 to 255 the shipped alpha holds, so a damaged line never hides the window.
TEST_F(Form1Load, AnAlphaOutsideAByteUsesTheShippedAlpha)
{
    set_setting(7, "1");
    set_setting(8, "-5");
    // The shipped alpha is 200.
    EXPECT_EQ(layered_alpha(load().hWnd()), 200);
}

TEST_F(Form1Load, AnAlphaAboveAByteUsesTheShippedAlpha)
{
    set_setting(7, "1");
    set_setting(8, "300");
    EXPECT_EQ(layered_alpha(load().hWnd()), 200);
}

TEST_F(Form1Load, ZeroAlphaIsKeptAsTheUsersOwnChoice)
{
    set_setting(7, "1");
    set_setting(8, "0");
    // Zero is inside the byte range and is kept, although it makes the window fully transparent.
    EXPECT_EQ(layered_alpha(load().hWnd()), 0);
}

TEST_F(Form1Load, TransparencyWithoutANumberUsesTheShippedAlpha)
{
    set_setting(7, "1");
    set_setting(8, "half");
    EXPECT_EQ(layered_alpha(load().hWnd()), 200);
}

TEST_F(Form1Load, NoTransparencyLeavesTheWindowUnlayered)
{
    set_setting(8, "128");
    EXPECT_FALSE(is_layered(load().hWnd()));
}

// Through the start-up's hand-over, which shows the main window unless its load sent it
// to the notification area: the same start without the setting shows it.
TEST_F(Form1Load, TrayAtStartHidesTheWindowBehindTheIcon)
{
    // Each pass builds a new Program. The "0" pass runs first and makes no tray call, so the "1"
    // pass's count of one is checked after it.
    for (const char* tray_at_start : {"0", "1"}) {
        SCOPED_TRACE(tray_at_start);
        set_setting(12, tray_at_start);
        Program p(testsupport::make_fake_system(folder, fakes));
        // No `start()` is called: the second tick alone loads Form1 and then shows it unless the
        // load sent it to the tray.
        p.frmSplash.Timer2_Timer();
        ASSERT_TRUE(p.Form1.is_loaded());
        const bool to_tray = std::string(tray_at_start) == "1";
        EXPECT_EQ(IsWindowVisible(p.Form1.hWnd()) != FALSE, !to_tray);
        EXPECT_EQ(p.Form1.tray_icon_added, to_tray);
        EXPECT_EQ(fakes.tray->calls.size(), to_tray ? 1u : 0u);
        if (to_tray) {
            // The single tray call adds the icon.
            EXPECT_EQ(fakes.tray->calls[0].first, static_cast<DWORD>(NIM_ADD));
        }
    }
}

TEST_F(Form1Load, FullCleanAtStartWithoutAreaOptionsWarnsTwice)
{
    // Setting 10 asks for a full clean at start. With pmdb.lst missing, that request repeats the
    // prompt, giving two.
    set_setting(10, "1");
    remove("pmdb.lst");
    load();
    ASSERT_EQ(fakes.dialogs->prompts.size(), 2u);
    EXPECT_EQ(fakes.dialogs->prompts[0].text, kAreaOptionsMissing);
    EXPECT_EQ(fakes.dialogs->prompts[1].text, kAreaOptionsMissing);
}
