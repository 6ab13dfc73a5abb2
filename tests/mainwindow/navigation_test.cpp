// The main window's hover pictures, web links and password gates.
#include "form1_fixture.h"
#include "common/paths.h"
#include "mainwindow/Form1_navigation.h"
#include "runtime/filesys.h"
#include "runtime/forms.h"
#include "runtime/services.h"

using namespace pellmaris;

namespace {

// Fixture for the main window's links and hover pictures. It points the system's Program Files
// folder at a scratch folder holding an empty IEXPLORE.EXE, so every expected browser command
// starts with that file's quoted path.
class Navigation : public form1test::Form1Test {
protected:
    // The browser of old lies in the Program Files folder the system names, wherever that is.
    void SetUp() override
    {
        // The base SetUp runs first, because the lines below use the app and dir it provides.
        Form1Test::SetUp();
        app->sys.program_files_folder = dir / "Programme";
        testsupport::make_dirs(dir / "Programme\\Internet Explorer");
        testsupport::write_bytes(dir / "Programme\\Internet Explorer\\IEXPLORE.EXE", "");
        old_browser = "\"" + dir / "Programme\\Internet Explorer\\IEXPLORE.EXE" + "\" ";
    }
    std::string old_browser;

    // hovers()[i] belongs to normals()[i]: Picture2 with Picture1, Picture4 with Picture3, and so
    // on. The tests rely on this index pairing.
    std::vector<rt::PictureBox*> hovers()
    {
        return {&form().Picture2, &form().Picture4, &form().Picture6,
                &form().Picture8, &form().Picture10, &form().Picture12};
    }
    std::vector<rt::PictureBox*> normals()
    {
        return {&form().Picture1, &form().Picture3, &form().Picture5,
                &form().Picture7, &form().Picture9, &form().Picture11};
    }
    // Visible() adds 0 or 1 per picture, so the result runs from 0 to 6.
    int visible_hovers()
    {
        int n = 0;
        for (auto* hover : hovers())
            n += hover->Visible();
        return n;
    }

