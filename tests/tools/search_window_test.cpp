// The search window on fakes: its lists, the custom extensions, the start, the wait, abort and close.
#include "search_fixture.h"
#include <algorithm>
#include <cstdlib>
#include "runtime/filesys.h"
#include "runtime/services.h"
#include "runtime/unicode.h"
#include "support/host_link.h"
#include "tools/search_files.h"

using namespace pellmaris;
using testsupport::read_bytes;
using testsupport::write_bytes;

namespace {

constexpr const char* kCaption = "Pellmaris file cleanup";
constexpr const char* kAbortQuestion = "ABORT SEARCH AND RETURN TO SELECTION SCREEN";
// Control names in the order enabled_controls() reports them, leaving out Command8. After Yes on
// the close box during a search, this exact list is expected, so Command8 stays disabled on that
// path.
const std::vector<std::string> kAllButAbort = {
    "Label1", "Label2", "Label3", "Label4", "List1", "List2", "Command1", "Command2", "Command4",
    "Command3", "Command5", "Command6", "Command7", "Label5", "Label6", "ProgressLabelBack",
    "ProgressLabelBottom", "ProgressLabelTop"};

// The full enabled list on the selection screen: the same order with Command8 appended last.
std::vector<std::string> every_control()
{
    std::vector<std::string> all = kAllButAbort;
    all.push_back("Command8");
    return all;
}

class SearchWindow : public searchtest::SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // Showing here means each test body starts on the selection screen, with search_state 1
        // and the lists already filled.
        form().Show();
    }

    // START SEARCH with these extensions and drives picked by clicks on their rows.
    void start_search(const std::vector<std::string>& extensions, const std::vector<std::string>& drives)
    {
        // Empty vectors click nothing, so picks left from an earlier search carry over. The abort
        // and close tests rely on this when they call start_search({}, {}).
        click_rows(form().List1, extensions);
        click_rows(form().List2, drives);
        // ASSERT inside a void helper returns only from the helper, so a failed START SEARCH click
        // stops here but lets the calling test body go on.
        ASSERT_TRUE(click(form().Command7));
    }

    // Appends to the listing, as the batch does.
    void append_listing(const std::string& text)
    {
        // Reads the whole listing and writes it back with the text after it. Right after a start
        // the listing is "", so the text becomes its whole content.
        write_bytes(file(kSearchResultsFile), read_bytes(file(kSearchResultsFile)) + text);
    }

    void finish_listing(const std::string& last_line = "FINISHED ")
    {
        // Two folder lines, then the end marker line, each ended by CR LF. The default marker
        // keeps the trailing space that echo FINISHED >> writes.
        append_listing("S:\\a\r\nS:\\a\\b\r\n" + last_line + "\r\n");
    }
};

TEST_F(SearchWindow, LoadsRowZeroTheSavedExtensionsAndTheDrivesThatCanBeSelected)
{
    EXPECT_EQ(form().Caption(), kCaption);
    EXPECT_EQ(rows(form().List1), std::vector<std::string>{"Zero Length Files"});
    // search_state 1 is the selection screen; remove_mode 0 means removal is not armed.
    EXPECT_EQ(form().search_state, 1);
    EXPECT_EQ(form().remove_mode, 0);
    EXPECT_EQ(enabled_controls(), every_control());

    // The test prefix's drives in letter order, but for N:, whose folder is gone. Probing them
    // leaves the current folder, and with it the current drive, where it was.
    form().Unload();
    ASSERT_TRUE(testsupport::make_drive_n_not_ready()) << "the test prefix has no drive N:, or its folder stays";
    rt::CurrentFolderKept kept;
    ASSERT_TRUE(rt::set_current_folder("R:\\"));
    EXPECT_EQ(rows(form().List2), (std::vector<std::string>{"C:\\", "D:\\", "E:\\", "K:\\", "P:\\", "R:\\",
                                                            "S:\\", "V:\\", "W:\\", "X:\\"}));
    EXPECT_EQ(rt::current_folder(), "R:\\");

    form().Unload();
    // Rows come back exactly as written, one per CR LF line: untrimmed and with duplicates kept.
    write_bytes(file(kSearchExtensionsFile), ".tmp\r\n  .LOG \r\n.tmp\r\n");
    EXPECT_EQ(rows(form().List1), (std::vector<std::string>{"Zero Length Files", ".tmp", "  .LOG ", ".tmp"}));
}

