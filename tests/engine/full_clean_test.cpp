// The full clean end to end: real junk in the shipped locations of a scratch profile and
// home drive, sentinels that must survive, the report, date.lst, captions and windows.
#include <gtest/gtest.h>
#include <map>
#include "clean_fixture.h"
#include "common/last_clean.h"
#include "runtime/filesys.h"
#include "runtime/unicode.h"

using namespace cleantest;

namespace {

// Lays junk, sentinels, survivors and a locked file into the first location of each section of the
// scratch profile and home. Each test then checks the report and the files after a clean against
// what the options and attributes allow.
class FullClean : public CleanTest {
protected:
    std::vector<std::string> survivors;   // junk the options or the platform keep
    // Opened with no sharing so that the clean cannot delete or open its target during the test;
    // the destructor closes it.
    HANDLE locked = INVALID_HANDLE_VALUE;

    // Paths under the scratch profile and the scratch home; home is also the program's system
    // drive.
    std::string p(const std::string& rel) const { return profile + "\\" + rel; }
    std::string h(const std::string& rel) const { return home + "\\" + rel; }

    ~FullClean() override
    {
        if (locked != INVALID_HANDLE_VALUE)
            CloseHandle(locked);
    }

    // Zero leaves the attributes as written. The path joins the list that this class's
    // expect_sentinels_intact checks for existence.
    void survivor(const std::string& path, DWORD attributes_to_set = 0)
    {
        junk(path);
        if (attributes_to_set)
            set_attributes(path, attributes_to_set);
        survivors.push_back(path);
    }

