// The clean's window-free rules: the path caption, the attribute policy, the report's end.
#include <gtest/gtest.h>
#include "engine/clean_rules.h"

using namespace pellmaris;

// Forty characters is the limit: at or under it, the caption is the folder plus the file with
// nothing cut.
TEST(PathCaption, UpToFortyCharactersIsShownWhole)
{
    const std::string folder = "C:\\a_folder_name_of_twenty_\\";   // 28 characters
    EXPECT_EQ(shortened_caption(folder, "twelve_chars"), folder + "twelve_chars");   // 40
}

TEST(PathCaption, FortyOneCharactersCutOnlyNamesOfTwentyOrMore)
{
    // 41 characters: h = 20; a 20-character name is cut, a 19-character one is not.
    const std::string twenty = "abcdefghijklmnopqrst", nineteen = "abcdefghijklmnopqrs";
    // 3 + 20 + 1 + 17 = 41. The twenty-letter name equals h, so it keeps all 20 letters and gains
    // "..", which shows that a name of h or more characters is cut to h and marked.
    EXPECT_EQ(shortened_caption("C:\\" + twenty + "\\", "01234567890123456"),
              "C:\\" + twenty + "..\\01234567890123456");
    // 3 + 19 + 1 + 18 = 41 again, but 19 < h leaves the name as it was.
    EXPECT_EQ(shortened_caption("C:\\" + nineteen + "\\", "012345678901234567"),
              "C:\\" + nineteen + "\\012345678901234567");
}

TEST(PathCaption, LongPathWithShortNamesStaysWhole)
{
    std::string folder = "C:\\";
    // Eight 12-character steps take the folder from 3 to 99 characters. The file is then a single
    // 'f', so the total is 100 and h = 50, which no 11-character folder name reaches.
    while (folder.size() < 90)
        folder += "folder_name\\";
    const std::string file = std::string(100 - folder.size(), 'f');
    EXPECT_EQ(shortened_caption(folder, file), folder + file);
}

TEST(PathCaption, LongNamesAreCutToHalfTheLengthAndTheDriveStays)
{
    const std::string long_name(60, 'n');
    const std::string folder = "C:\\short\\" + long_name + "\\x\\";
    const std::string file = "file.tmp";
    // 9 + 60 + 3 + 8 = 80, so h = 40. The 60-letter name keeps its first 40 letters plus "..",
    // while "short", "x" and the file name stay.
    const std::size_t h = (folder.size() + file.size()) / 2;
    EXPECT_EQ(shortened_caption(folder, file), "C:\\short\\" + long_name.substr(0, h) + "..\\x\\" + file);
    // With an empty folder, the whole path passed as the file is shown uncut, although its
    // 60-letter part exceeds h = 36 (72 / 2).
    EXPECT_EQ(shortened_caption("", "C:\\" + long_name + "\\" + file), "C:\\" + long_name + "\\" + file);
}

TEST(PathCaption, LengthsCountCharactersNotBytes)
{
    // 40 characters in Greek letters (two bytes each) are shown whole; at 41, with h = 20, a
    // name of 21 Chinese letters (three bytes each) is cut after its 20th letter.
    const std::string greek = "\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba";   // 10 letters
    const std::string folder = "C:\\" + greek + greek + "\\";                                    // 24 characters
    // 24 + 16 = 40 characters, but 44 + 26 = 70 bytes; measured in bytes, this caption would be
    // cut.
    EXPECT_EQ(shortened_caption(folder, greek + "123456"), folder + greek + "123456");
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "\u6587";
    // 3 + 21 + 1 + 16 = 41 characters (83 bytes), so h = 20 counts letters, and the cut falls
    // between whole three-byte letters.
    EXPECT_EQ(shortened_caption("C:\\" + twenty + "\u5b57\\", "0123456789abcdef"),
              "C:\\" + twenty + "..\\0123456789abcdef");
}