    // The tests share one display, so the pointer is not theirs to move: the events go
    // to the handlers the window binds to its controls.
    static void point_at(rt::Control& control) { control.on_mouse_move(0, 0, 60, 60); }
    // Goes to the window's own mouse handler, not to any control's.
    void point_at_background() { form().Form_MouseMove(0, 0, 60, 60); }
    static void click(rt::Control& control) { control.on_click(); }
    void web_links(const std::string& text) { testsupport::write_bytes(dir / kWebLinksFile, text); }
};

// No hover picture is hidden by pointing at another button. After the pointer reaches
// normals()[2], three hover pictures show, hence i + 1.
TEST_F(Navigation, EachButtonShowsItsOwnHoverPictureUnderThePointer)
{
    form().Show();
    ASSERT_EQ(visible_hovers(), 0);
    for (size_t i = 0; i < normals().size(); ++i) {
        SCOPED_TRACE(normals()[i]->Name());
        point_at(*normals()[i]);
        EXPECT_TRUE(hovers()[i]->Visible());
        EXPECT_EQ(visible_hovers(), static_cast<int>(i) + 1);   // the earlier ones stay
    }
}

// The banner Picture13 hides all six hover pictures. Then, with two shown again, the window
// background hides them too.
TEST_F(Navigation, TheBannerAndTheWindowBackgroundHideEveryHoverPicture)
{
    form().Show();
    for (auto* normal : normals())
        point_at(*normal);
    ASSERT_EQ(visible_hovers(), 6);
    point_at(form().Picture13);
    EXPECT_EQ(visible_hovers(), 0);

    point_at(form().Picture1);
    point_at(form().Picture11);
    ASSERT_EQ(visible_hovers(), 2);
    point_at_background();
    EXPECT_EQ(visible_hovers(), 0);
}

// The file alternates a name line and an address line. With two records, each of the three clicks
// opens the second address. The Picture12 click, made while its hover picture shows, counts as a
// link like the labels.
TEST_F(Navigation, TheWebLinksOpenTheLastRecordsAddressMaximised)
{
    web_links("Home\r\nhttps://first.example/\r\nHelp\r\nhttps://second.example/help\r\n");
    form().Show();
    point_at(form().Picture11);
    click(form().Picture12);

    form().Label2_Click();
    form().Label6_Click();

    // The three starts come from Picture12, Label2 and Label6.
    ASSERT_EQ(fakes.processes->started.size(), 3u);
    for (const auto& start : fakes.processes->started) {
        EXPECT_EQ(start.command, old_browser + "https://second.example/help");
        EXPECT_EQ(start.style, rt::vbMaximizedFocus);
        EXPECT_EQ(start.folder, rt::system_folder());   // never the program's
    }
}

// The default browser's hand-over runs whatever it is given: only web addresses go to it.
TEST_F(Navigation, OnlyHttpAndHttpsAddressesAreOpened)
{
    // Each entry is refused. Some are not http or https, some are malformed, and some carry a
    // second argument after a quote or blank. started is never cleared in the loop, so one wrong
    // start fails every later round as well.
    for (const char* address :
         {"C:\\Windows\\System32\\calc.exe", "file:///C:/Windows/System32/calc.exe", "\\\\host\\share\\setup.exe",
          "javascript:alert(1)", "http:/one-slash.example", "https://", "ftp://files.example/",
          "https://a.example/\" C:\\Windows\\System32\\calc.exe", "https://a.example/ C:\\x.exe"}) {
        SCOPED_TRACE(address);
        web_links(std::string("Home\r\n") + address + "\r\n");
        form().Label6_Click();
        form().Picture12_Click();
        EXPECT_TRUE(fakes.processes->started.empty());
    }
    // Surrounding blanks are dropped and the scheme is matched without regard to case. The address
    // itself is passed on unchanged.
    web_links("Home\r\n  HTTPS://Upper.Example/Path?q=1  \r\n");
    form().Label2_Click();
    ASSERT_EQ(fakes.processes->started.size(), 1u);
    EXPECT_EQ(fakes.processes->started[0].command, old_browser + "HTTPS://Upper.Example/Path?q=1");
}

// A file ending on the name line gives the last record no address. A missing file opens nothing
// either, and neither case shows a dialog.
TEST_F(Navigation, AMissingOrShortWebLinkFileOpensNothing)
{
    web_links("Home\r\nhttps://first.example/\r\nHelp\r\n");
    form().Picture12_Click();
    testsupport::remove_tree(dir / kWebLinksFile);
    form().Label2_Click();
    EXPECT_TRUE(fakes.processes->started.empty());
    EXPECT_TRUE(fakes.dialogs->prompts.empty());
}

TEST_F(Navigation, ABrowserThatCannotStartEndsQuietly)
{
    web_links("Home\r\nhttps://first.example/\r\n");
    // The fake starter fails each start, yet both attempts are recorded and no exception or
    // message comes out.
    fakes.processes->fail = true;
    EXPECT_NO_THROW(form().Label6_Click());
    EXPECT_NO_THROW(form().Label18_Click());
    EXPECT_EQ(fakes.processes->started.size(), 2u);
    EXPECT_TRUE(fakes.dialogs->prompts.empty());
}

TEST_F(Navigation, FeedbackOpensTheFeedbackPage)
{
    form().Label18_Click();
    ASSERT_EQ(fakes.processes->started.size(), 1u);
    const std::string& command = fakes.processes->started[0].command;
    // An rfind from position 0 that returns 0 means the command begins with the old browser.
    EXPECT_EQ(command.rfind(old_browser, 0), 0u);
    // 14 is the length of "/feedback.html".
    EXPECT_EQ(command.substr(command.size() - 14), "/feedback.html");
    EXPECT_EQ(fakes.processes->started[0].style, rt::vbMaximizedFocus);
}

TEST(WebLinks, WithoutTheOldBrowserTheDefaultBrowserGetsTheAddress)
{
    // The browser path holds a blank, so it is quoted.
    EXPECT_EQ(browser_command("https://a.example/", "D:\\P F\\ie.exe"), "\"D:\\P F\\ie.exe\" https://a.example/");
    testsupport::ScratchDir dir;
    EXPECT_EQ(classic_browser(dir.path()), std::nullopt);
    const std::string fallback = browser_command("https://a.example/", std::nullopt);
    EXPECT_EQ(fallback.find("IEXPLORE"), std::string::npos);
    EXPECT_EQ(fallback.substr(fallback.size() - 19), " https://a.example/");
}

// Protection 0 or 1 with lock 0 opens the window, and 1 with 1 asks for the password. Lock 1
// without protection, or any value other than 0 or 1, opens nothing.
TEST(Gates, EachPairOfLinesOpensItsWindow)
{
    EXPECT_EQ(gate_choice(0, 0), GateChoice::Window);
    EXPECT_EQ(gate_choice(1, 0), GateChoice::Window);
    EXPECT_EQ(gate_choice(1, 1), GateChoice::PasswordPrompt);
    EXPECT_EQ(gate_choice(0, 1), GateChoice::Nothing);
    EXPECT_EQ(gate_choice(2, 0), GateChoice::Nothing);
    EXPECT_EQ(gate_choice(1, 2), GateChoice::Nothing);
}

// The password lock as three settings lines: protection on, settings locked, tools locked.
Settings locks(int protect, int settings_locked, int tools_locked)
{
    Settings settings = default_settings();
    // The settings line constants count from 1, hence the -1 into lines.
    settings.lines[kPasswordProtect - 1] = std::to_string(protect);
    settings.lines[kPasswordSettings - 1] = std::to_string(settings_locked);
    settings.lines[kPasswordWindowsTools - 1] = std::to_string(tools_locked);
    return settings;
}

// With locks(1, 1, 0) the settings ask for the password while the tools open. With locks(0, 0, 1)
// the tools open nothing, as gate_choice(0, 1) does.
TEST(Gates, SettingsAndToolsEachReadTheirOwnLock)
{
    EXPECT_EQ(settings_gate(locks(1, 1, 0)), GateChoice::PasswordPrompt);
    EXPECT_EQ(tools_gate(locks(1, 1, 0)), GateChoice::Window);
    EXPECT_EQ(settings_gate(locks(0, 0, 1)), GateChoice::Window);
    EXPECT_EQ(tools_gate(locks(0, 0, 1)), GateChoice::Nothing);
    EXPECT_EQ(tools_gate(locks(1, 0, 1)), GateChoice::PasswordPrompt);
}

} // namespace