    // Junk in the first location of every section, sentinels beside them, a link to a
    // folder outside, a locked file and user entries.
    void build_world()
    {
        const std::string gamer = p("AppData\\Local\\NVIDIA\\DXCache\\");
        junk(gamer + "g1.bin", 100);
        junk(gamer + "sub\\g2.bin", 200);
        // Read-only and hidden junk goes here only because the fixture selects both force options;
        // the no-force test expects both files to stay.
        set_attributes(junk(gamer + "ro.bin", 50), FILE_ATTRIBUTE_READONLY);
        set_attributes(junk(gamer + "hid.bin", 60), FILE_ATTRIBUTE_HIDDEN);
        // A system file stays even with both force options, as the attribute policy refuses value
        // 4.
        survivor(gamer + "sys.bin", FILE_ATTRIBUTE_SYSTEM);
        testsupport::make_dirs(p("AppData\\Local\\NVIDIA\\GLCache"));   // exists, holds nothing
        sentinel(p("AppData\\Local\\NVIDIA\\keep.txt"));

        const std::string cache = p("AppData\\Local\\Microsoft\\Windows\\INetCache\\");
        junk(cache + "IE\\i1.dat", 300);
        junk(cache + "Low\\i2.dat", 40);
        set_attributes(cache + "Low", FILE_ATTRIBUTE_HIDDEN);   // walked: deep passes for [INTERNET]
        sentinel(dir / "outside\\keep.txt");
        sentinel(dir / "outside\\sub\\keep2.txt");
        // A folder link leading outside the profile. The two outside sentinels prove the clean
        // does not follow it.
        make_host_link(cache + "linked", dir / "outside");
        junk(p("AppData\\Local\\Microsoft\\Windows\\INetCookies\\c1.txt"), 20);
        sentinel(p("AppData\\Local\\Microsoft\\Windows\\keep.txt"));

        const std::string temp = p("AppData\\Local\\Temp\\");
        junk(temp + "t1.tmp", 30);
        junk(temp + "nested\\deeper\\t2.tmp", 40);
        survivor(temp + "hidsub\\t3.tmp");
        set_attributes(temp + "hidsub", FILE_ATTRIBUTE_HIDDEN);   // not walked: [TEMP] walks plain folders
        survivor(temp + "locked.tmp");
        // Share mode 0 denies other opens, so the deletion fails and the path is expected among
        // the exceptions in Form4.List3.
        locked = CreateFileA((temp + "locked.tmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(locked, INVALID_HANDLE_VALUE);
        // Because system_drive is the scratch home, the Windows\Temp and log entries resolve under
        // it.
        junk(h("Windows\\Temp\\w1.tmp"), 25);
        sentinel(p("AppData\\Local\\keep.txt"));
        sentinel(h("Windows\\keep.txt"));

        junk(h("Windows\\setupact.log"), 15);
        survivor(h("Windows\\setuperr.log"), FILE_ATTRIBUTE_READONLY);   // logs are taken only as plain files

        // User-location junk: a folder entry holding a sub-folder, and a single-file entry.
        junk(dir / "userdir\\u1.txt", 11);
        junk(dir / "userdir\\sub\\u2.txt", 12);
        junk(dir / "files\\userfile.txt", 13);
        sentinel(dir / "keep_user.txt");
        sentinel(in_program("sentinel.txt"));
        // The program folder is refused as a user location: its line is written, nothing is deleted.
        put(in_program("PMuser.lst"),
            "D " + dir / "userdir\\" + "\r\nF " + dir / "files\\userfile.txt" + "\r\nD " + program + "\\\r\n");
    }

    std::vector<std::string> expected_report(const std::string& totals) const
    {
        // File lines are in sorted order to match comparable(). Folder walks list bare names
        // (g2.bin from sub), while log and F entries list full paths. The refused program folder
        // keeps only its Location line.
        return {"FULL CLEAN UP COMPLETE", totals, "",
                "GAMER CLEANING COMPLETE", "      List of files Deleted",
                "          g1.bin", "          g2.bin", "          hid.bin", "          ro.bin",
                "INTERNET CLEANING COMPLETE",
                "  TEMPORARY INTERNET FILES CLEANING COMPLETE", "      List of files Deleted",
                "          i1.dat", "          i2.dat",
                "  COOKIES CLEANING COMPLETE", "      List of files Deleted", "          c1.txt",
                "  BROWSER HISTORY DELETED", "  FORM DATA DELETED", "  PASSWORDS CLEANING COMPLETE",
                "  ADD-ONS CLEANING COMPLETE",
                "TEMPORARY CLEANING COMPLETE",
                "  TEMPORARY FILES CLEANING COMPLETE", "      List of files Deleted",
                "          t1.tmp", "          t2.tmp", "          w1.tmp",
                "  LOG FILES CLEANING COMPLETE", "          " + h("Windows\\setupact.log"),
                "  USER LOCATIONS CLEANING COMPLETE", "      List of files Deleted",
                "          Location = " + dir / "userdir\\", "          u1.txt", "          u2.txt",
                "          Location = " + dir / "files\\userfile.txt", "          " + dir / "files\\userfile.txt",
                "          Location = " + program + "\\"};
    }

    // Replaces the fixture's check: sentinels are compared by bytes only, and survivors are
    // checked for existence only.
    void expect_sentinels_intact()
    {
        for (const auto& [path, content] : sentinels)
            EXPECT_EQ(testsupport::read_bytes(path), content) << path;
        for (const auto& path : survivors)
            EXPECT_TRUE(exists(path)) << path;
    }
};

} // namespace

TEST_F(FullClean, CleansEverySelectedAreaAndNothingElse)
{
    build_world();
    start();
    form().Show();
    form().Picture2_Click();

    // 14 files. Bytes: gamer 100 + 200 + 50 + 60 = 410, internet 300 + 40 + 20 = 360, temp 30 + 40
    // + 25 = 95, log 15, user 11 + 12 + 13 = 36, totalling 916.
    const std::string totals = "Total Files Removed = 14    Releasing 916.00   Bytes of disk space";
    EXPECT_EQ(comparable(report()), expected_report(totals));
    expect_sentinels_intact();
    // Sub-folders emptied by the clean are removed, the hidden Low included.
    for (const char* gone : {"AppData\\Local\\NVIDIA\\DXCache\\sub", "AppData\\Local\\Microsoft\\Windows\\INetCache\\IE",
                             "AppData\\Local\\Microsoft\\Windows\\INetCache\\Low", "AppData\\Local\\Temp\\nested"})
        EXPECT_FALSE(exists(p(gone))) << gone;
    EXPECT_FALSE(exists(dir / "userdir\\sub"));
    EXPECT_TRUE(exists(dir / "userdir"));   // a location itself stays
    // The link itself stays, as does the hidden hidsub that [TEMP] does not walk.
    EXPECT_TRUE(exists(p("AppData\\Local\\Microsoft\\Windows\\INetCache\\linked")));
    EXPECT_TRUE(exists(p("AppData\\Local\\Temp\\hidsub")));
    EXPECT_NE(std::find(app->Form4.List3.items().begin(), app->Form4.List3.items().end(),
                        p("AppData\\Local\\Temp\\locked.tmp")),
              app->Form4.List3.items().end());

    // The record of the clean, in the ANSI code page, and the captions that show it.
    const auto record = pellmaris::make_last_clean(fakes.clock->time, 14, 916);
    // date.lst holds the date, the time, the file count and the scaled size, each on a CRLF line.
    EXPECT_EQ(testsupport::read_bytes(in_program("date.lst")),
              rt::utf8_to_ansi(record.date + "\r\n" + record.time + "\r\n14\r\n916.00   Bytes\r\n"));
    EXPECT_EQ(form().Label7.Caption(), "Last Full Clean Done On " + record.date + " at " + record.time);
    EXPECT_EQ(form().Label8.Caption(), "Last Full Clean Results 14 Files Removed");
    EXPECT_EQ(form().Label10.Caption(), "Space Freed Last Clean 916.00   Bytes");

    // After a clean, the results window shows, the main window hides, and its height becomes 6075
    // with List2 empty.
    EXPECT_TRUE(app->Form2.Visible());
    EXPECT_FALSE(form().Visible());
    EXPECT_EQ(form().Height(), 6075);
    EXPECT_EQ(app->Form2.List2.ListCount(), 0);
    // One history call and three clear-tracks commands, in this order, each started hidden.
    EXPECT_EQ(fakes.url_history->calls, 1);
    ASSERT_EQ(fakes.processes->started.size(), 3u);
    EXPECT_EQ(fakes.processes->started[0].command, "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 16");
    EXPECT_EQ(fakes.processes->started[1].command, "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 32");
    EXPECT_EQ(fakes.processes->started[2].command, "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 4351");
    for (const auto& s : fakes.processes->started)
        EXPECT_EQ(s.style, rt::vbHide);
    EXPECT_TRUE(fakes.dialogs->prompts.empty());
    EXPECT_FALSE(exists(in_program("PMerror.log")));
}

TEST_F(FullClean, WithoutForceOptionsHiddenAndReadOnlyJunkStays)
{
    build_world();
    set_areas(all_areas(0, 0));
    // Without force options, ro.bin (50) and hid.bin (60) stay: 14 - 2 = 12 files and 916 - 110 =
    // 806 bytes.
    survivors.push_back(p("AppData\\Local\\NVIDIA\\DXCache\\ro.bin"));
    survivors.push_back(p("AppData\\Local\\NVIDIA\\DXCache\\hid.bin"));
    start();
    form().Picture2_Click();
    expect_sentinels_intact();
    EXPECT_EQ(report()[1], "Total Files Removed = 12    Releasing 806.00   Bytes of disk space");
    EXPECT_FALSE(exists(p("AppData\\Local\\NVIDIA\\DXCache\\g1.bin")));
}

TEST_F(FullClean, NotSelectedAreasWriteTheirLinesAndCleanNothing)
{
    build_world();
    // With these values every section reports as not selected, so no junk goes, the history call
    // is skipped and no command starts.
    set_areas(area_file("0101111110110", "1100"));
    survivors.push_back(p("AppData\\Local\\NVIDIA\\DXCache\\g1.bin"));
    survivors.push_back(p("AppData\\Local\\Microsoft\\Windows\\INetCache\\IE\\i1.dat"));
    survivors.push_back(p("AppData\\Local\\Temp\\t1.tmp"));
    survivors.push_back(dir / "userdir\\u1.txt");
    start();
    form().Picture2_Click();
    expect_sentinels_intact();
    const std::vector<std::string> expected = {
        "FULL CLEAN UP COMPLETE", "Total Files Removed = 0    Releasing .00   Bytes of disk space", "",
        "GAMER CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO GAMER FILES DELETED",
        "INTERNET CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO TEMPORARY INTERNET FILES DELETED",
        "      NO COOKIES DELETED", "      NO BROWSER HISTORY FILES DELETED", "      NO FORM DATA DELETED",
        "      NO PASSWORDS DELETED", "      NO ADD-ONS INFORMATION DELETED",
        "TEMPORARY FILES CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO TEMPORARY FILES DELETED",
        "USER LOCATIONS CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO USER LOCATIONS FILES DELETED"};
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(fakes.url_history->calls, 0);
    EXPECT_TRUE(fakes.processes->started.empty());
}

TEST_F(FullClean, SubAreasNotSelectedAndEmptyLocations)
{
    // GAMER header without its item, INTERNET without files and add-ons, TEMP without logs;
    // twelve values: no user-locations line at all. The locations exist but hold nothing.
    set_areas(area_file("101011111110", "0000"));
    testsupport::make_dirs(p("AppData\\Local\\Microsoft\\Windows\\INetCookies"));
    testsupport::make_dirs(p("AppData\\Local\\Temp"));
    start();
    // A failing history call still counts, but the BROWSER HISTORY DELETED line is left out of the
    // report.
    fakes.url_history->result = false;
    form().Picture2_Click();
    const std::vector<std::string> expected = {
        "FULL CLEAN UP COMPLETE", "Total Files Removed = 0    Releasing .00   Bytes of disk space", "",
        "INTERNET CLEANING COMPLETE",
        "  TEMPORARY INTERNET CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO TEMPORARY INTERNET FILES DELETED",
        "  COOKIES CLEANING COMPLETE", "      List of files Deleted", "         no files found to delete",
        "  FORM DATA DELETED", "  PASSWORDS CLEANING COMPLETE",
        "TEMPORARY CLEANING COMPLETE",
        "  TEMPORARY FILES CLEANING COMPLETE", "      List of files Deleted", "         no files found to delete",
        "  LOG FILES CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO LOG FILES DELETED"};
    // Locations that exist but are empty get the placeholder. With add-ons off, two commands start
    // instead of three.
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(fakes.url_history->calls, 1);
    EXPECT_EQ(fakes.processes->started.size(), 2u);
}

TEST_F(FullClean, ClearTracksCommandThatCannotStartIsPassedOver)
{
    set_areas(area_file("0011111110000", "0000"));
    start();
    // Every process start fails. The clean carries on without a prompt, writes the add-ons line
    // and date.lst, and shows the report.
    fakes.processes->fail = true;
    form().Picture2_Click();
    EXPECT_TRUE(fakes.dialogs->prompts.empty());
    EXPECT_EQ(report()[0], "FULL CLEAN UP COMPLETE");
    EXPECT_EQ(report_count("  ADD-ONS CLEANING COMPLETE"), 1);
    EXPECT_TRUE(exists(in_program("date.lst")));
    EXPECT_TRUE(app->Form2.Visible());
}

TEST_F(FullClean, MissingAreaFileShowsTheMessageAndChangesNothing)
{
    build_world();
    testsupport::remove_tree(in_program("pmdb.lst"));
    survivors.push_back(p("AppData\\Local\\Temp\\t1.tmp"));
    start();
    // A line from before the click, which must remain because the clean never begins.
    app->Form2.List1.AddItem("earlier report");
    form().Show();
    form().Picture2_Click();
    ASSERT_EQ(fakes.dialogs->prompts.size(), 1u);
    EXPECT_EQ(fakes.dialogs->prompts[0].text,
              "The file containing area's to be cleaned is missing\nPlease select [ADVANCED] button");
    EXPECT_EQ(fakes.dialogs->prompts[0].style, rt::vbInformation);
    EXPECT_EQ(fakes.dialogs->prompts[0].title, "Pellmaris");
    EXPECT_EQ(report(), std::vector<std::string>{"earlier report"});
    EXPECT_FALSE(exists(in_program("date.lst")));
    // The height stays at 6975; the 6075 of a finished clean is not applied.
    EXPECT_EQ(form().Height(), 6975);
    EXPECT_TRUE(form().Visible());
    EXPECT_FALSE(app->Form2.Visible());
    expect_sentinels_intact();
}

TEST_F(FullClean, EmptyProfileAndHomeDriveCleanNothing)
{
    // Relative to the current folder the entries would name these files.
    const std::string current = dir / "current";
    sentinel(current + "\\AppData\\Local\\Temp\\keep.tmp");
    sentinel(current + "\\Windows\\Temp\\keep.tmp");
    sentinel(current + "\\Windows\\setupact.log");
    sentinel(in_program("AppData\\Local\\Temp\\keep.tmp"));
    // With an empty HOMEDRIVE, USERPROFILE and system drive, any joined location would be
    // relative, so the current folder is moved to the folder of sentinels that such paths would
    // reach.
    set_environment("", "");
    system_drive = "";
    set_areas(all_areas(1, 1));
    ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));
    start();
    EXPECT_EQ(form().user_profile, "");
    EXPECT_EQ(form().home_drive, "");
    form().Picture2_Click();
    // Restored before the checks, so the remaining paths resolve as they did before.
    SetCurrentDirectoryA(dir.path().c_str());
    expect_sentinels_intact();
    EXPECT_EQ(report()[1], "Total Files Removed = 0    Releasing .00   Bytes of disk space");
}

