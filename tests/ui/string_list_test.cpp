/*
 * Checks TStringList's byte format and its parser. Encode writes a two-byte mark and then each
 * character as two bytes, low byte first, with every line ended by CR LF. Decode reads that back
 * and also accepts text without the mark, bare LF breaks, a missing final break and a trailing odd
 * byte. LoadFromFile, which reads in chunks, must give the same lines as Decode on the whole
 * bytes. The editing calls keep the lines in order and ignore out-of-range indexes.
 */
#include "lists/string_list.h"
#include "tests/support/temp_drive.h"

#include <gtest/gtest.h>

using lists::TStringList;

TEST(StringList, FileFormatByteForByte)
{
    struct Case {
        const char* what;
        std::vector<std::u16string> lines;
        std::string bytes;
    };
    // "A" encodes as the 2 mark bytes, then A, CR and LF at two bytes each, 8 bytes in all. An
    // empty line still takes its CR LF.
    const Case cases[] = {
        {"empty list: the mark only", {}, std::string("\xFF\xFE", 2)},
        {"one line",
         {u"A"},
         std::string("\xFF\xFE"
                     "A\0\r\0\n\0",
                     8)},
        {"empty line kept", {u"", u"\u00E9"}, std::string("\xFF\xFE\r\0\n\0\xE9\0\r\0\n\0", 12)},
    };
    for (const Case& c : cases) {
        TStringList list;
        for (const auto& l : c.lines) {
            list.Add(l);
        }
        EXPECT_EQ(list.Encode(), c.bytes) << c.what;
        TStringList back;
        back.Decode(c.bytes);
        EXPECT_EQ(back.Lines(), c.lines) << c.what;
    }
}

TEST(StringList, ReadsFilesWithoutMarkOrWithBareLineFeeds)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::u16string> lines;
    };
    // A final break does not start an empty extra line, and a lone trailing byte that cannot form
    // a character is dropped.
    const Case cases[] = {
        {"no mark", std::string("a\0\r\0\n\0b\0", 8), {u"a", u"b"}},
        {"LF only, last line unterminated",
         std::string("\xFF\xFE"
                     "a\0\n\0b\0",
                     8),
         {u"a", u"b"}},
        {"no phantom last line",
         std::string("\xFF\xFE"
                     "a\0\n\0",
                     6),
         {u"a"}},
        {"odd trailing byte ignored",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         {u"a"}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.Decode(c.bytes);
        EXPECT_EQ(list.Lines(), c.lines) << c.what;
    }
}

// A file is read in chunks: a line, a line break or a character cut by a chunk's end, and lines
// longer than a chunk, come back as from the whole text.
TEST(StringList, AFileReadsAsItsWholeTextDecodes)
{
    std::string bigLines("\xFF\xFE", 2);
    // Lines of 0 to 96 x's are joined with CR LF, LF or CR in turn until the text passes 200000
    // bytes. Each character is widened by appending a zero byte.
    for (int i = 0; bigLines.size() < 200000; ++i) {
        const std::string text = std::string(static_cast<std::size_t>(i % 97), 'x') + (i % 3 == 0   ? "\r\n"
                                                                                       : i % 3 == 1 ? "\n"
                                                                                                    : "\r");
        for (const char c : text) {
            bigLines += c;
            bigLines += '\0';
        }
    }
    std::string longLine("\xFF\xFE", 2);
    // 70000 characters, or 140000 bytes, form one line longer than a 64 KiB chunk.
    for (int i = 0; i < 70000; ++i) {
        longLine += i % 2 == 0 ? "y" : "z";
        longLine += '\0';
    }
    std::string crlfOverChunks("\xFF\xFE", 2);
    // 2 mark bytes plus 65532 bytes make 65534, so the CR's two bytes fill the chunk to 65536 and
    // its LF begins the next chunk.
    crlfOverChunks.append(65532, 'q');  // the CR ends the first 64 KiB chunk
    crlfOverChunks += std::string("\r\0\n\0", 4);
    crlfOverChunks += std::string("w\0", 2);
    const std::pair<const char*, std::string> cases[] = {
        {"many lines, every kind of break", bigLines},
        {"one line longer than a chunk", longLine},
        {"a CRLF cut by a chunk's end", crlfOverChunks},
        {"no mark", std::string("a\0\r\0\n\0b\0", 8)},
        {"odd trailing byte", std::string("\xFF\xFE"
                                          "a\0b",
                                          5)},
        {"the mark only", std::string("\xFF\xFE", 2)},
    };
    testsupport::TempDrive drive(u'T');
    for (const auto& [what, bytes] : cases) {
        drive.Write("list.ini", bytes);
        TStringList whole;
        whole.Decode(bytes);
        TStringList read;
        // Each case is written to the same file and loaded back, and its lines are compared with a
        // whole-text Decode.
        ASSERT_TRUE(read.LoadFromFile(drive.Path(u"list.ini"))) << what;
        EXPECT_EQ(read.Lines(), whole.Lines()) << what;
    }
}

TEST(StringList, EditingOperations)
{
    TStringList list;
    list.Add(u"b");
    list.Insert(0, u"a");
    list.Add(u"c");
    list.Delete(1);
    list.SetStrings(1, u"z");
    // The list has gone [b], [a,b], [a,b,c], [a,c], [a,z]. Deleting index 7, which is out of
    // range, leaves it unchanged.
    list.Delete(7);
    EXPECT_EQ(list.Lines(), (std::vector<std::u16string>{u"a", u"z"}));
    EXPECT_EQ(list.IndexOf(u"z"), 1);
    // IndexOf matches case-sensitively.
    EXPECT_EQ(list.IndexOf(u"Z"), -1);
    // An out-of-range read gives an empty string.
    EXPECT_EQ(list.Strings(5), u"");
    // Text ends every line with CR LF, the last line included.
    EXPECT_EQ(list.Text(), u"a\r\nz\r\n");
}
