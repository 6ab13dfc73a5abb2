/*
 * Checks the error log's records and how a failed write is handled. Each record is a date-and-time
 * line, the procedure line, the error number and the description, then a blank line, all
 * CRLF-ended and in the ANSI code page. append_error_log adds each record after the earlier ones
 * and throws when it cannot write. ErrorLog, built on the system, swallows the same failure and
 * prompts the user once.
 */
#include "common/error_log.h"
#include <gtest/gtest.h>
#include "format_test_support.h"
#include "support/fakes.h"
#include "support/scratch.h"
#include "support/system_script.h"

using namespace pellmaris;
using formattest::crlf_lines;
using testsupport::read_bytes;

namespace {

// A fixed moment, so the expected date and time text comes from rt::format_ddmmyy and
// rt::time_text on the same value.
const rt::LocalTime kNow{2024, 3, 7, 14, 5, 9};

// The record's bytes, in the ANSI code page.
std::string record(const std::string& procedure, const std::string& number, const std::string& description)
{
    return testsupport::ansi_bytes(crlf_lines({"Date: " + rt::format_ddmmyy(kNow) + "   Time: " + rt::time_text(kNow), procedure,
                       "Error number = " + number, "Description  = " + description, ""}));
}

} // namespace

TEST(ErrorLog, RecordsAreAppendedOneAfterAnother)
{
    testsupport::ScratchDir dir;
    std::string log = dir / "PMerror.log";
    append_error_log(log, kLogFirstPass, 53, "File not found", kNow);
    EXPECT_EQ(read_bytes(log), record("Error in procedure form1 code [first_pass]", "53", "File not found"));

    // A RuntimeError supplies its own number and rt's description for it.
    append_error_log(log, kLogDeepFolders, rt::RuntimeError(rt::errPermission), kNow);
    EXPECT_EQ(read_bytes(log), record("Error in procedure form1 code [first_pass]", "53", "File not found") +
                                   record("Error in procedure form7 code [deep_folders]", "70",
                                          rt::error_description(rt::errPermission)));
}

TEST(ErrorLog, DateLineUsesTwoDigitFieldsAndNegativeNumbersKeepTheirSign)
{
    testsupport::ScratchDir dir;
    std::string log = dir / "PMerror.log";
    append_error_log(log, kLogForm3Load, -2147467259, "", kNow);
    std::string bytes = read_bytes(log);
    EXPECT_EQ(bytes.substr(0, 6), "Date: ");
    // The eight characters after "Date: " hold two-digit day, month and year fields with one
    // separator between them, checked at offsets 0, 3 and 6.
    std::string date = bytes.substr(6, 8);
    EXPECT_EQ(date.substr(0, 2), "07");
    EXPECT_EQ(date.substr(3, 2), "03");
    EXPECT_EQ(date.substr(6, 2), "24");
    EXPECT_EQ(bytes.substr(14, 9), "   Time: ");
    // An empty description still yields its line and the blank separator after it.
    EXPECT_NE(bytes.find("\r\nError in procedure form3 code [form_load]\r\nError number = -2147467259\r\n"
                         "Description  = \r\n\r\n"),
              std::string::npos);
}

// The writer goes on either way; the user hears of it once in the run, not once per error.
TEST(ErrorLog, ALogThatCannotBeWrittenIsSaidOnce)
{
    testsupport::ScratchDir dir;
    testsupport::Fakes fakes;
    auto sys = testsupport::make_fake_system(dir.path(), fakes);
    ErrorLog log(*sys);
    // A folder at the log's path makes every write fail.
    testsupport::make_dirs(dir / "PMerror.log");   // a folder in its place
    EXPECT_NO_THROW(log.append(kLogCleanLogfiles, rt::RuntimeError(rt::errPathNotFound)));
    EXPECT_NO_THROW(log.append(kLogDeepFolders, std::runtime_error("second")));
    ASSERT_EQ(fakes.dialogs->prompts.size(), 1u);
    EXPECT_EQ(fakes.dialogs->prompts[0].text.rfind("PMerror.log could not be written (", 0), 0u)
        << fakes.dialogs->prompts[0].text;
    // Neither failed write leaves a stray file beside the folder.
    EXPECT_EQ(formattest::folder_entries(dir.path()), std::vector<std::string>{"PMerror.log"});
    // The free function does throw: given a folder as the path, it fails with errPathFileAccess.
    EXPECT_EQ(error_of([&] { append_error_log(dir.path(), kLogCleanLogfiles, 5, "x", kNow); }),
              rt::errPathFileAccess);
}