TEST_F(FullClean, HiddenResultsShowNoWindow)
{
    set_areas(area_file("0000000000000", "0000"));
    set_setting(11, "1");
    start();
    form().Show();
    form().Picture2_Click();
    EXPECT_FALSE(app->Form2.Visible());
    EXPECT_TRUE(form().Visible());
    EXPECT_EQ(form().Height(), 6075);
    EXPECT_EQ(report()[0], "FULL CLEAN UP COMPLETE");
    EXPECT_TRUE(exists(in_program("date.lst")));
}

TEST_F(FullClean, ARecordThatCannotBeWrittenIsSaidAndTheCaptionsStay)
{
    set_areas(area_file("0000000000000", "0000"));
    testsupport::make_dirs(in_program("date.lst"));   // a folder in its place
    start();
    form().Show();
    const std::string shown = form().Label7.Caption();
    form().Picture2_Click();
    ASSERT_EQ(fakes.dialogs->prompts.size(), 1u);
    // Only the message's opening is compared.
    EXPECT_EQ(fakes.dialogs->prompts[0].text.rfind("The result of this clean could not be recorded in date.lst:\n", 0),
              0u)
        << fakes.dialogs->prompts[0].text;
    // The captions keep what they showed before the click.
    EXPECT_EQ(form().Label7.Caption(), shown);
    EXPECT_TRUE(app->Form2.Visible());   // the report still comes
}