// The background's teal footer line, looked for where the window draws it (the buttons, child
// windows, are not part of that drawing), runs below the four lower buttons.
TEST_F(SearchWindow, TheFooterLineRunsBelowTheButtons)
{
    const HWND window = form().hWnd();
    RECT client{};
    GetClientRect(window, &client);
    // The client area is rendered into a memory bitmap with PrintWindow, so only the window's own
    // drawing is sampled.
    HDC screen = GetDC(window);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(mem, bitmap);
    PrintWindow(window, mem, PW_CLIENTONLY);
    // A pixel counts as teal when each channel is within 40 of 1F, A2, A6.
    auto teal = [](COLORREF c) {
        return std::abs(GetRValue(c) - 0x1F) < 40 && std::abs(GetGValue(c) - 0xA2) < 40 &&
               std::abs(GetBValue(c) - 0xA6) < 40;
    };
    // The lowest bottom edge, in pixels, of the five lower buttons.
    LONG buttons_bottom = 0;
    for (rt::CommandButton* b : {&form().Command1, &form().Command2, &form().Command3, &form().Command4,
                                 &form().Command7})
        buttons_bottom = std::max(buttons_bottom, b->pixel_rect().bottom);
    // Under START SEARCH and under the extension buttons, below the header band.
    for (const LONG x : {form().Command7.pixel_rect().left + 40, form().Command2.pixel_rect().left + 40}) {
        LONG line = -1;
        // Scans down from half the client height for the first teal pixel. If none is found, line
        // stays -1, which is below any buttons_bottom and fails the check.
        for (LONG y = client.bottom / 2; y < client.bottom && line < 0; ++y)
            if (teal(GetPixel(mem, x, y)))
                line = y;
        EXPECT_GE(line, buttons_bottom) << "x " << x;
    }
    // The old bitmap is selected back before the bitmap is deleted, since GDI objects must not be
    // deleted while selected.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(window, screen);
}

TEST_F(SearchWindow, SelectAndDeselectAllWorkOnTheirOwnListAndLeaveRowZeroCurrent)
{
    write_bytes(file(kSearchExtensionsFile), ".tmp\r\n.bak\r\n");
    form().Unload();
    form().Show();
    // Lets the list windows show their rows before a row is clicked.
    app->sys.DoEvents();   // the lists' windows show their rows
    // Row 2 is made current, so the check below shows that Select all moves the current row back
    // to 0.
    click_row(form().List1, 2);
    ASSERT_TRUE(click(form().Command1));
    EXPECT_EQ(selected(form().List1), (std::vector<long>{0, 1, 2}));
    EXPECT_TRUE(selected(form().List2).empty());
    EXPECT_EQ(form().List1.ListIndex(), 0);

    // Command4 selects all of List2. Then Command2 clears only List1, and Command3 clears only
    // List2 and makes its row 0 current.
    ASSERT_TRUE(click(form().Command4));
    EXPECT_EQ(selected(form().List2).size(), static_cast<size_t>(form().List2.ListCount()));
    ASSERT_TRUE(click(form().Command2));
    EXPECT_TRUE(selected(form().List1).empty());
    EXPECT_EQ(selected(form().List2).size(), static_cast<size_t>(form().List2.ListCount()));
    ASSERT_TRUE(click(form().Command3));
    EXPECT_TRUE(selected(form().List2).empty());
    EXPECT_EQ(form().List2.ListIndex(), 0);
}

TEST_F(SearchWindow, AddedExtensionsAreSavedOnlyOnYesAndComeBackNextTime)
{
    // The window is moved so the input box position can be checked against Left and Top.
    form().Move(1500, 900);
    // One input answer per click of Command5. nullopt stands for Cancel. Only the three non-blank
    // answers are asked about saving: Yes for " .Old File ", No for the first .tmp, Yes for the
    // second.
    fakes.dialogs->input_answers = {std::string(" .Old File "), std::string(".tmp"), std::string(""), std::nullopt,
                                    std::string(".tmp")};
    fakes.dialogs->answers = {rt::vbYes, rt::vbNo, rt::vbYes};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(click(form().Command5));

    // Blank and Cancel changed nothing; the rest were added exactly as typed, twice included.
    EXPECT_EQ(rows(form().List1), (std::vector<std::string>{"Zero Length Files", " .Old File ", ".tmp", ".tmp"}));
    // All five clicks open the input box, including the blank and the cancelled ones.
    ASSERT_EQ(fakes.dialogs->input_prompts.size(), 5u);
    EXPECT_EQ(fakes.dialogs->input_prompts[0].text, "ENTER CUSTOM EXTENTION");
    EXPECT_EQ(fakes.dialogs->input_prompts[0].title, kCaption);
    // The fake records the input box place in the window's own units, which match Left and Top.
    EXPECT_EQ(fakes.dialogs->input_places[0].x, form().Left());
    EXPECT_EQ(fakes.dialogs->input_places[0].y, form().Top());
    ASSERT_EQ(fakes.dialogs->prompts.size(), 3u);
    // The extension sits between "[ " and " ]" with its own spaces kept, so two spaces show on
    // each side.
    EXPECT_EQ(fakes.dialogs->prompts[0].text, "DO YOU WANT TO SAVE THIS EXTENTION [  .Old File  ] FOR USE NEXT TIME");
    // 36 is vbYesNo (4) plus vbQuestion (32).
    EXPECT_EQ(fakes.dialogs->prompts[0].style, 36);
    EXPECT_EQ(fakes.dialogs->prompts[0].title, kCaption);
    // The refused .tmp is missing from the file, so after reloading only one .tmp comes back.
    EXPECT_EQ(read_bytes(file(kSearchExtensionsFile)), " .Old File \r\n.tmp\r\n");

    form().Unload();
    EXPECT_EQ(rows(form().List1), (std::vector<std::string>{"Zero Length Files", " .Old File ", ".tmp"}));
}

