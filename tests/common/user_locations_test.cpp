/*
 * Checks PMuser.lst, the list of user locations, which holds one line per entry: "D " then the
 * path for a folder, or "F " then the path for a file. parse_user_location and
 * format_user_location convert single lines. read_user_locations and read_user_location_lines read
 * the whole file. write_user_locations and append_user_location produce CRLF-ended lines in the
 * ANSI code page.
 */
#include "common/user_locations.h"
#include <gtest/gtest.h>
#include "format_test_support.h"
#include "support/scratch.h"
#include "support/system_script.h"

using namespace pellmaris;
using formattest::crlf_lines;
using testsupport::read_bytes;
using testsupport::write_bytes;

TEST(UserLocationsFile, ReadersRuleOnTheFirstCharacter)
{
    struct Case {
        std::string line;
        bool folder;
        std::string path;
    };
    // Only "D" or "d" as the first character makes a folder; any other character, and an empty
    // line, gives a file, and nothing in the path is trimmed or repaired.
    const Case cases[] = {
        {"D E:\\Games\\Temp\\", true, "E:\\Games\\Temp\\"},
        {"d C:\\x\\", true, "C:\\x\\"},
        {"F D:\\x.txt", false, "D:\\x.txt"},
        {"X D:\\y.txt", false, "D:\\y.txt"},
        {"D  padded \\ ", true, " padded \\ "},   // nothing trimmed
        {"DE:\\", true, ":\\"},                   // the second character is skipped whatever it is
        {"D", true, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        UserLocation parsed = parse_user_location(c.line);
        EXPECT_EQ(parsed.is_folder, c.folder) << c.line;
        EXPECT_EQ(parsed.path, c.path) << c.line;
    }
    // Formatting keeps the path exactly as given, doubled backslashes included, behind its
    // two-character prefix.
    EXPECT_EQ(format_user_location({true, "E:\\\\"}), "D E:\\\\");
    EXPECT_EQ(format_user_location({false, "D:\\x.txt"}), "F D:\\x.txt");
}

TEST(UserLocationsFile, WritesAndAppendsLinesInOrder)
{
    testsupport::ScratchDir dir;
    std::string file = dir / "PMuser.lst";
    append_user_location(file, {true, "E:\\Games\\Temp\\"});
    append_user_location(file, {false, "D:\\x.txt"});
    EXPECT_EQ(read_bytes(file), crlf_lines({"D E:\\Games\\Temp\\", "F D:\\x.txt"}));

    write_user_locations(file, {{false, "C:\\a.log"}, {true, "E:\\\\"}});
    EXPECT_EQ(read_bytes(file), crlf_lines({"F C:\\a.log", "D E:\\\\"}));
    auto read = read_user_locations(file);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_FALSE(read[0].is_folder);
    EXPECT_EQ(read[1].path, "E:\\\\");

    // Writing an empty list leaves the file with no bytes at all.
    write_user_locations(file, {});
    EXPECT_EQ(read_bytes(file), "");

    // A name in the system's script is kept in the ANSI code page.
    const std::string named = "C:\\" + testsupport::word_in_system_script() + "\\";
    append_user_location(file, {true, named});
    EXPECT_EQ(read_bytes(file), testsupport::ansi_bytes("D " + named + "\r\n"));
    EXPECT_EQ(read_user_locations(file).at(0).path, named);
}

TEST(UserLocationsFile, AppendingAfterALastLineWithoutEndStartsANewLine)
{
    testsupport::ScratchDir dir;
    std::string file = dir / "PMuser.lst";
    // The existing lines end in bare LF, and the last has no end; the append must still start a
    // new line, and the byte check below shows the whole file comes back with CRLF endings.
    write_bytes(file, "D C:\\one\\\nF C:\\two.txt");
    append_user_location(file, {true, "C:\\three\\"});
    EXPECT_EQ(read_user_location_lines(file),
              (std::vector<std::string>{"D C:\\one\\", "F C:\\two.txt", "D C:\\three\\"}));
    EXPECT_EQ(read_bytes(file), crlf_lines({"D C:\\one\\", "F C:\\two.txt", "D C:\\three\\"}));
}

TEST(UserLocationsFile, MissingFileAndBadPaths)
{
    testsupport::ScratchDir dir;
    EXPECT_TRUE(read_user_location_lines(dir / "PMuser.lst").empty());
    EXPECT_TRUE(read_user_locations(dir / "PMuser.lst").empty());

    write_bytes(dir / "PMuser.lst", "D C:\\keep\\\r\n");
    // A path holding a line break would add a line of its own to the list, so the append fails
    // with errInvalidCall and the file keeps its earlier bytes.
    EXPECT_EQ(error_of([&] { append_user_location(dir / "PMuser.lst", {false, "C:\\a\r\nD C:\\"}); }),
              rt::errInvalidCall);
    EXPECT_EQ(read_bytes(dir / "PMuser.lst"), "D C:\\keep\\\r\n");
}