TEST_F(FullClean, ScheduledRunShowsTheResultWindowThatClosesItself)
{
    set_areas(area_file("0000000000000", "0000"));
    junk(in_program("date.lst"));
    start();
    form().Show();
    const long height = form().Height();
    // Set only around the click, so the rest of the test runs as a normal clean.
    form().scheduled_run = 1;
    form().Picture2_Click();
    form().scheduled_run = 0;
    // A scheduled clean keeps the main window's height and visibility and shows Form9 instead of
    // the report.
    EXPECT_EQ(form().Height(), height);
    EXPECT_TRUE(form().Visible());
    EXPECT_FALSE(app->Form2.Visible());
    ASSERT_TRUE(app->Form9.is_loaded());
    EXPECT_TRUE(app->Form9.Visible());
    EXPECT_EQ(app->Form9.Label1.Caption(), "0 Files Removed");
    EXPECT_EQ(app->Form9.Label2.Caption(), ".00   Bytes Space Freed");
    // Form9 must unload itself: events are pumped every 20 ms for up to 12 seconds.
    const DWORD end = GetTickCount() + 12000;
    while (app->Form9.is_loaded() && GetTickCount() < end) {
        app->sys.DoEvents();
        Sleep(20);
    }
    EXPECT_FALSE(app->Form9.is_loaded());
}

