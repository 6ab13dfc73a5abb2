// The clean actions of the main window: the full clean and the GAMER, INTERNET and TEMP cleans.
#include "common/area_options.h"
#include "common/last_clean.h"
#include "common/paths.h"
#include "common/settings_file.h"
#include "common/size_text.h"
#include "engine/area_values.h"
#include "engine/clean_rules.h"
#include "engine/clean_support.h"
#include "engine/location_database.h"
#include "app/Program.h"
#include "runtime/textfile.h"

namespace pellmaris {

using namespace clean_support;

namespace {

// Window heights in twips, as grow_main_window converts them to pixels: a clean grows the window
// by 900 twips, and each clean path sets it back to kNormalHeight once its report is shown.
constexpr long kNormalHeight = 6075, kGrownHeight = 6975;

const char* const kAreaNotSelected =
    "This Area has not been selected to clean. Select this area in the Advanced Section";
const char* const kShutdownQuestion = "Are You Sure You Want To Shutdown Windows? Auto Shutdown In 1minute";
const char* const kShutdownCommand = "shutdown -f -s -t 00";
const char* const kRecordNotWritten = "The result of this clean could not be recorded in date.lst";

// Clear-tracks commands of the Internet options: form data, passwords, add-ons.
const char* const kClearFormData = "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 16";
const char* const kClearPasswords = "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 32";
const char* const kClearAddOns = "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 4351";

// Each header and no-files pair goes to finish_report: the full clean's pair is indented, and the
// single-area pair is indented less or not at all.
const char* const kFullListHeader = "      List of files Deleted";
const char* const kFullNoFiles = "         no files found to delete";
const char* const kAreaListHeader = "List of files Deleted";
const char* const kAreaNoFiles = "     no files found to delete";

// A clean changes what the analysis listed: its file lists go.
void unload_analysis_results(Program& app)
{
    if (app.Form8.is_loaded())
        app.Form8.Unload();
}

// Grows the window twip by twip; a step that leaves the height in pixels as it was is
// not handed to the window.
void grow_main_window(Form1& f)
{
    // Starting at -1 means the first step, at kNormalHeight, is always handed to the window. For
    // example, at 15 twips per pixel, the 901 steps up to 6975 give about 61 calls to Height
    // instead of 901.
    long shown = -1;
    for (long height = kNormalHeight; height <= kGrownHeight; ++height) {
        const long pixels = rt::twips_to_pixels_y(height);
        // The last height is always set, even when its pixel count matches the step before, so the
        // window ends exactly at kGrownHeight.
        if (pixels != shown || height == kGrownHeight)
            f.Height(height);
        shown = pixels;
    }
}

// A command that cannot be started is passed over like one that fails later.
void start_hidden(Program& app, const char* command)
{
    ignoring_errors([&] { app.sys.Shell(command, rt::vbHide); });
}

void add_lines(Program& app, std::initializer_list<const char*> lines)
{
    for (const char* line : lines)
        add_report_line(app, line);
}

// entry_count is zeroed because first_pass adds the section's counted lines to it. Without the
// reset, one section's count would carry into the next section of the same clean.
void run_section(Form1& f, const char* tag)
{
    f.section_tag = tag;
    f.entry_count = 0;
    f.locations_done = 0;
    f.first_pass();
    f.clean_selected_area();
}

// Pads the report with empty lines up to index, so index 1 can be set even on a short report. The
// cleans add their first lines first, so this normally replaces an empty placeholder.
void set_report_line(Program& app, std::size_t index, const std::string& line)
{
    auto& report = app.Form1.clean.report;
    if (report.size() <= index)
        report.resize(index + 1);
    report[index] = line;
}

// Scales the byte count in place and writes the totals line at index 1.
void write_totals(Program& app)
{
    // The totals line is built from the unscaled byte count. After that, bytes_freed holds only
    // the scaled value, so a caller that needs the raw count must save it before this call.
    Form1& f = app.Form1;
    set_report_line(app, 1, totals_line(f.files_deleted, f.bytes_freed));
    f.bytes_freed = scale_bytes(f.bytes_freed).value;
}

// The report keeps the lines added so far; a clean that failed before it began its report
// leaves the report list alone.
void show_failure(Program& app, bool report_started)
{
    if (report_started)
        publish_report(app);
    // The failure message is shown whether or not the report was started.
    app.sys.MsgBox(kAreaOptionsMissing, rt::vbInformation, rt::AppTitle);
}

} // namespace

// ---- Full clean ----

namespace {

// Position 1 gates the area and position 2 selects its files. With 1 set and 2 not set, the report
// gets no GAMER lines at all. A shallow walk (deep_scan 0) is used.
void full_clean_gamer(Program& app, const FullCleanAreas& areas)
{
    Form1& f = app.Form1;
    if (!areas.set(1)) {
        add_lines(app, {"GAMER CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO GAMER FILES DELETED"});
    } else if (areas.set(2)) {
        add_lines(app, {"GAMER CLEANING COMPLETE", kFullListHeader});
        f.deep_scan = 0;
        run_section(f, kSectionGamer);
    }
}

// An Internet file section is walked deep (deep_scan 1), unlike the Gamer and Temp sections.
void full_clean_internet_section(Program& app, bool selected, const char* tag, std::initializer_list<const char*> done,
                                 std::initializer_list<const char*> not_selected)
{
    if (!selected) {
        add_lines(app, not_selected);
        return;
    }
    add_lines(app, done);
    app.Form1.deep_scan = 1;
    run_section(app.Form1, tag);
}

// Positions 3 to 9 belong to the Internet area, and position 3 gates all the others.
void full_clean_internet(Program& app, const FullCleanAreas& areas)
{
    if (!areas.set(3)) {
        add_lines(app, {"INTERNET CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO TEMPORARY INTERNET FILES DELETED",
                        "      NO COOKIES DELETED", "      NO BROWSER HISTORY FILES DELETED", "      NO FORM DATA DELETED",
                        "      NO PASSWORDS DELETED", "      NO ADD-ONS INFORMATION DELETED"});
        return;
    }
    add_report_line(app, "INTERNET CLEANING COMPLETE");
    full_clean_internet_section(app, areas.set(4), kSectionInternet,
                                {"  TEMPORARY INTERNET FILES CLEANING COMPLETE", kFullListHeader},
                                {"  TEMPORARY INTERNET CLEANING NOT SELECTED IN ADVANCED OPTIONS",
                                 "      NO TEMPORARY INTERNET FILES DELETED"});
    full_clean_internet_section(app, areas.set(5), kSectionCookies, {"  COOKIES CLEANING COMPLETE", kFullListHeader},
                                {"  COOKIES CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO COOKIES DELETED"});
    // History that is selected but cannot be cleared adds no line, so the report says neither done
    // nor not selected.
    if (!areas.set(6))
        add_lines(app, {"  BROWSER HISTORY CLEANING NOT SELECTED IN ADVANCED OPTIONS",
                        "      NO BROWSER HISTORY FILES DELETED"});
    else if (app.Form1.clear_url_history())
        add_report_line(app, "  BROWSER HISTORY DELETED");
    if (areas.set(7)) {
        add_report_line(app, "  FORM DATA DELETED");
        start_hidden(app, kClearFormData);
    } else {
        add_lines(app, {"  FORM DATA CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO FORM DATA DELETED"});
    }
    if (areas.set(8)) {
        add_report_line(app, "  PASSWORDS CLEANING COMPLETE");
        start_hidden(app, kClearPasswords);
    } else {
        add_lines(app, {"  PASSWORDS CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO PASSWORDS DELETED"});
    }
    // Add-ons are cleared only when every position from 4 to 9 is set. Position 9 is read nowhere
    // else, and when the add-ons step is skipped no "not selected" lines are written for it.
    bool all_browser_data = true;
    for (int n = 4; n <= 9; ++n)
        all_browser_data = all_browser_data && areas.set(n);
    if (all_browser_data) {
        add_report_line(app, "  ADD-ONS CLEANING COMPLETE");
        start_hidden(app, kClearAddOns);
    }
}

// Position 10 gates the Temp area, 11 selects its temporary files and 12 its log files. The two
// sub-options are reported independently.
void full_clean_temp(Program& app, const FullCleanAreas& areas)
{
    Form1& f = app.Form1;
    if (!areas.set(10)) {
        add_lines(app, {"TEMPORARY FILES CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO TEMPORARY FILES DELETED"});
        return;
    }
    add_report_line(app, "TEMPORARY CLEANING COMPLETE");
    if (areas.set(11)) {
        add_lines(app, {"  TEMPORARY FILES CLEANING COMPLETE", kFullListHeader});
        f.deep_scan = 0;
        run_section(f, kSectionTemp);
    } else {
        add_lines(app, {"  TEMPORARY FILES CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO TEMPORARY FILES DELETED"});
    }
    if (areas.set(12)) {
        add_report_line(app, "  LOG FILES CLEANING COMPLETE");
        f.clean_logfiles();
    } else {
        add_lines(app, {"  LOG FILES CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO LOG FILES DELETED"});
    }
}

void full_clean_user_locations(Program& app, const FullCleanAreas& areas)
{
    // Position 13 holding 2 marks a missing row, so the report gets no user-locations lines at
    // all.
    if (areas.equals(13, 2))
        return;   // no user-locations row
    if (areas.set(13)) {
        app.Form1.deep_scan = 0;
        app.Form1.clean_userfiles();
    } else {
        add_lines(app, {"USER LOCATIONS CLEANING NOT SELECTED IN ADVANCED OPTIONS", "      NO USER LOCATIONS FILES DELETED"});
    }
}

// date.lst and the three last-clean captions. A record that cannot be written is said, and the
// captions keep the earlier clean's.
void record_last_clean(Program& app, int64_t bytes_freed)
{
    // The record is read back after writing, and the captions come only from what is read. If
    // reading yields nothing, the captions keep the earlier clean's values.
    Form1& f = app.Form1;
    const std::string path = app.sys.path(kLastCleanFile);
    try {
        write_last_clean(path, make_last_clean(app.sys.clock->now(), f.files_deleted, bytes_freed));
    } catch (const std::exception& e) {
        app.sys.MsgBox(std::string(kRecordNotWritten) + ":\n" + e.what(), rt::vbExclamation, rt::AppTitle);
        return;
    }
    if (auto record = read_last_clean(path)) {
        f.Label7.Caption("Last Full Clean Done On " + record->date + " at " + record->time);
        f.Label8.Caption("Last Full Clean Results " + record->files + " Files Removed");
        f.Label10.Caption("Space Freed Last Clean " + record->space);
    }
}

// When results are hidden, the window only shrinks and stays shown. An interactive clean hides it
// and shows Form2, and a scheduled clean shows Form9.
void show_full_clean_result(Program& app, const Settings& settings, bool scheduled)
{
    Form1& f = app.Form1;
    if (settings.is(kHideFullCleanResults, 1)) {
        f.Height(kNormalHeight);
    } else if (!scheduled) {
        f.Hide();
        f.Height(kNormalHeight);
        app.Form2.Show();
    } else {
        if (app.Form9.is_loaded())
            app.Form9.Unload();   // a fresh load reads the new record
        app.Form9.Show();
    }
}

void offer_shutdown(Program& app)
{
    Form1& f = app.Form1;
    // Timer4 runs only while the question is open and is stopped again when the answer is No.
    f.Timer4.Enabled(true);
    if (app.sys.MsgBox(kShutdownQuestion, rt::vbYesNo, rt::AppTitle) == rt::vbYes) {
        ignoring_errors([&] { app.sys.Shell(kShutdownCommand, rt::vbMinimizedFocus); });
        // When the answer is Yes, the program ends whether or not the shutdown command could be
        // started.
        app.end();
        return;
    }
    f.Timer4.Enabled(false);
}

} // namespace

void Form1::Picture2_Click()
{
    // When the guard is not acquired, the click does nothing, so two cleans cannot share the
    // report and counters.
    CleanGuard guard(clean);
    if (!guard.acquired())
        return;
    const bool scheduled = scheduled_run != 0;   // a tick during the clean cannot redirect it
    files_deleted = 0;
    const std::string area_file = app.sys.path(kAreaOptionsFile);
    const FullCleanAreas areas = read_full_clean_areas(area_file);
    // Force options missing from the area file keep the window's current values.
    force_read_only = areas.force.read_only.value_or(force_read_only);
    force_hidden = areas.force.hidden.value_or(force_hidden);
    if (!scheduled)
        grow_main_window(*this);
    int64_t bytes_before_scaling = 0;
    bool report_started = false;
    try {
        bytes_freed = 0;
        // The area file is opened and closed before the report starts. If that throws, the failure
        // path leaves the previous report untouched.
        rt::TextFile(area_file, rt::TextFile::Input).close();
        start_report(app);
        report_started = true;
        // The header is followed by four placeholder lines, and write_totals later fills index 1.
        add_lines(app, {"FULL CLEAN UP COMPLETE", "", "", "", ""});
        full_clean_gamer(app, areas);
        full_clean_internet(app, areas);
        full_clean_temp(app, areas);
        full_clean_user_locations(app, areas);
        // The unscaled byte count is kept for date.lst, because write_totals replaces bytes_freed
        // with its scaled value.
        bytes_before_scaling = bytes_freed;
        write_totals(app);
    } catch (const std::exception&) {
        show_failure(app, report_started);
        return;
    }
    // Each step after the totals is guarded on its own, so a failure in one still lets the report,
    // the result window and the shutdown offer follow.
    ignoring_errors([&] { record_last_clean(app, bytes_before_scaling); });
    finish_report(clean.report, kFullListHeader, kFullNoFiles);
    publish_report(app);
    ignoring_errors([&] { unload_analysis_results(app); });
    // Settings are read once and serve both the result display and the shutdown choice.
    const Settings settings = read_settings(app.sys.path(kSettingsFile));
    ignoring_errors([&] { show_full_clean_result(app, settings, scheduled); });
    if (settings.is(kShutdownAfterCleanup, 1))
        ignoring_errors([&] { offer_shutdown(app); });
}

// ---- Single-area cleans ----

namespace {

enum class Area { Gamer, Internet, Temp };

// gate_position is the area-file row that must be set for the clean to run. sub_option_count is
// how many option values follow it, and deep_scan is copied to the window before the walk.
struct AreaClean {
    Area area;
    int gate_position;
    int sub_option_count;
    int16_t deep_scan;
};

// This step grows the window itself, after the report has begun. That is why clean_one_area skips
// growing for Gamer, and the window grows only once.
void gamer_steps(Program& app, const SingleAreaValues&)
{
    add_lines(app, {"GAMER CLEANING COMPLETE", "", "", kAreaListHeader});
    grow_main_window(app.Form1);
    run_section(app.Form1, kSectionGamer);
}

// Sub-options of the INTERNET clean: 1 temporary internet files, 2 cookies, 3 history,
// 4 form data, 5 passwords, 6 add-ons.
void internet_steps(Program& app, const SingleAreaValues& v)
{
    add_lines(app, {"INTERNET CLEANING COMPLETE", "", ""});
    // History is cleared before the file sections, so its report line comes before their headers.
    if (v.sub_option(3) && app.Form1.clear_url_history())
        add_report_line(app, "BROWSER HISTORY DELETED");
    if (v.sub_option(1)) {
        add_report_line(app, kAreaListHeader);
        run_section(app.Form1, kSectionInternet);
    }
    if (v.sub_option(2)) {
        add_report_line(app, kAreaListHeader);
        run_section(app.Form1, kSectionCookies);
    }
    if (v.sub_option(4))
        start_hidden(app, kClearFormData);
    if (v.sub_option(5))
        start_hidden(app, kClearPasswords);
    if (v.sub_option(6))
        start_hidden(app, kClearAddOns);
}

// Sub-options of the TEMP clean: 1 temporary files, 2 log files.
void temp_steps(Program& app, const SingleAreaValues& v)
{
    add_lines(app, {"TEMPORARY CLEANING COMPLETE", "", ""});
    if (v.sub_option(1)) {
        add_report_line(app, kAreaListHeader);
        run_section(app.Form1, kSectionTemp);
    }
    if (v.sub_option(2)) {
        add_report_line(app, "LOG FILES CLEANING COMPLETE");
        app.Form1.clean_logfiles();
    }
}

void run_area_steps(Program& app, Area area, const SingleAreaValues& v)
{
    switch (area) {
    case Area::Gamer: gamer_steps(app, v); break;
    case Area::Internet: internet_steps(app, v); break;
    case Area::Temp: temp_steps(app, v); break;
    }
}

// Returns false when the clean ended at its gate or on its failure path.
bool clean_one_area(Program& app, const AreaClean& clean)
{
    Form1& f = app.Form1;
    // files_deleted is reset before the try block, so even a clean stopped at its gate leaves the
    // count at zero.
    f.files_deleted = 0;
    bool report_started = false;
    try {
        f.bytes_freed = 0;
        const SingleAreaValues values =
            read_single_area_values(app.sys.path(kAreaOptionsFile), clean.gate_position, clean.sub_option_count);
        if (values.gate_closed()) {
            app.sys.MsgBox(kAreaNotSelected, rt::vbInformation, rt::AppTitle);
            return false;
        }
        // Each force option is overwritten only when the area file gives it. Otherwise the value
        // from the previous clean stays.
        if (values.force.read_only)
            f.force_read_only = *values.force.read_only;
        if (values.force.hidden)
            f.force_hidden = *values.force.hidden;
        // This is thrown before start_report, so the previous report and its lists stay as they
        // were.
        if (values.force_error)
            throw *values.force_error;
        f.deep_scan = clean.deep_scan;
        start_report(app);
        report_started = true;
        // Gamer skips this because gamer_steps grows the window itself.
        if (clean.area != Area::Gamer)
            grow_main_window(f);
        run_area_steps(app, clean.area, values);
        write_totals(app);
    } catch (const std::exception&) {
        show_failure(app, report_started);
        return false;
    }
    return true;
}

void show_area_report(Program& app, Area area)
{
    Form1& f = app.Form1;
    finish_report(f.clean.report, kAreaListHeader, kAreaNoFiles);
    publish_report(app);
    ignoring_errors([&] {
        f.Hide();
        // A Temp clean keeps Form8's analysis results loaded, while the Gamer and Internet cleans
        // unload them.
        if (area != Area::Temp)
            unload_analysis_results(app);
        f.Height(kNormalHeight);
        app.Form2.Show();
    });
}

void single_area_clean(Program& app, const AreaClean& clean)
{
    CleanGuard guard(app.Form1.clean);
    if (!guard.acquired())
        return;
    // The report is shown only after a completed clean. A closed gate or a failure has already
    // shown its message.
    if (clean_one_area(app, clean))
        show_area_report(app, clean.area);
}

} // namespace

// The Gamer area has no sub-options and uses a shallow walk.
void Form1::Picture4_Click() { single_area_clean(app, {Area::Gamer, kRowTempGameCache, 0, 0}); }

// The Internet area's six sub-options are listed above internet_steps, and it uses a deep walk.
void Form1::Picture6_Click() { single_area_clean(app, {Area::Internet, kRowInternet, 6, 1}); }

// The Temp area's two sub-options are temporary files and log files, and it uses a shallow walk.
void Form1::Picture8_Click() { single_area_clean(app, {Area::Temp, kRowTemporaryFiles, 2, 0}); }

} // namespace pellmaris