TEST(AttributePolicy, FollowsTheForceOptionsClassByClass)
{
    struct Row {
        uint32_t attributes;
        bool none, read_only, hidden, both;   // force flags 0/0, 1/0, 0/1, 1/1
    };
    // Each row gives an attribute value and the answers under the four flag pairs. Bit 1 needs the
    // first flag, bit 2 the second, and both bits need both. Values 4, 7, 256, 8192 and 8193 are
    // never made normal, while 32 and 8224 pass as 0 does.
    const Row rows[] = {
        {0, true, true, true, true},      {32, true, true, true, true},     {8224, true, true, true, true},
        {1, false, true, false, true},    {33, false, true, false, true},   {8225, false, true, false, true},
        {2, false, false, true, true},    {34, false, false, true, true},   {8226, false, false, true, true},
        {3, false, false, false, true},   {35, false, false, false, true},  {8227, false, false, false, true},
        {4, false, false, false, false},  {36, false, false, false, false}, {7, false, false, false, false},
        {8192, false, false, false, false}, {8193, false, false, false, false}, {256, false, false, false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(may_make_normal(r.attributes, 0, 0), r.none) << r.attributes;
        EXPECT_EQ(may_make_normal(r.attributes, 1, 0), r.read_only) << r.attributes;
        EXPECT_EQ(may_make_normal(r.attributes, 0, 1), r.hidden) << r.attributes;
        EXPECT_EQ(may_make_normal(r.attributes, 1, 1), r.both) << r.attributes;
    }
    EXPECT_FALSE(may_make_normal(1, 2, 0));   // only 1 forces
}

TEST(TotalsLine, ShowsFilesAndScaledBytes)
{
    // Sizes show whole units with two zero decimals. 2560 bytes is 2.5 KB yet shows 2.00, and
    // 5,000,000,000 / 1,048,576 = 4768.37 shows 4768.00. Zero shows ".00" with no leading digit.
    EXPECT_EQ(totals_line(0, 0), "Total Files Removed = 0    Releasing .00   Bytes of disk space");
    EXPECT_EQ(totals_line(3, 2560), "Total Files Removed = 3    Releasing 2.00   KBytes of disk space");
    EXPECT_EQ(totals_line(70000, 5'000'000'000LL), "Total Files Removed = 70000    Releasing 4768.00   MBytes of disk space");
}

TEST(FinishReport, FillsEmptyListsAndRemovesEveryBlankFromIndexThree)
{
    std::vector<std::string> report = {"FULL CLEAN UP COMPLETE", "totals", "", "", "",
                                       "GAMER CLEANING COMPLETE", "      List of files Deleted", "", "", "  ",
                                       "INTERNET CLEANING COMPLETE", "      List of files Deleted", "          a.tmp", "",
                                       "", "", "", "", "", "", "", "", "", "", "", "x", "      List of files Deleted"};
    // Blanks at indices 0 to 2 stay (index 2 here), and every blank or whitespace-only line from
    // index 3 on goes. A header followed only by blanks before the next text gets the placeholder.
    // The header that ends the list gets none, and "x" after the long run of blanks keeps its
    // place.
    finish_report(report, "      List of files Deleted", "         no files found to delete");
    const std::vector<std::string> expected = {"FULL CLEAN UP COMPLETE", "totals", "",
                                               "GAMER CLEANING COMPLETE", "      List of files Deleted",
                                               "         no files found to delete", "INTERNET CLEANING COMPLETE",
                                               "      List of files Deleted", "          a.tmp", "x",
                                               "      List of files Deleted"};
    EXPECT_EQ(report, expected);
}

TEST(FinishReport, MatchesTheHeaderExactly)
{
    std::vector<std::string> report = {"t", "", "", "GAMER", "List of files Deleted", "", "      List of files Deleted", ""};
    // Only a line equal to the header counts, so the indented copy gets no placeholder. The blanks
    // at indices 1 and 2 survive, while those at 5 and 7 go.
    finish_report(report, "List of files Deleted", "     no files found to delete");
    const std::vector<std::string> expected = {"t", "", "", "GAMER", "List of files Deleted",
                                               "     no files found to delete", "      List of files Deleted"};
    EXPECT_EQ(report, expected);
}