TEST_F(FullClean, ShutdownOfferAnsweredNo)
{
    set_areas(area_file("0000000000000", "0000"));
    set_setting(1, "1");
    start();
    fakes.dialogs->answers = {rt::vbNo};
    bool timer_on_while_asked = false;
    // Samples Timer4 while the prompt is open, since afterwards it is already stopped.
    fakes.dialogs->while_open = [&] { timer_on_while_asked = form().Timer4.Enabled(); };
    form().Picture2_Click();
    ASSERT_EQ(fakes.dialogs->prompts.size(), 1u);
    EXPECT_EQ(fakes.dialogs->prompts[0].text, "Are You Sure You Want To Shutdown Windows? Auto Shutdown In 1minute");
    EXPECT_EQ(fakes.dialogs->prompts[0].style, rt::vbYesNo);
    EXPECT_EQ(fakes.dialogs->prompts[0].title, "Pellmaris");
    // Timer4 runs during the question and stops on No; no shutdown command starts, and the program
    // does not end.
    EXPECT_TRUE(timer_on_while_asked);
    EXPECT_FALSE(form().Timer4.Enabled());
    EXPECT_TRUE(fakes.processes->started.empty());
    EXPECT_EQ(fakes.program_end->calls, 0);
}

TEST_F(FullClean, ShutdownOfferAnsweredYes)
{
    set_areas(area_file("0000000000000", "0000"));
    set_setting(1, "1");
    start();
    fakes.dialogs->answers = {rt::vbYes};
    form().Picture2_Click();
    ASSERT_EQ(fakes.processes->started.size(), 1u);
    // Yes starts a forced, immediate shutdown, minimized with focus, and ends the program once.
    EXPECT_EQ(fakes.processes->started[0].command, "shutdown -f -s -t 00");
    EXPECT_EQ(fakes.processes->started[0].style, rt::vbMinimizedFocus);
    EXPECT_EQ(fakes.program_end->calls, 1);
}

