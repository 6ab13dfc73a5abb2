/*
 * Checks date.lst, the record of the last clean, which is four lines: date, time, file count and
 * freed space. The date and time are written in the user's locale formats, and all four lines are
 * kept in the ANSI code page. Reading gives an optional that is empty unless a whole four-line
 * record is found.
 */
#include "common/last_clean.h"
#include <windows.h>
#include <gtest/gtest.h>
#include "format_test_support.h"
#include "runtime/unicode.h"
#include "support/scratch.h"
#include "support/system_script.h"

using namespace pellmaris;
using formattest::crlf_lines;
using testsupport::read_bytes;
using testsupport::write_bytes;

// In every language: the system's date and time as the system formats them, kept in the ANSI
// code page's bytes.
TEST(LastCleanFile, WritesFourLinesAndReadsThemBack)
{
    testsupport::ScratchDir dir;
    rt::LocalTime now{2023, 12, 31, 23, 59, 58};
    LastClean record = make_last_clean(now, 12, 2560);
    EXPECT_EQ(record.files, "12");
    EXPECT_EQ(record.space, "2.00   KBytes");

    write_last_clean(dir / "date.lst", record);
    // The same moment as a SYSTEMTIME, so GetDateFormatW and GetTimeFormatW give the text the
    // written record must hold.
    const SYSTEMTIME st{2023, 12, 0, 31, 23, 59, 58, 0};
    wchar_t date[80] = {}, time[80] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 80);
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, 80);
    EXPECT_EQ(testsupport::from_ansi_bytes(read_bytes(dir / "date.lst")),
              crlf_lines({rt::utf8(date), rt::utf8(time), "12", "2.00   KBytes"}));
    auto read = read_last_clean(dir / "date.lst");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->date, record.date);
    EXPECT_EQ(read->space, record.space);

    // A field holding a line break would split the record, so the write fails and the record
    // already in the file survives.
    EXPECT_EQ(error_of([&] { write_last_clean(dir / "date.lst", {"a\nb", "t", "1", "s"}); }),
              rt::errInvalidCall);
    EXPECT_EQ(read_last_clean(dir / "date.lst")->files, "12");
}

TEST(LastCleanFile, TheLastRecordWinsAndARecordCutShortIsNoRecord)
{
    testsupport::ScratchDir dir;
    write_bytes(dir / "eight.lst", crlf_lines({"d1", "t1", "1", "s1", "d2", "t2", "2", "s2"}));
    auto eight = read_last_clean(dir / "eight.lst");
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->date, "d2");
    EXPECT_EQ(eight->space, "s2");

    // Bare LF separates lines too; with six lines the second record is cut short, and the complete
    // first one is not used in its place.
    write_bytes(dir / "six.lst", "d1\nt1\n1\ns1\nd2\nt2");
    EXPECT_FALSE(read_last_clean(dir / "six.lst"));
}

TEST(LastCleanFile, MissingEmptyOrShortGivesNothing)
{
    testsupport::ScratchDir dir;
    EXPECT_FALSE(read_last_clean(dir / "date.lst"));
    write_bytes(dir / "date.lst", "");
    EXPECT_FALSE(read_last_clean(dir / "date.lst"));
    // Three lines, one short of a record.
    write_bytes(dir / "date.lst", "d\r\nt\r\n3\r\n");
    EXPECT_FALSE(read_last_clean(dir / "date.lst"));
}
