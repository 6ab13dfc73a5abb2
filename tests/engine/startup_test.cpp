/*
 * Tests the start-up sequence on a Program built over fake system services. `start()` shows the
 * splash, decodes PMlist.lst into Form5's list and writes Pellmaris.bat, but runs nothing yet. The
 * first Timer1 tick starts that batch hidden through the fake process service and arms Timer2 at
 * 4000. The second tick reads Pellmaris.txt into Form1's captions, unloads the splash and shows
 * the main window, or leaves it in the notification area. The tests call the ticks in that order,
 * or skip one to check what happens when a step's input is missing.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include "app/Program.h"
#include "engine/environment.h"
#include "engine/location_database.h"
#include "runtime/filesys.h"
#include "runtime/services.h"
#include "runtime/text.h"
#include "support/fakes.h"
#include "support/program_folder.h"
#include "support/scratch.h"

using namespace pellmaris;
using testsupport::ScratchDir;

namespace {

// A program folder with the shipped files, and a Program on fake system services.
class Startup : public ::testing::Test, protected testsupport::ProgramFolder {
protected:
    // The default folder name holds a percent sign, so a test can check that the batch never
    // carries the folder name, which the command interpreter would expand. StartupOem passes its
    // own name.
    explicit Startup(const std::string& folder_name = "pro%gram")
        : ProgramFolder(folder_name, {"settings.ini", "PMlist.lst", "pmdb.lst", "info.ini"})
    {
    }

    // Each call builds a new Program and replaces any earlier one, while `fakes` carries over
    // between calls. The returned reference is valid while `program` holds that Program.
    Program& start()
    {
        program = std::make_unique<Program>(testsupport::make_fake_system(folder, fakes));
        program->start();
        return *program;
    }

    testsupport::Fakes fakes;
    std::unique_ptr<Program> program;
};

// Sample systeminfo output with mixed case, indented keys and trailing spaces, used to check key
// matching and trimming. "Available Physical Memory" follows "Total Physical Memory", so the
// expected "16,274 MB" shows that only the total line feeds the memory caption.
const char* const kSystemInfo =
    "\r\n"
    "Host Name:                 DESK-1\r\n"
    "OS Name:                   Microsoft Windows 10 Pro\r\n"
    "os version:                10.0.19045 N/A Build 19045  \r\n"
    "OS Manufacturer:           Microsoft Corporation\r\n"
    "   Total Physical Memory:     16,274 MB\r\n"
    "Available Physical Memory: 9,001 MB\r\n";

} // namespace

TEST_F(Startup, SplashLoadDecodesTheDatabaseAndWritesTheSystemInformationBatch)
{
    // The old batch is longer than the new one, so the exact comparison below proves it is
    // replaced whole, with no old tail left behind.
    put("Pellmaris.bat", "an older and much longer batch file\r\n\r\n");
    Program& p = start();

    // The list is compared with the decoder's own output for the same file, so this checks that
    // start-up loads the list, not how the format is decoded.
    EXPECT_EQ(p.Form5.List1.items(), decode_location_database(file("PMlist.lst")));
    EXPECT_FALSE(p.Form5.Visible());
    // It runs in the program folder: the folder's name, which the interpreter would expand, is
    // not in it; systeminfo is the system folder's, never one of the folder or of PATH.
    EXPECT_EQ(bytes("Pellmaris.bat"), "\"" + rt::system_folder() + "\\systeminfo.exe\" > \"Pellmaris.txt\"\r\n");
    // No environment dump any more: the environment's values stay off the disk.
    EXPECT_FALSE(rt::path_exists(file("orvane.bat")));

    EXPECT_TRUE(p.frmSplash.Visible());
    EXPECT_FALSE(p.frmSplash.ShowInTaskbar());
    // The splash is centred, e.g. a screen 9600 wide and a splash 4800 wide give Left = (9600 -
    // 4800) / 2 = 2400.
    EXPECT_EQ(p.frmSplash.Left(), (rt::Screen::Width() - p.frmSplash.Width()) / 2);
    EXPECT_EQ(p.frmSplash.Top(), (rt::Screen::Height() - p.frmSplash.Height()) / 2);
    EXPECT_TRUE(p.frmSplash.Timer1.Enabled());
    EXPECT_EQ(p.frmSplash.Timer1.Interval(), 1000);
    // Timer2 stays at interval 0 until the first tick sets it to 4000.
    EXPECT_EQ(p.frmSplash.Timer2.Interval(), 0);
    EXPECT_EQ(p.frmSplash.lblVersion.Caption(), "Version " + rt::version_text());
    EXPECT_EQ(p.frmSplash.lblProductName.Caption(), "Pellmaris");
    // Before the first tick nothing has been run and nothing asked: no prompt, no started process,
    // and the main window is not loaded.
    EXPECT_FALSE(p.Form1.is_loaded());
    EXPECT_TRUE(fakes.dialogs->prompts.empty());
    EXPECT_TRUE(fakes.processes->started.empty());
}

TEST_F(Startup, MissingDatabaseIsReportedAndTheStartGoesOn)
{
    DeleteFileA(file("PMlist.lst").c_str());
    Program& p = start();

    // The missing database gives exactly one exclamation prompt, and the start goes on: the timer
    // is armed and the batch is still written.
    ASSERT_EQ(fakes.dialogs->prompts.size(), 1u);
    EXPECT_EQ(fakes.dialogs->prompts[0].text,
              "The location database PMlist.lst is missing\n"
              "No GAMER, INTERNET or TEMP location can be cleaned until it is restored");
    EXPECT_EQ(fakes.dialogs->prompts[0].title, "Pellmaris");
    EXPECT_EQ(fakes.dialogs->prompts[0].style, rt::vbExclamation);
    EXPECT_EQ(p.Form5.List1.ListCount(), 0);
    EXPECT_TRUE(p.frmSplash.Timer1.Enabled());
    EXPECT_FALSE(bytes("Pellmaris.bat").empty());
}

TEST_F(Startup, MissingSettingsStillStart)
{
    DeleteFileA(file("settings.ini").c_str());
    Program& p = start();
    EXPECT_TRUE(p.frmSplash.Visible());
    // Without settings.ini the database is still decoded.
    EXPECT_GT(p.Form5.List1.ListCount(), 0);
    EXPECT_TRUE(p.frmSplash.Timer1.Enabled());
}

TEST_F(Startup, ClassicThemeWithoutItsSplashPictureStillStarts)
{
    // Setting 13 chooses the classic theme; no skin pictures were copied, so the splash has to
    // start without its picture.
    set_setting(13, "1");
    Program& p = start();
    EXPECT_TRUE(p.frmSplash.Visible());
    EXPECT_TRUE(p.frmSplash.Timer1.Enabled());
}

TEST_F(Startup, HiddenSplashRunsTheSameSequenceUnseen)
{
    // With setting 18 the splash is loaded but not shown, and its timer is still armed.
    set_setting(18, "1");
    Program& p = start();
    EXPECT_TRUE(p.frmSplash.is_loaded());
    EXPECT_FALSE(p.frmSplash.Visible());
    EXPECT_TRUE(p.frmSplash.Timer1.Enabled());
    EXPECT_GT(p.Form5.List1.ListCount(), 0);
}

TEST_F(Startup, FirstTickStartsTheBatchHiddenAndArmsTheSecond)
{
    Program& p = start();
    p.frmSplash.Timer1_Timer();

    const auto& started = fakes.processes->started;
    ASSERT_EQ(started.size(), 1u);
    // The expected command comes from `rt::batch_start`, so the test does not fix how the
    // interpreter is invoked; style 0 is the hidden start.
    EXPECT_EQ(started[0].command, rt::batch_start(folder, "Pellmaris.bat").command_line);
    EXPECT_EQ(started[0].style, 0);
    EXPECT_EQ(started[0].folder, folder);
    EXPECT_FALSE(p.frmSplash.Timer1.Enabled());
    EXPECT_TRUE(p.frmSplash.Timer2.Enabled());
    EXPECT_EQ(p.frmSplash.Timer2.Interval(), 4000);
}

// The command interpreter cannot take a share path as its working folder (it falls back to the
// Windows folder, where it finds no batch): from a share it starts in the system folder and
// takes the folder from its own environment, never from its command line.
TEST_F(Startup, FromAShareTheBatchStartsOutsideTheShareAndFindsTheFolderInAVariable)
{
    // `on_share` gives a share path to the same folder. `folder.substr(3)` drops a prefix such as
    // "C:\", so for "C:\x\pro%gram" the text "x\pro%gram" must not appear in the command.
    const std::string share = testsupport::on_share(folder);
    program = std::make_unique<Program>(testsupport::make_fake_system(share, fakes));
    program->start();
    program->frmSplash.Timer1_Timer();

    ASSERT_EQ(fakes.processes->started.size(), 1u);
    const auto& started = fakes.processes->started[0];
    EXPECT_EQ(started.folder, rt::system_folder());
    EXPECT_EQ(started.command.find(folder.substr(3)), std::string::npos) << started.command;
    EXPECT_NE(started.command.find("\\Pellmaris.bat"), std::string::npos) << started.command;
    EXPECT_EQ(started.variables, (rt::Variables{{"PELLMARIS_FOLDER", share}}));
}

TEST_F(Startup, FirstTickGoesOnWhenTheBatchCannotStart)
{
    Program& p = start();
    // The failure is set after `start()`, so only the tick's launch fails. The attempt is still
    // recorded, and Timer2 is armed anyway.
    fakes.processes->fail = true;
    EXPECT_NO_THROW(p.frmSplash.Timer1_Timer());
    EXPECT_EQ(fakes.processes->started.size(), 1u);
    EXPECT_TRUE(p.frmSplash.Timer2.Enabled());
}

TEST_F(Startup, SecondTickCopiesTheSystemInformationAndShowsTheMainWindow)
{
    Program& p = start();
    p.frmSplash.Timer1_Timer();
    // The fake processes run nothing, so the dump the batch would have made is written by hand
    // before the second tick.
    put("Pellmaris.txt", kSystemInfo);
    p.frmSplash.Timer2_Timer();

    EXPECT_EQ(p.Form1.Label3.Caption(), "Operating System = Microsoft Windows 10 Pro");
    EXPECT_EQ(p.Form1.Label4.Caption(), "Version = 10.0.19045 N/A Build 19045");
    EXPECT_EQ(p.Form1.Label5.Caption(), "Toatal Memory = 16,274 MB");
    // The main window's load ran, the splash is gone and the main window is up.
    EXPECT_EQ(p.Form1.Label13.Caption(), "Program Version " + rt::version_text());
    EXPECT_FALSE(p.frmSplash.is_loaded());
    EXPECT_TRUE(p.Form1.Visible());
}

TEST_F(Startup, SecondTickWithoutSystemInformationStillShowsTheMainWindow)
{
    Program& p = start();
    // Timer2 fires without a first tick and with no Pellmaris.txt: the caption keeps its label and
    // gets an empty value.
    p.frmSplash.Timer2_Timer();
    EXPECT_EQ(p.Form1.Label3.Caption(), "Operating System = ");
    EXPECT_EQ(p.Form1.Label13.Caption(), "Program Version " + rt::version_text());
    EXPECT_FALSE(p.frmSplash.is_loaded());
    EXPECT_TRUE(p.Form1.Visible());
}

TEST_F(Startup, SecondTickLeavesAMainWindowThatWentToTheTrayThere)
{
    // Setting 12 sends the main window to the notification area at start: it is loaded but hidden,
    // and the tray service was called.
    set_setting(12, "1");
    Program& p = start();
    put("Pellmaris.txt", kSystemInfo);
    p.frmSplash.Timer2_Timer();
    EXPECT_TRUE(p.Form1.is_loaded());
    EXPECT_FALSE(p.Form1.Visible());
    EXPECT_FALSE(fakes.tray->calls.empty());
}

TEST_F(Startup, FourthOptionDecidesTheAnalysisAtStart)
{
    // The fourth value of the group after [LIST2] decides: a ends in 1 and gives true, b ends in 0
    // and gives false, c has no [LIST2] and gives false, and a missing file gives false.
    put("a.lst", "[LIST1]\r\n 1  1  1  1  1  1  1  1  1  1  1  1 \r\n[LIST2]\r\n 1  0  0  1 ");
    put("b.lst", "[LIST1]\r\n 1  1  1  1  1  1  1  1  1  1  1  1 \r\n[LIST2]\r\n 1  0  0  0 ");
    put("c.lst", "[LIST1]\r\n 1  1  1  1  1  1  1  1  1  1  1  1 \r\n");
    EXPECT_TRUE(frmSplash::analyse_drive_at_start(file("a.lst")));
    EXPECT_FALSE(frmSplash::analyse_drive_at_start(file("b.lst")));
    EXPECT_FALSE(frmSplash::analyse_drive_at_start(file("c.lst")));
    EXPECT_FALSE(frmSplash::analyse_drive_at_start(file("missing.lst")));

    // The marker is a whole line in any case; the last group of four decides, and an
    // unfinished group is a read error that leaves the main window.
    put("d.lst", "[LIST1]\r\n 1  1 \r\n  [list2] \r\n 0  0  0  1 \r\n");
    // Two groups: the last one, "1 0 0 0", decides, so the answer is false even though the first
    // group ends in 1.
    put("e.lst", "[LIST1]\r\n 1  1 \r\n[LIST2]\r\n 1  0  0  1  1  0  0  0 ");
    // Five values leave an unfinished second group, which is a read error and gives false.
    put("f.lst", "[LIST1]\r\n 1  1 \r\n[LIST2]\r\n 1  0  0  1  1 ");
    // The markers share a line with the values, so no marker line is found and the answer is
    // false.
    put("g.lst", "[LIST1] 1  1 [LIST2] 1  0  0  1 ");
    // d gives true although its marker line is indented and in lower case.
    EXPECT_TRUE(frmSplash::analyse_drive_at_start(file("d.lst")));
    EXPECT_FALSE(frmSplash::analyse_drive_at_start(file("e.lst")));
    EXPECT_FALSE(frmSplash::analyse_drive_at_start(file("f.lst")));
    EXPECT_FALSE(frmSplash::analyse_drive_at_start(file("g.lst")));
}

class StartupOem : public Startup {
protected:
    // A folder name outside ASCII makes the ANSI and OEM code pages differ. SetUp skips unless
    // they are 1252 and 437.
    StartupOem() : Startup("caf\u00e9") {}
    void SetUp() override
    {
        if (GetACP() != 1252 || GetOEMCP() != 437)
            GTEST_SKIP() << "needs the 1252/437 code pages";
    }
};

TEST_F(StartupOem, DumpsAreReadInTheOemCodePage)
{
    Program& p = start();
    // The dump holds OEM bytes, and the caption is expected in the ANSI text of the same
    // characters.
    put("Pellmaris.txt", "OS Name: Windows \x82\x64ition\r\n");
    p.frmSplash.Timer2_Timer();
    EXPECT_EQ(p.Form1.Label3.Caption(), "Operating System = Windows \u00e9\x64ition");
}

TEST(EnvironmentDump, IsReadInTheOemCodePage)
{
    if (GetACP() != 1252 || GetOEMCP() != 437)
        GTEST_SKIP() << "needs the 1252/437 code pages";
    ScratchDir dir;
    // `read_dump_lines` is checked on its own in a scratch folder: each line is converted from the
    // OEM code page, with no Program involved.
    testsupport::write_bytes(dir / "orvane.dat", "USERPROFILE=C:\\Users\\Andr\x82\r\n");
    EXPECT_EQ(read_dump_lines(dir / "orvane.dat"), std::vector<std::string>{"USERPROFILE=C:\\Users\\Andr\u00e9"});
}