TEST_F(FullClean, SecondCleanReplacesTheFirstReport)
{
    set_areas(area_file("0000000000000", "0000"));
    set_setting(11, "1");
    junk(p("AppData\\Local\\Temp\\a.tmp"), 5);
    start();
    form().Picture2_Click();
    // The second area file's values clean Temp, as the totals show for a.tmp.
    set_areas(area_file("0000000001100", "0000"));
    form().Picture2_Click();
    // Only the second clean's lines remain: 1 file of 5 bytes, under a single FULL CLEAN header.
    EXPECT_EQ(report()[1], "Total Files Removed = 1    Releasing 5.00   Bytes of disk space");
    EXPECT_EQ(report_count("FULL CLEAN UP COMPLETE"), 1);
}

TEST_F(FullClean, UserLocationsTakePlainFilesOnlyAndWalkEveryFolderEntry)
{
    // Both force options on: still only the plain files of a user folder are listed.
    set_areas(all_areas(1, 1));
    const std::string folder = dir / "userdir\\", absent = dir / "absent\\";
    junk(folder + "a.txt", 5);
    junk(folder + "b.txt", 6);
    set_attributes(junk(folder + "hid.txt"), FILE_ATTRIBUTE_HIDDEN);
    set_attributes(junk(folder + "ro.txt"), FILE_ATTRIBUTE_READONLY);
    const std::string link = dir / "linked\\";
    sentinel(dir / "outside\\keep.txt");
    make_host_link(dir / "linked", dir / "outside");
    // A folder link, a lower-case d entry, an F entry for a missing file, and a D entry for an
    // absent folder, in that order.
    put(in_program("PMuser.lst"),
        "D " + link + "\r\nd " + folder + "\r\nF " + dir / "files\\missing.txt" + "\r\nD " + absent + "\r\n");
    start();
    // Cleared so that report() holds only this call's lines.
    app->Form2.List1.Clear();
    // Zeroed before the call, both fields read 1 afterwards, so clean_userfiles sets them itself;
    // the hidden and read-only files stay regardless.
    form().force_read_only = 0;
    form().force_hidden = 0;
    form().clean_userfiles();
    // Folder entries end with a blank line and F entries do not. The lower-case d folder is walked
    // like D and lists only a.txt and b.txt.
    EXPECT_EQ(comparable(report()), (std::vector<std::string>{
                                        "  USER LOCATIONS CLEANING COMPLETE", "      List of files Deleted",
                                        "          Location = " + link, "", "          Location = " + folder, "          a.txt", "          b.txt", "",
                                        "          Location = " + dir / "files\\missing.txt",
                                        "          Location = " + absent, ""}));
    EXPECT_TRUE(exists(folder + "hid.txt"));
    EXPECT_TRUE(exists(folder + "ro.txt"));
    expect_sentinels_intact();   // nothing behind a linked folder entry is touched
    EXPECT_EQ(form().force_read_only, 1);
    EXPECT_EQ(form().force_hidden, 1);
    // The link is refused (its path shown as an exception); the missing file fails to delete.
    EXPECT_EQ(app->Form4.List3.items(), (std::vector<std::string>{link, dir / "files\\missing.txt"}));
    // The last folder entry was walked although it does not exist: the folder alone, no files.
    EXPECT_EQ(app->Form4.List4.items(), std::vector<std::string>{absent});
    // walk_root and the progress maximum belong to the last folder walked: the absent one, with no
    // files, gives 0 + 1.
    EXPECT_EQ(form().walk_root, absent);
    EXPECT_EQ(form().ProgressBar1.Max(), 1);
}