// Screen pixel position of the real input box's top-left corner, written by the timer callback. It
// stays -1, -1 until the box is found.
POINT g_input_box_place{-1, -1};

// Thread timer callback. Until the box with this class and caption exists, it returns and tries
// again on the next tick.
void CALLBACK cancel_input_box(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = FindWindowA("PellmarisInputBox", kCaption);
    if (!box)
        return;
    // Killed first so the callback does not run again once the box is handled.
    KillTimer(nullptr, id);
    RECT r{};
    GetWindowRect(box, &r);
    g_input_box_place = {r.left, r.top};
    // Posted rather than sent, so the box's own modal loop handles the Cancel and click() can
    // return.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

TEST_F(SearchWindow, TheRealInputBoxOpensAtTheWindowsTopLeftCorner)
{
    // Real dialogs replace the fake ones, and the fake pointer is cleared so nothing is recorded
    // through it.
    app->sys.dialogs = rt::make_real_dialogs();
    fakes.dialogs = nullptr;
    form().Move(1500, 1200);
    // A 50 ms timer with no window; it fires while the modal input box pumps messages.
    SetTimer(nullptr, 0, 50, cancel_input_box);
    ASSERT_TRUE(click(form().Command5));
    // Left and Top are in twips, and the real box opens at their pixel equivalent.
    EXPECT_EQ(g_input_box_place.x, rt::twips_to_pixels_x(form().Left()));
    EXPECT_EQ(g_input_box_place.y, rt::twips_to_pixels_y(form().Top()));
    EXPECT_EQ(form().List1.ListCount(), 1);   // Cancel adds nothing
}

TEST_F(SearchWindow, RemoveTakesTwoClicksKeepsRowZeroAndRewritesTheList)
{
    write_bytes(file(kSearchExtensionsFile), ".a\r\n.b\r\n.c\r\n");
    form().Unload();
    // Rows are picked before the first click to show that this click clears them.
    click_rows(form().List1, {".a", ".c"});

    // Cancel answers the instruction, so remove mode is not entered.
    fakes.dialogs->answers = {rt::vbCancel};
    ASSERT_TRUE(click(form().Command6));
    EXPECT_TRUE(selected(form().List1).empty());   // the first click clears the selection
    ASSERT_EQ(fakes.dialogs->prompts.size(), 1u);
    EXPECT_EQ(fakes.dialogs->prompts[0].text,
              "SELECT WHICH EXTENTIONS YOU WANT TO REMOVE PERMANANTLY AND RE-CLICK THIS BUTTON");
    // 17 is vbOKCancel (1) plus vbCritical (16).
    EXPECT_EQ(fakes.dialogs->prompts[0].style, 17);
    EXPECT_EQ(fakes.dialogs->prompts[0].title, kCaption);
    EXPECT_EQ(form().remove_mode, 0);
    EXPECT_EQ(enabled_controls(), every_control());

    // This time the instruction is accepted, so only List1 and Command6 stay usable.
    ASSERT_TRUE(click(form().Command6));   // OK
    EXPECT_EQ(form().remove_mode, 1);
    EXPECT_EQ(enabled_controls(), (std::vector<std::string>{"List1", "Command6"}));
    // click() reports false for a disabled button.
    EXPECT_FALSE(click(form().Command7));

    // Row zero is picked as well but is never removed. Only custom rows are taken out and written.
    click_rows(form().List1, {"Zero Length Files", ".a", ".c"});
    ASSERT_TRUE(click(form().Command6));
    EXPECT_EQ(rows(form().List1), (std::vector<std::string>{"Zero Length Files", ".b"}));
    // The file holds only the custom rows; row zero is never written to it.
    EXPECT_EQ(read_bytes(file(kSearchExtensionsFile)), ".b\r\n");
    EXPECT_EQ(form().remove_mode, 0);
    EXPECT_EQ(enabled_controls(), every_control());

    // With only row 0 picked nothing goes, and the file is written as it stands.
    ASSERT_TRUE(click(form().Command6));
    click_row(form().List1, 0);
    ASSERT_TRUE(click(form().Command6));
    // Three prompts: Cancel, OK, and this sequence's instruction. The clicks that do the removing
    // show no prompt.
    EXPECT_EQ(fakes.dialogs->prompts.size(), 3u);   // the instruction again, each sequence
    EXPECT_EQ(rows(form().List1), (std::vector<std::string>{"Zero Length Files", ".b"}));
    EXPECT_EQ(read_bytes(file(kSearchExtensionsFile)), ".b\r\n");
}

TEST_F(SearchWindow, AnExtensionListThatCannotBeWrittenIsSaidAndTheWindowGoesOn)
{
    write_bytes(file(kSearchExtensionsFile), ".a\r\n");
    form().Unload();
    form().Show();
    const std::string blocked = file(kSearchExtensionsFile) + ".moved";
    // The real list is moved aside and a folder takes its name, so writing it fails while the old
    // content stays in .moved.
    ASSERT_TRUE(MoveFileA(file(kSearchExtensionsFile).c_str(), blocked.c_str()));
    rt::make_dir(file(kSearchExtensionsFile));   // a folder where the list should go
    fakes.dialogs->input_answers = {std::string(".new")};
    fakes.dialogs->answers = {rt::vbYes};
    ASSERT_TRUE(click(form().Command5));
    ASSERT_EQ(fakes.dialogs->prompts.size(), 2u);
    // rfind with position 0 is a starts-with test; the error number after "Error " is left open.
    EXPECT_EQ(fakes.dialogs->prompts[1].text.rfind(
                  "THE EXTENTION [ .new ] COULD NOT BE SAVED FOR USE NEXT TIME\r\nError ", 0),
              0u)
        << fakes.dialogs->prompts[1].text;
    // 16 is vbCritical with only an OK button.
    EXPECT_EQ(fakes.dialogs->prompts[1].style, 16);
    EXPECT_EQ(fakes.dialogs->prompts[1].title, kCaption);
    // The failed save still adds .new to the list.
    EXPECT_EQ(rows(form().List1), (std::vector<std::string>{"Zero Length Files", ".a", ".new"}));

    ASSERT_TRUE(click(form().Command6));
    click_row(form().List1, 1);
    // Removing row 1 (.a) tries to rewrite the list, which fails on the folder. The failure is the
    // fourth prompt, and remove mode still ends.
    ASSERT_TRUE(click(form().Command6));
    ASSERT_EQ(fakes.dialogs->prompts.size(), 4u);
    EXPECT_EQ(fakes.dialogs->prompts[3].text.rfind("THE EXTENTION LIST COULD NOT BE SAVED\r\nError ", 0), 0u);
    EXPECT_EQ(form().remove_mode, 0);
    EXPECT_EQ(enabled_controls(), every_control());
    rt::remove_dir(file(kSearchExtensionsFile));
    // The moved-aside file is unchanged, so nothing was written to it.
    EXPECT_EQ(read_bytes(blocked), ".a\r\n");
}

TEST_F(SearchWindow, StartWithNothingSelectedNamesWhatIsMissingAndStaysUsable)
{
    ASSERT_TRUE(click(form().Command7));
    click_row(form().List1, 0);
    // The second click has an extension picked, so only the drive message follows the first
    // click's extension message.
    ASSERT_TRUE(click(form().Command7));
    EXPECT_EQ(prompt_texts(), (std::vector<std::string>{"NO FILE EXTENTIONS HAVE BEEN SELECTED TO SEARCH FOR",
                                                        "NO DRIVE(S) HAVE BEEN SELECTED TO SEARCH"}));
    for (const auto& p : fakes.dialogs->prompts) {
        EXPECT_EQ(p.style, 16);
        EXPECT_EQ(p.title, kCaption);
    }
    EXPECT_EQ(form().search_state, 1);
    EXPECT_EQ(enabled_controls(), every_control());
    EXPECT_TRUE(fakes.processes->started.empty());
    // No batch file is written when either list has no pick.
    EXPECT_FALSE(rt::path_exists(file(kSearchBatchFile)));
}

TEST_F(SearchWindow, StartWritesTheBatchEmptiesTheListingRunsItHiddenAndSlidesUp)
{
    // An end marker left from an earlier search. Unless start empties the listing, the wait would
    // end at once.
    write_bytes(file(kSearchResultsFile), "FINISHED \r\n");   // an earlier search's end
    const std::vector<long> before = tops();
    // Height rounded down to a multiple of 5 by integer division, e.g. 6003 gives 6000. Every
    // control moves up by this much.
    const long move = 5 * (form().Height() / 5);
    start_search({"Zero Length Files"}, {"P:\\", "S:\\"});

    // The listing is named relative and quoted, without the folder.
    const std::string target = "\"PMsearch.txt\"";
    // One Dir line per picked drive, in pick order, then the echo line that writes the end marker.
    EXPECT_EQ(read_bytes(file(kSearchBatchFile)), "Dir P:\\*.* /ad/s/b >> " + target + "\r\n" +
                                                      "Dir S:\\*.* /ad/s/b >> " + target + "\r\n" +
                                                      "echo FINISHED >> " + target + "\r\n");
    EXPECT_EQ(read_bytes(file(kSearchResultsFile)), "");
    ASSERT_EQ(fakes.processes->held.size(), 1u);
    const std::string& command = fakes.processes->held[0]->command;
    EXPECT_EQ(command, rt::batch_start(folder, "PMsearch.bat").command_line);
    EXPECT_EQ(fakes.processes->started[0].folder, folder);
    EXPECT_EQ(fakes.processes->started[0].style, rt::vbHide);

    // Each drive is followed by two spaces, after a two-space gap.
    EXPECT_EQ(form().Label5.Caption(), "SEARCHING DRIVE(S)  P:\\  S:\\  ");
    EXPECT_EQ(form().Label6.Caption(), "SEARCHING FOR FILE(S) THAT ARE  Zero Length Files  ");
    EXPECT_EQ(form().search_state, 2);
    // During a search only the abort button is usable.
    EXPECT_EQ(enabled_controls(), std::vector<std::string>{"Command8"});
    const std::vector<long> after = tops();
    ASSERT_EQ(after.size(), before.size());
    // Every screen control moved up by exactly the same amount.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i] - move) << form().screen_controls()[i]->Name();
    EXPECT_GT(move, 5670);
}

TEST_F(SearchWindow, TheWaitEndsAtTheEndMarkerWhateverItsCaseAndBlanks)
{
    start_search({"Zero Length Files"}, {"S:\\"});
    pump_for(400);
    EXPECT_EQ(form().search_state, 2);
    // A name containing finished inside a path, or an unended "FINISH", does not end the wait.
    // Only a line that is the word alone does, in any case and with blanks around it.
    append_listing("S:\\finished\r\nS:\\b\\FINISHED\r\nFINISH");
    pump_for(300);
    EXPECT_EQ(form().search_state, 2);
    finish_listing("   finished   ");
    ASSERT_TRUE(wait_until_finished());
    // The fixture sets scanner_opened when the scanner window is opened.
    EXPECT_TRUE(scanner_opened);   // "Zero Length Files" was searched for
    EXPECT_EQ(form().search_finished, 1);
    EXPECT_TRUE(form().Label6.Visible());
    EXPECT_EQ(enabled_controls(), std::vector<std::string>{"Command8"});
    // Timer1 is off, so polling stops at the end.
    EXPECT_FALSE(form().Timer1.Enabled());
}

TEST_F(SearchWindow, OnlyASearchForZeroLengthFilesOpensTheScannerAtItsEnd)
{
    write_bytes(file(kSearchExtensionsFile), ".tmp\r\n");
    form().Unload();
    form().Show();
    start_search({".tmp"}, {"S:\\"});
    finish_listing();
    ASSERT_TRUE(wait_until_finished());
    EXPECT_FALSE(scanner_opened);
    // Yes on Command8 after the end returns to selection. The drive pick carries over, so none is
    // clicked for the second search.
    fakes.dialogs->answers = {rt::vbYes};
    ASSERT_TRUE(click(form().Command8));
    start_search({"Zero Length Files"}, {});
    finish_listing();
    ASSERT_TRUE(wait_until_finished());
    EXPECT_TRUE(scanner_opened);
}

TEST_F(SearchWindow, TheScannerItOpensScansTheDrivesChosenInTheSearchOnly)
{
    start_search({"Zero Length Files"}, {"D:\\", "S:\\"});
    finish_listing();
    // search_state becomes 3 once the scanner window is up.
    ASSERT_TRUE(pump_until([&] { return form().search_state == 3; }, 5000));
    ASSERT_TRUE(app->Form12.is_loaded());
    EXPECT_EQ(app->Form12.List3.items(), (std::vector<std::string>{"D:\\", "S:\\"}));
    // Unloaded before its timer's first tick, so no real scan runs.
    app->Form12.Unload();   // before its first tick
}

TEST_F(SearchWindow, EachPollWidensTheProgressStripUntilItFillsItsBackground)
{
    start_search({"Zero Length Files"}, {"S:\\"});
    rt::Label& fill = form().ProgressLabelBottom;
    EXPECT_EQ(fill.Width(), 0);
    // With no listing the poll has nothing to read: the strip stays at width 0 and progress_fill
    // stays "".
    rt::kill_file(file(kSearchResultsFile));
    pump_for(300);
    EXPECT_EQ(fill.Width(), 0);   // no listing to read: the strip stands still
    EXPECT_EQ(form().progress_fill, "");
    write_bytes(file(kSearchResultsFile), "S:\\a\r\n");
    // progress_fill grows as polls read the listing; a size of 3 means some polls have already
    // drawn the strip.
    ASSERT_TRUE(pump_until([&] { return form().progress_fill.size() >= 3; }, 5000));
    EXPECT_GT(fill.Width(), 0);
    EXPECT_EQ(form().ProgressLabelTop.Width(), fill.Width());
    EXPECT_EQ(fill.Height(), 315);
    EXPECT_EQ(form().ProgressLabelTop.Height(), 75);
    // 400 characters push the strip to at least the width of the background. After that the width
    // no longer changes.
    form().progress_fill = std::string(400, ' ');   // as after many polls
    pump_for(300);
    const long full = fill.Width();
    EXPECT_GE(full, form().ProgressLabelBack.Width());
    pump_for(300);
    EXPECT_EQ(fill.Width(), full);
}

TEST_F(SearchWindow, AbortAsksThenEndsTheBatchAndSlidesBackToTheSelection)
{
    const std::vector<long> before = tops();
    start_search({"Zero Length Files"}, {"S:\\"});
    // No, then Yes: the first click leaves the batch running and the search on.
    fakes.dialogs->answers = {rt::vbNo, rt::vbYes};
    ASSERT_TRUE(click(form().Command8));
    EXPECT_EQ(form().search_state, 2);
    EXPECT_TRUE(fakes.processes->held[0]->running);

    ASSERT_TRUE(click(form().Command8));
    EXPECT_EQ(prompt_texts(), (std::vector<std::string>{kAbortQuestion, kAbortQuestion}));
    EXPECT_EQ(fakes.dialogs->prompts[1].style, 36);
    EXPECT_EQ(fakes.dialogs->prompts[1].title, kCaption);
    EXPECT_FALSE(fakes.processes->held[0]->running);
    EXPECT_EQ(form().search_state, 1);
    EXPECT_EQ(form().abort_search, 1);
    EXPECT_EQ(tops(), before);
    EXPECT_EQ(enabled_controls(), every_control());
    EXPECT_FALSE(form().Label6.Visible());

    // The aborted search's listing ends no wait any more.
    finish_listing();
    // After an abort, a listing end no longer finishes anything; the state stays 1.
    pump_for(300);
    EXPECT_EQ(form().search_state, 1);

    // A new search keeps Label6 hidden until its end, and ends at that end.
    start_search({}, {});
    EXPECT_EQ(form().search_state, 2);
    EXPECT_FALSE(form().Label6.Visible());
    EXPECT_EQ(read_bytes(file(kSearchResultsFile)), "");
    finish_listing();
    ASSERT_TRUE(wait_until_finished());
    EXPECT_TRUE(form().Label6.Visible());
}

TEST_F(SearchWindow, AnotherSearchAfterAFinishedOneEndsTheOldBatchFirst)
{
    start_search({"Zero Length Files"}, {"S:\\"});
    finish_listing();
    ASSERT_TRUE(wait_until_finished());
    fakes.dialogs->answers = {rt::vbYes};
    ASSERT_TRUE(click(form().Command8));
    EXPECT_EQ(form().search_state, 1);
    start_search({}, {});
    ASSERT_EQ(fakes.processes->held.size(), 2u);
    // The finished first batch is ended exactly once when the second search starts.
    EXPECT_EQ(fakes.processes->held[0]->ends, 1);
    EXPECT_TRUE(fakes.processes->held[1]->running);
    EXPECT_EQ(form().search_state, 2);
}

TEST_F(SearchWindow, FilesThatCannotBeWrittenOrABatchThatCannotStartLeaveTheSelectionUsable)
{
    const std::vector<long> before = tops();
    // A folder at the listing path makes emptying fail; the message names the full path.
    rt::make_dir(file(kSearchResultsFile));   // a folder where the listing should go
    start_search({"Zero Length Files"}, {"S:\\"});
    ASSERT_EQ(fakes.dialogs->prompts.size(), 1u);
    EXPECT_EQ(fakes.dialogs->prompts[0].text.rfind("THE SEARCH LIST " + file(kSearchResultsFile) +
                                                       " COULD NOT BE EMPTIED\r\nError ",
                                                   0),
              0u)
        << fakes.dialogs->prompts[0].text;
    EXPECT_EQ(fakes.dialogs->prompts[0].style, 16);
    EXPECT_EQ(fakes.dialogs->prompts[0].title, kCaption);
    EXPECT_TRUE(fakes.processes->started.empty());

    rt::remove_dir(file(kSearchResultsFile));
    // The fake process start fails, and the message carries Error 53.
    fakes.processes->fail = true;
    ASSERT_TRUE(click(form().Command7));
    ASSERT_EQ(fakes.dialogs->prompts.size(), 2u);
    EXPECT_EQ(fakes.dialogs->prompts[1].text, "THE SEARCH FILE " + file(kSearchBatchFile) +
                                                  " COULD NOT BE STARTED\r\nError 53: File not found");
    EXPECT_EQ(form().search_state, 1);
    // A failed start leaves the controls where they were, with nothing slid up.
    EXPECT_EQ(tops(), before);
    EXPECT_EQ(enabled_controls(), every_control());
}

// Links in place of the search's files: never written through, never removed.
class SearchFileLinks : public SearchWindow {
protected:
    // A file outside the program folder. Its sentinel content shows whether anything was written
    // through a link.
    std::string target = dir / "elsewhere\\keep.txt";
    std::vector<std::string> links;

    void SetUp() override
    {
        SearchWindow::SetUp();
        testsupport::make_dirs(dir / "elsewhere");
        write_bytes(target, "sentinel");
    }
    void TearDown() override
    {
        for (const auto& link : links)
            testsupport::remove_host_link(link);
    }
    void link(const char* name)
    {
        links.push_back(file(name));
        ASSERT_TRUE(testsupport::make_host_link(links.back(), target));
    }
    // Refusal means the target is unchanged, no process started, and exactly one message carrying
    // Error 75 was shown.
    void expect_refused(const std::string& start_of_message)
    {
        EXPECT_EQ(read_bytes(target), "sentinel");
        EXPECT_EQ(form().search_state, 1);
        EXPECT_TRUE(fakes.processes->started.empty());
        ASSERT_EQ(fakes.dialogs->prompts.size(), 1u);
        EXPECT_EQ(fakes.dialogs->prompts[0].text.rfind(start_of_message, 0), 0u) << fakes.dialogs->prompts[0].text;
        EXPECT_NE(fakes.dialogs->prompts[0].text.find("Error 75"), std::string::npos);
    }
};

TEST_F(SearchFileLinks, InPlaceOfTheListing)
{
    link(kSearchResultsFile);
    start_search({"Zero Length Files"}, {"S:\\"});
    expect_refused("THE SEARCH LIST ");
}

TEST_F(SearchFileLinks, InPlaceOfTheBatch)
{
    link(kSearchBatchFile);
    start_search({"Zero Length Files"}, {"S:\\"});
    expect_refused("THE SEARCH FILE ");
}

// The batch never names the folder, so a folder no code page of the interpreter holds searches too.
TEST_F(SearchWindow, AProgramFolderTheCommandInterpreterCannotReadStillSearches)
{
    // A euro sign and a CJK letter: the scratch helpers cannot remove such a name themselves.
    const std::wstring odd = rt::utf16(dir / "\xE2\x82\xAC uro\xE4\xB8\xAD");
    // Its destructor deletes the two search files and the folder. It also runs when an ASSERT
    // leaves the test early.
    struct RemovedAfterwards {
        std::wstring folder;
        ~RemovedAfterwards()
        {
            for (const wchar_t* name : {L"\\PMsearch.txt", L"\\PMsearch.bat"})
                DeleteFileW((folder + name).c_str());
            RemoveDirectoryW(folder.c_str());
        }
    } cleanup{odd};
    ASSERT_TRUE(CreateDirectoryW(odd.c_str(), nullptr));
    // The program runs from the odd folder, which is given in UTF-8.
    start_in(rt::utf8(odd));
    form().Show();
    start_search({"Zero Length Files"}, {"S:\\"});
    // No prompt means writing the listing and batch there worked.
    EXPECT_TRUE(fakes.dialogs->prompts.empty());
    ASSERT_EQ(fakes.processes->started.size(), 1u);
    EXPECT_EQ(fakes.processes->started[0].folder, rt::utf8(odd));
    EXPECT_EQ(form().search_state, 2);
}

// A batch that ended without its end marker (it could not run, or was ended from outside)
// never finishes the listing: the wait says so and gives the selection screen back.
TEST_F(SearchWindow, ABatchThatEndsWithoutItsEndMarkerEndsTheWaitWithAMessage)
{
    const std::vector<long> before = tops();
    start_search({"Zero Length Files"}, {"S:\\"});
    ASSERT_EQ(form().search_state, 2);
    write_bytes(file(kSearchResultsFile), "S:\\a\r\n");
    pump_for(300);
    EXPECT_EQ(form().search_state, 2);   // still running: the wait goes on
    EXPECT_TRUE(fakes.dialogs->prompts.empty());

    // The fake batch is marked as ended while the listing still has no end marker. The next poll
    // sees this and gives up the wait.
    fakes.processes->held[0]->running = false;
    ASSERT_TRUE(pump_until([&] { return form().search_state == 1; }, 3000));
    EXPECT_EQ(prompt_texts(),
              std::vector<std::string>{"THE SEARCH STOPPED BEFORE IT FINISHED: RETURNING TO SELECTION SCREEN"});
    EXPECT_EQ(fakes.dialogs->prompts[0].style, rt::vbCritical);
    EXPECT_EQ(fakes.dialogs->prompts[0].title, kCaption);
    EXPECT_EQ(tops(), before);
    EXPECT_EQ(enabled_controls(), every_control());
    // The scanner is not opened for a search that stopped early.
    EXPECT_FALSE(app->Form12.is_loaded());
}

TEST_F(SearchWindow, FindZeroKbFilesInTheAreaSelectionOpensTheSearchBesideIt)
{
    form().Unload();
    app->Form3.Show();
    // Clicking the label opens the search window while the area selection stays loaded.
    app->Form3.Label6.on_click();   // "Find 0.0KB Files"
    EXPECT_TRUE(form().is_loaded());
    EXPECT_TRUE(IsWindowVisible(form().hWnd()));
    EXPECT_TRUE(app->Form3.is_loaded());
    EXPECT_EQ(form().search_state, 1);
}

// ---- closing the window ----

class SearchWindowClose : public SearchWindow {
protected:
    void SetUp() override
    {
        SearchWindow::SetUp();
        // Working files the exit path is expected to delete.
        for (const char* name : {"orvane.bat", "orvane.dat", "Pellmaris.bat", "Pellmaris.txt"})
            write_bytes(file(name), "work");
        // Marked as added, so the exit path removes the tray icon with one NIM_DELETE call.
        app->Form1.tray_icon_added = true;
    }

    void expect_program_ended()
    {
        // The program end is called exactly once.
        EXPECT_EQ(fakes.program_end->calls, 1);
        for (const char* name : {"orvane.bat", "orvane.dat", "Pellmaris.bat", "Pellmaris.txt"})
            EXPECT_FALSE(rt::path_exists(file(name))) << name;
        ASSERT_EQ(fakes.tray->calls.size(), 1u);
        EXPECT_EQ(fakes.tray->calls[0].first, static_cast<DWORD>(NIM_DELETE));
    }
};

TEST_F(SearchWindowClose, OnTheSelectionScreenEndsTheProgramThroughItsExitPath)
{
    // On the selection screen the close box asks nothing.
    close_box();
    expect_program_ended();
    EXPECT_TRUE(fakes.dialogs->prompts.empty());
}

TEST_F(SearchWindowClose, OnTheFinishedScreenEndsTheProgramToo)
{
    start_search({"Zero Length Files"}, {"S:\\"});
    finish_listing();
    ASSERT_TRUE(wait_until_finished());
    close_box();
    expect_program_ended();
}

TEST_F(SearchWindowClose, EndingTheProgramFromTheMainWindowWhileSearchingEndsTheBatch)
{
    start_search({"Zero Length Files"}, {"S:\\"});
    // Ending from the main window also ends the running batch.
    app->Form1.end_program();
    expect_program_ended();
    EXPECT_FALSE(fakes.processes->held[0]->running);
}

TEST_F(SearchWindowClose, WhileSearchingNoSearchesOnAndYesGoesBackToTheSelection)
{
    const std::vector<long> before = tops();
    start_search({"Zero Length Files"}, {"S:\\"});
    // No keeps both the window and the batch going.
    fakes.dialogs->answers = {rt::vbNo};
    close_box();
    EXPECT_EQ(prompt_texts(), std::vector<std::string>{kAbortQuestion});
    EXPECT_TRUE(form().is_loaded());
    EXPECT_EQ(form().search_state, 2);
    EXPECT_TRUE(fakes.processes->held[0]->running);
    EXPECT_EQ(fakes.program_end->calls, 0);

    // The search goes on, and its end is still seen.
    finish_listing();
    ASSERT_TRUE(wait_until_finished());
    fakes.dialogs->answers = {rt::vbYes};
    ASSERT_TRUE(click(form().Command8));

    start_search({}, {});
    fakes.dialogs->answers = {rt::vbYes};
    // Yes on the close box goes back to selection instead of ending the program. Command8 is then
    // left disabled.
    close_box();
    EXPECT_TRUE(form().is_loaded());
    EXPECT_EQ(form().search_state, 1);
    EXPECT_FALSE(fakes.processes->held[1]->running);
    EXPECT_EQ(tops(), before);
    std::vector<std::string> expected = kAllButAbort;
    EXPECT_EQ(enabled_controls(), expected);
    EXPECT_FALSE(form().Label6.Visible());
    EXPECT_EQ(fakes.program_end->calls, 0);
}

} // namespace