TEST_F(FullClean, UserFolderProgressCountsItsPlainFilesPlusOne)
{
    set_areas(all_areas(0, 0));
    const std::string folder = dir / "userdir\\";
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        junk(folder + name);
    set_attributes(junk(folder + "hid.txt"), FILE_ATTRIBUTE_HIDDEN);
    put(in_program("PMuser.lst"), "D " + folder + "\r\n");
    start();
    form().clean_userfiles();
    // Three plain files plus one gives a maximum of 4. The hidden file is neither counted nor
    // deleted, so files_deleted is 3.
    EXPECT_EQ(form().ProgressBar1.Max(), 4);
    EXPECT_EQ(form().ProgressBar1.Value(), 2);
    EXPECT_EQ(form().files_deleted, 3);
}

TEST_F(FullClean, AUserSubFolderThatCannotBeOpenedLeavesTheRestOfItsEntryCleaned)
{
    set_areas(all_areas(0, 0));
    const std::string folder = dir / "userdir\\";
    junk(folder + "locked\\stays.txt");
    const std::string deeper = junk(folder + "other\\deep\\gone.txt");   // walked after "locked"
    const std::string next = junk(dir / "next\\gone.txt");
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder, and share mode 0 keeps the clean
    // from opening it.
    locked = CreateFileW(rt::wide_path(folder + "locked").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);   // not shared: the clean cannot open it
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    put(in_program("PMuser.lst"), "D " + folder + "\r\nD " + dir / "next\\" + "\r\n");
    start();
    app->Form2.List1.Clear();
    form().clean_userfiles();
    // "other" is walked after "locked" and still emptied, and the next entry is cleaned too, so
    // one unopenable sub-folder stops neither.
    EXPECT_FALSE(exists(deeper));
    EXPECT_FALSE(exists(folder + "other\\deep"));
    EXPECT_FALSE(exists(next));
    EXPECT_TRUE(exists(folder + "locked\\stays.txt"));
    // The locked folder's file is neither listed nor deleted; each entry lists its own gone.txt,
    // followed by a blank.
    EXPECT_EQ(comparable(report()), (std::vector<std::string>{"  USER LOCATIONS CLEANING COMPLETE", "      List of files Deleted",
                                                              "          Location = " + folder, "          gone.txt", "",
                                                              "          Location = " + dir / "next\\", "          gone.txt", ""}));
}
