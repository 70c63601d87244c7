// The CSV table: safe reads, growing writes, look-ups, the reader's grammar and the writer.
#include <gtest/gtest.h>

#include "model/table.h"
#include "tests/model/filebytes.h"
#include "tests/model/hugefiles.h"

#include <string>
#include <vector>

namespace
{
using Cells = std::vector<std::vector<std::string>>;

// Every cell, row by row, in UTF-8 so that a failure prints readably.
Cells CellsOf(CTable& table)
{
    // Sizes the outer vector to the row count, then reads every column of the table's width for
    // each row, so a short row comes back padded with empty strings: "a;b\r\nc" gives
    // {{"a","b"},{"c",""}}.
    Cells cells(table.GetNumberRows());
    for (int row = 0; row < table.GetNumberRows(); ++row)
    {
        for (int col = 0; col < table.GetNumberCols(); ++col)
            cells[row].push_back(std::string(table.GetValue(row, col).utf8_str()));
    }
    return cells;
}

// Ignores ParseCSV's result and returns the same table, so a parse can be chained straight into a
// check; tests that need the result call ParseCSV directly.
CTable& Parsed(CTable& table, const char* utf8)
{
    table.ParseCSV(wxString::FromUTF8(utf8));
    return table;
}
}

TEST(CsvTableGrammar, ParsesEachFormOfTheGrammar)
{
    struct Case
    {
        const char* name;
        const char* text;
        Cells cells;
    };
    // The separator is ';' and a break is CR LF, a lone CR or a lone LF. Rows and columns grow
    // only when a field is read, so trailing separators and blank lines at the end add nothing,
    // while blank lines between fields still count as rows.
    const Case cases[] = {
        {"two rows, the short one padded", "a;b\r\nc", {{"a", "b"}, {"c", ""}}},
        {"empty middle field", "a;;c", {{"a", "", "c"}}},
        {"trailing separator adds no column", "a;b;", {{"a", "b"}}},
        {"quoted separator, line break and doubled quote", "\"x;y\r\nz\"\"q\";w", {{"x;y\r\nz\"q", "w"}}},
        {"LF LF is two breaks", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"CR LF CR LF leaves an empty row", "a\r\n\r\nb", {{"a"}, {""}, {"b"}}},
        {"CR CR is two breaks", "a\r\rb", {{"a"}, {""}, {"b"}}},
        {"LF CR is two breaks", "a\n\rb", {{"a"}, {""}, {"b"}}},
        {"empty text", "", {}},
        {"blank lines and separators at the end add nothing", "a\r\n\r\n;;\r\n", {{"a"}}},
        {"empty quoted field grows the table", "\"\"", {{""}}},
        {"text after a closing quote joins the value", "\"ab\"cd;e", {{"abcd", "e"}}},
        {"a quote after the closing one is text", "\"B\"y\"z", {{"By\"z"}}},
        {"blanks are kept", " a ;b ", {{" a ", "b "}}},
        {"a quote inside an unquoted field is text", "x\"y;z", {{"x\"y", "z"}}},
        {"later rows may be wider", "a\r\nb;c;d", {{"a", "", ""}, {"b", "c", "d"}}},
        {"non-ASCII text", u8"Éthanol;€", {{u8"Éthanol", u8"€"}}},
    };
    // Each case gets a fresh table, because parsing into a used table keeps its earlier size (see
    // ParsingAgainEmptiesTheCellsAndKeepsTheSize).
    for (const Case& c : cases)
    {
        CTable table;
        EXPECT_TRUE(table.ParseCSV(wxString::FromUTF8(c.text))) << c.name;
        EXPECT_EQ(CellsOf(table), c.cells) << c.name;
    }
}

TEST(CsvTableGrammar, NulCharactersReadAsIfTheyWereNotThere)
{
    const struct
    {
        std::string text;
        Cells cells;
    } cases[] = {
        {std::string("a\0b;\0;c", 7), {{"ab", "", "c"}}},
        {std::string("\"x\0\"\"y\"\0z", 9), {{"x\"yz"}}},
        {std::string("a\r\0\nb", 6), {{"a"}, {"b"}}},
        {std::string("\0", 1), {}},
    };
    for (const auto& c : cases)
    {
        CTable table;
        // ISO 8859-1 maps each byte to the code point of the same value, and the explicit length
        // keeps the embedded zero bytes, so they reach the parser as U+0000 characters. In
        // "a\r\0\nb" the NUL is dropped, leaving CR LF as a single break and two rows.
        EXPECT_TRUE(table.ParseCSV(wxString(c.text.data(), wxConvISO8859_1, c.text.size())));
        EXPECT_EQ(CellsOf(table), c.cells);
    }
}

TEST(CsvTableGrammar, AQuoteNeverClosedIsReportedAndKeepsTheRest)
{
    CTable table;
    // The unclosed quote makes the parse fail, but what was read stays: the open field runs to the
    // end of the text and takes in the separator and the break.
    EXPECT_FALSE(table.ParseCSV("a;\"bc;d\r\ne"));
    EXPECT_EQ(CellsOf(table), (Cells{{"a", "bc;d\r\ne"}}));
    EXPECT_FALSE(table.ParseCSV("\""));
    // A later parse that succeeds returns true again, so a failure is not carried from one parse
    // to the next.
    EXPECT_TRUE(table.ParseCSV("x"));
}

// 40,000 line feeds, then 30,000 separators and one field: a table of every row times every
// column would need 1.2 billion cells.
TEST(CsvTableGrammar, RowsKeepTheirOwnLength)
{
    CTable table;
    // 40,000 LFs give rows 0 to 40,000, and 30,000 separators before "x" put it in column 30,000,
    // so the table reports 40,001 by 30,001 while holding only the cells that were read.
    ASSERT_TRUE(table.ParseCSV(wxString('\n', 40000) + wxString(';', 30000) + "x"));
    EXPECT_EQ(table.GetNumberRows(), 40001);
    EXPECT_EQ(table.GetNumberCols(), 30001);
    EXPECT_EQ(table.GetValue(40000, 30000), "x");
    // Row 39,999 is a blank line with no cells of its own, yet reading far beyond its end still
    // gives an empty string.
    EXPECT_EQ(table.GetValue(39999, 30000), "");
    EXPECT_TRUE(table.IsEmptyRow(0));
    EXPECT_FALSE(table.IsEmptyRow(40000));
    EXPECT_EQ(table.FindRow(30000, "x"), 40000);
}

TEST(CsvTableGrammar, ParsingAgainEmptiesTheCellsAndKeepsTheSize)
{
    CTable table;
    Parsed(table, "a;b\r\nc;d");
    // The earlier parse left 2 by 2; parsing "x" empties every cell, writes only (0,0) and keeps
    // the size.
    EXPECT_EQ(CellsOf(Parsed(table, "x")), (Cells{{"x", ""}, {"", ""}}));
}

TEST(CsvTable, ReadsOutsideTheTableAreEmpty)
{
    CTable table;
    // Reading a table with no rows at all returns an empty string instead of failing.
    EXPECT_EQ(table.GetValue(0, 0), "");
    Parsed(table, "a;b\r\nc;d");
    EXPECT_EQ(table.GetValue(1, 1), "d");
    EXPECT_EQ(table.GetValue(-1, 0), "");
    EXPECT_EQ(table.GetValue(0, -1), "");
    EXPECT_EQ(table.GetValue(0, 2), "");
    EXPECT_EQ(table.GetValue(2, 0), "");
    // Rows outside the table count as empty, in both directions.
    EXPECT_TRUE(table.IsEmptyRow(-1));
    EXPECT_TRUE(table.IsEmptyRow(2));
    EXPECT_FALSE(table.IsEmptyRow(1));
    // Row 1 holds only a separator, so all of its cells are empty.
    EXPECT_TRUE(Parsed(table, "a;b\r\n;").IsEmptyRow(1));
}

TEST(CsvTable, WritesGrowTheTable)
{
    CTable table;
    // Writing to (2,3) on an empty table grows it to 3 rows by 4 columns and fills the new cells
    // with empty strings.
    EXPECT_TRUE(table.SetValueGrow(2, 3, "z"));
    EXPECT_EQ(CellsOf(table), (Cells{{"", "", "", ""}, {"", "", "", ""}, {"", "", "", "z"}}));
    // A write that is already inside the table leaves the size as it is.
    EXPECT_TRUE(table.SetValueGrow(0, 0, "a"));
    EXPECT_EQ(table.GetNumberRows(), 3);
    EXPECT_EQ(table.GetNumberCols(), 4);

    // Negative positions fail without growing the table.
    EXPECT_FALSE(table.SetValueGrow(-1, 0, "x"));
    EXPECT_FALSE(table.SetValueGrow(0, -1, "x"));
    EXPECT_EQ(table.GetNumberRows(), 3);
    EXPECT_EQ(table.GetNumberCols(), 4);
}

TEST(CsvTable, RowsAndColumnsAreInsertedAndDeletedAsInTheGridsTable)
{
    CTable table;
    Parsed(table, "a;b;c\r\nd\r\ne;f");
    // One empty column goes in at position 1, moving "b" and "c" right; rows that were short get
    // it too.
    EXPECT_TRUE(table.InsertCols(1, 1));
    EXPECT_EQ(CellsOf(table), (Cells{{"a", "", "b", "c"}, {"d", "", "", ""}, {"e", "", "f", ""}}));
    // Deletes columns 0 and 1 and shifts the rest left.
    EXPECT_TRUE(table.DeleteCols(0, 2));
    EXPECT_EQ(CellsOf(table), (Cells{{"b", "c"}, {"", ""}, {"f", ""}}));
    EXPECT_TRUE(table.InsertRows(1, 2));
    EXPECT_EQ(CellsOf(table), (Cells{{"b", "c"}, {"", ""}, {"", ""}, {"", ""}, {"f", ""}}));
    // Position 6 is past the five rows, and position 3 is past the two columns, so both inserts
    // fail.
    EXPECT_FALSE(table.InsertRows(6));
    EXPECT_FALSE(table.InsertCols(3));
    // Asking for 10 rows when only 5 exist still succeeds and removes them all; the column count
    // stays at 2.
    EXPECT_TRUE(table.DeleteRows(0, 10));
    EXPECT_EQ(table.GetNumberRows(), 0);
    EXPECT_EQ(table.GetNumberCols(), 2);
    // With no rows left there is nothing to delete, so this fails.
    EXPECT_FALSE(table.DeleteRows(0));
    // Columns can still be deleted while the table has no rows.
    EXPECT_TRUE(table.DeleteCols(0, 2));
    EXPECT_FALSE(table.DeleteCols(0));
    // Parsing after the table was emptied to 0 by 0 grows it again from the fields it reads.
    EXPECT_EQ(CellsOf(Parsed(table, "x;y")), (Cells{{"x", "y"}}));
}

TEST(CsvTable, RewrittenCellsKeepTheirNeighbours)
{
    CTable table;
    Parsed(table, "\"q\"\"uote\";plain;x\r\nlast");
    EXPECT_TRUE(table.SetValueGrow(0, 0, "z"));             // shorter: in place
    EXPECT_TRUE(table.SetValueGrow(0, 1, "much longer")); // longer: elsewhere
    EXPECT_TRUE(table.SetValueGrow(1, 3, "new"));
    // Writing (1,3) widens the table to four columns; every cell that was not rewritten keeps its
    // text, including "x" beside the replaced ones.
    EXPECT_EQ(CellsOf(table), (Cells{{"z", "much longer", "x", ""}, {"last", "", "", "new"}}));

    // Texts replaced over and over: the old ones are packed away, the live ones stay.
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(table.SetValueGrow(i % 2, 1, wxString(static_cast<wxUniChar>('a' + i % 26), 1000 + i)));
    // The last write is i = 199, which goes to row 1 (199 % 2 = 1) with letter 'a' + 17 = 'r'
    // repeated 1,199 times.
    EXPECT_EQ(table.GetValue(1, 1), wxString(static_cast<wxUniChar>('a' + 199 % 26), 1199));
    // i = 198 was the last write to row 0: 198 % 26 = 16 gives 'q', repeated 1,198 times.
    EXPECT_EQ(table.GetValue(0, 1), wxString(static_cast<wxUniChar>('a' + 198 % 26), 1198));
    EXPECT_EQ(table.GetValue(0, 0), "z");
    EXPECT_EQ(table.GetValue(0, 2), "x");
    EXPECT_EQ(table.GetValue(1, 0), "last");
    EXPECT_EQ(table.GetValue(1, 3), "new");

    // SetValue does not grow the table: a write to row 5 of a two-row table leaves the row count
    // at 2.
    table.SetValue(5, 0, "outside");
    EXPECT_EQ(table.GetNumberRows(), 2);
    table.SetValue(1, 2, "inside");
    EXPECT_EQ(table.GetValue(1, 2), "inside");
}

TEST(CsvTable, LookUpsSkipTheHeaderRowAndFollowTheirCaseRules)
{
    CTable table;
    // Row 0 acts as the header: it holds "x" in column 0 too, but the row look-ups skip it.
    Parsed(table, u8"x;Nom;Éther\r\ny;a\r\nx;b\r\nX;c");
    // FindRow matches case-sensitively and returns the first data row that matches, here 2, even
    // though row 0 also holds "x".
    EXPECT_EQ(table.FindRow(0, "x"), 2);
    EXPECT_EQ(table.FindRow(0, "X"), 3);
    EXPECT_EQ(table.FindRow(0, "z"), -1);
    // Column 3 is beyond the table's three columns, so even an empty text finds nothing.
    EXPECT_EQ(table.FindRow(3, ""), -1);
    EXPECT_EQ(table.FindRow(-1, ""), -1);
    // FindRowNoCase folds case, so "X" matches row 2's "x" before row 3's "X".
    EXPECT_EQ(table.FindRowNoCase(0, "X"), 2);
    EXPECT_EQ(table.FindRowNoCase(1, "B"), 2);
    EXPECT_EQ(table.FindRowNoCase(5, "b"), -1);

    // FindColumn searches one row across the columns and ignores case, including for non-ASCII
    // letters as in "éTHER" against "Éther".
    EXPECT_EQ(table.FindColumn(0, "NOM"), 1);
    EXPECT_EQ(table.FindColumn(0, wxS("éTHER")), 2);
    EXPECT_EQ(table.FindColumn(0, "Prix"), -1);
    EXPECT_EQ(table.FindColumn(4, "x"), -1);
    EXPECT_EQ(table.FindColumn(-1, "x"), -1);
    // A short row reads empty beyond its end.
    EXPECT_EQ(table.FindColumn(0, ""), -1);
    // Row 1 is "y;a", but the search covers the table's full width, so column 2, which lies beyond
    // that row's end, reads empty and matches.
    EXPECT_EQ(table.FindColumn(1, ""), 2);
    // Parsing again keeps the 4 by 3 size; row 0 becomes "a", "", "b" and its empty middle field
    // is found at column 1.
    EXPECT_EQ(Parsed(table, "a;;b").FindColumn(0, ""), 1);
}

TEST(CsvTableWriter, QuotesWhereNeededAndEndsEveryRowWithCrLf)
{
    CTable table;
    table.SetValueGrow(0, 0, "a");
    table.SetValueGrow(0, 2, "b;c");
    table.SetValueGrow(2, 0, "\n");
    table.SetValueGrow(2, 1, "dit \"oui\"");
    table.SetValueGrow(2, 2, "l1\r\nl2");
    table.SetValueGrow(3, 0, "\r");
    table.SetValueGrow(3, 1, wxS("Éthanol 5 €"));
    CsvFile file;
    ASSERT_TRUE(table.SaveCSV(file.Path()));
    // A cell is quoted when it holds a separator, a quote, a CR or an LF, and its quotes are
    // doubled. The all-empty row 1 is written as a bare CR LF, while row 3 keeps its trailing
    // empty cell and separator. All of the text fits Windows-1252, so É is written as byte C9 and
    // € as byte 80, with no mark.
    EXPECT_EQ(file.Bytes(), "a;;\"b;c\"\r\n"
                            "\r\n"
                            "\"\n\";\"dit \"\"oui\"\"\";\"l1\r\nl2\"\r\n"
                            "\"\r\";\xC9thanol 5 \x80;\r\n");

    CTable loaded;
    ASSERT_TRUE(loaded.LoadCSV(file.Path()));
    // Reading the file back gives the same cells, quoted breaks included.
    EXPECT_EQ(CellsOf(loaded), CellsOf(table));
}

TEST(CsvTableWriter, EmptyCellsAtTheEndAreWrittenButNotReadBack)
{
    CTable table;
    table.SetValueGrow(0, 0, "a");
    table.SetValueGrow(2, 1, "");
    CsvFile file;
    ASSERT_TRUE(table.SaveCSV(file.Path()));
    // Row 0 is written as "a;" at the full two-column width, and rows 1 and 2, being all empty,
    // are written as bare breaks, even though (2,1) was written explicitly.
    EXPECT_EQ(file.Bytes(), "a;\r\n\r\n\r\n");
    CTable loaded;
    ASSERT_TRUE(loaded.LoadCSV(file.Path()));
    // Neither the empty rows nor the empty last column come back: the reader grows on fields only.
    EXPECT_EQ(CellsOf(loaded), (Cells{{"a"}}));
}

TEST(CsvTableWriter, TextBeyondWindows1252IsWrittenAsUtf8WithItsMark)
{
    CTable table;
    table.SetValueGrow(0, 0, wxS("H₂O"));
    table.SetValueGrow(0, 1, wxS("α;é"));
    CsvFile file;
    ASSERT_TRUE(table.SaveCSV(file.Path()));
    // The subscript two and alpha have no Windows-1252 byte, so the whole file is written as UTF-8
    // with the EF BB BF mark.
    EXPECT_EQ(file.Bytes(), "\xEF\xBB\xBF" u8"H₂O;\"α;é\"\r\n");
    CTable loaded;
    ASSERT_TRUE(loaded.LoadCSV(file.Path()));
    EXPECT_EQ(CellsOf(loaded), CellsOf(table));
}

// Windows-1252 bytes that a reader would take for UTF-8 or for a byte-order mark come back as
// another text: those tables are written as UTF-8 too.
TEST(CsvTableWriter, BytesThatWouldReadBackOtherwiseAreWrittenAsUtf8)
{
    const struct
    {
        const char* name;
        wxString cell;
        std::string bytes;
    } cases[] = {
        {"valid UTF-8 in Windows-1252", wxS("Ã©"), "\xEF\xBB\xBF\xC3\x83\xC2\xA9\r\n"},
        {"a UTF-16 mark", wxS("ÿþa"), "\xEF\xBB\xBF\xC3\xBF\xC3\xBE" "a\r\n"},
        {"a UTF-8 mark", wxS("ï»¿a"), "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF" "a\r\n"},
        {"Windows-1252 that is no UTF-8", wxS("Ã©é"), "\xC3\xA9\xE9\r\n"},
        {"ASCII", "abc", "abc\r\n"},
    };
    for (const auto& c : cases)
    {
        CTable table;
        table.SetValueGrow(0, 0, c.cell);
        CsvFile file;
        ASSERT_TRUE(table.SaveCSV(file.Path())) << c.name;
        EXPECT_EQ(file.Bytes(), c.bytes) << c.name;
        CTable loaded;
        ASSERT_TRUE(loaded.LoadCSV(file.Path())) << c.name;
        EXPECT_EQ(loaded.GetValue(0, 0), c.cell) << c.name;
    }
}

// The UTF-8 writer once stopped its copy at the NUL and converted the full length beyond it.
TEST(CsvTableWriter, NulCharactersAreNeverWritten)
{
    CTable table;
    // The NUL characters are dropped as the row is written: "a", NUL, subscript two becomes a, E2
    // 82 82 in UTF-8, and "\0b" becomes "b".
    table.SetValueGrow(0, 0, wxString(L"a\0\u2082", 3));
    table.SetValueGrow(0, 1, wxString(L"\0b", 2));
    CsvFile file;
    ASSERT_TRUE(table.SaveCSV(file.Path()));
    EXPECT_EQ(file.Bytes(), "\xEF\xBB\xBF" "a\xE2\x82\x82;b\r\n");
    // Once the subscript is gone, the row "é;b" fits Windows-1252, so the same path is overwritten
    // without a mark and é is the single byte E9.
    table.SetValueGrow(0, 0, wxString(L"\xE9\0", 2));
    ASSERT_TRUE(table.SaveCSV(file.Path()));
    EXPECT_EQ(file.Bytes(), "\xE9;b\r\n");
}

TEST(CsvTableWriter, AFailedWriteLeavesAnExistingFileAsItWas)
{
    // The file starts with known bytes, so a failed save can be seen to leave them alone.
    CsvFile file("garder\r\n");
    CTable table;
    wxString broken = "a";
    broken += wxUniChar(0xD800); // a lone surrogate has no encoded form at all
    table.SetValueGrow(0, 0, broken);
    // A lone surrogate cannot be encoded in either encoding, so the save fails and the file keeps
    // its old contents.
    EXPECT_FALSE(table.SaveCSV(file.Path()));
    EXPECT_EQ(file.Bytes(), "garder\r\n");

    table.SetValueGrow(0, 0, "a");
    // Saving into a folder that does not exist also fails.
    EXPECT_FALSE(table.SaveCSV(file.MissingPath() + "/dans/un/dossier/absent.csv"));
}

TEST(CsvTableFiles, LoadTellsTheEncodingAndFailsOnAMissingFile)
{
    CsvFile file;
    CTable table;
    Parsed(table, "a");
    // A missing file fails the load and leaves the table's cells untouched.
    EXPECT_FALSE(table.LoadCSV(file.MissingPath()));
    EXPECT_EQ(CellsOf(table), (Cells{{"a"}}));

    // The file is empty, so the load succeeds. As with a second parse, the earlier 1 by 1 size
    // stays and its cell is emptied.
    EXPECT_TRUE(table.LoadCSV(file.Path()));
    EXPECT_EQ(CellsOf(table), (Cells{{""}}));

    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Every case holds the same two cells. The encoding is told from a mark when there is one, and
    // otherwise from the bytes themselves, UTF-16 included. In the last case the NUL byte inside a
    // Windows-1252 file is dropped.
    const Case cases[] = {
        {"Windows-1252", "\xC9thanol;5 \x80\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xC3\x89thanol;5 \xE2\x82\xAC\r\n"},
        {"UTF-8 without a mark", "\xC3\x89thanol;5 \xE2\x82\xAC\r\n"},
        {"UTF-16LE", std::string("\xFF\xFE\xC9\0t\0h\0a\0n\0o\0l\0;\0005\0 \0\xAC\x20\r\0\n\0", 28)},
        {"UTF-16LE without its mark", std::string("\xC9\0t\0h\0a\0n\0o\0l\0;\0005\0 \0\xAC\x20\r\0\n\0", 26)},
        {"UTF-16BE", std::string("\xFE\xFF\0\xC9\0t\0h\0a\0n\0o\0l\0;\0005\0 \x20\xAC\0\r\0\n", 28)},
        {"UTF-16BE without its mark", std::string("\0\xC9\0t\0h\0a\0n\0o\0l\0;\0005\0 \x20\xAC\0\r\0\n", 26)},
        {"Windows-1252 with a NUL byte", std::string("\xC9tha\0nol;5 \x80\r\n", 14)},
    };
    for (const Case& c : cases)
    {
        CsvFile encoded(c.bytes);
        CTable read;
        EXPECT_TRUE(read.LoadCSV(encoded.Path())) << c.name;
        EXPECT_EQ(CellsOf(read), (Cells{{u8"Éthanol", u8"5 €"}})) << c.name;
    }
}

// Files are read and decoded 256 KiB at a time: a character, a CR LF or a doubled quote that
// straddles two blocks reads as if the file were read whole.
TEST(CsvTableFiles, ABlockEndInsideACharacterOrABreakReadsAsOne)
{
    // Files are read in blocks of this many bytes.
    const size_t block = 256 * 1024;
    // After the padding: é (2 bytes in UTF-8), a quoted field with a pair, CR LF, € (3 bytes),
    // 😀 (4 bytes in UTF-8, a surrogate pair in UTF-16).
    const std::wstring tail = L"é;\"q\"\"r\"\r\n€;😀\r\nz";
    struct Encoding
    {
        const char* name;
        std::string (*encode)(const std::wstring&);
        size_t unit;
    };
    const Encoding encodings[] = {
        {"UTF-8", [](const std::wstring& t) { return std::string(wxString(t).utf8_str()); }, 1},
        {"UTF-16LE", [](const std::wstring& t) {
             std::string bytes("\xFF\xFE");
             for (wxUniChar c : wxString(t))
             {
                 const uint32_t v = c.GetValue();
                 auto unit = [&bytes](uint32_t u) { bytes += static_cast<char>(u & 0xFF); bytes += static_cast<char>(u >> 8); };
                 if (v >= 0x10000)
                 {
                     unit(0xD800 + ((v - 0x10000) >> 10));
                     unit(0xDC00 + ((v - 0x10000) & 0x3FF));
                 }
                 else
                     unit(v);
             }
             return bytes;
         }, 2},
    };
    for (const Encoding& encoding : encodings)
    {
        for (size_t back = 1; back <= 12; ++back)
        {
            // Places the tail so that the block boundary falls a few units into it. For UTF-8 with
            // back = 10 there are 262,134 'a's, and byte 262,144 is the tail's LF, so the boundary
            // splits CR from LF. For UTF-16 the two-byte mark shifts everything by one unit, and
            // back = 10 again splits CR from LF.
            const size_t padding = (block - back * encoding.unit) / encoding.unit;
            const std::wstring text = std::wstring(padding, L'a') + tail;
            CsvFile file(encoding.encode(text));
            CTable read;
            CTable whole;
            EXPECT_TRUE(read.LoadCSV(file.Path())) << encoding.name << " " << back;
            // The same text parsed whole in memory is the reference that the block-by-block load
            // must match.
            whole.ParseCSV(wxString(text));
            EXPECT_EQ(CellsOf(read), CellsOf(whole)) << encoding.name << " " << back;
            // Three rows: the padding with é and the quoted pair, then € with the emoji, then "z".
            EXPECT_EQ(read.GetNumberRows(), 3) << encoding.name << " " << back;
        }
    }
    // Windows-1252 is told by a byte that UTF-8 cannot have, far beyond the first block.
    std::string bytes(3 * block, 'a');
    bytes += ";\xE9t\xE9";
    CsvFile late(bytes);
    CTable read;
    EXPECT_TRUE(read.LoadCSV(late.Path()));
    EXPECT_EQ(read.GetValue(0, 1), wxS("été"));
}

TEST(CsvTableFiles, RowByRowEachRowIsHandedOverAndLetGo)
{
    CsvFile file("Nom;Prix\r\n\r\nA;\"1\r\n2\"\r\n;B");
    CTable table;
    Cells rows;
    // The callback gets a table holding at most one row at a time. The blank second line comes
    // back as two empty cells, the width of the row before it, and the quoted break stays inside
    // the field.
    EXPECT_TRUE(table.ReadCSVRows(file.Path(), [&rows](CTable& row) {
        EXPECT_LE(row.GetNumberRows(), 1);
        Cells cells = CellsOf(row);
        rows.push_back(cells.empty() ? std::vector<std::string>() : cells[0]);
        return true;
    }));
    EXPECT_EQ(rows, (Cells{{"Nom", "Prix"}, {"", ""}, {"A", "1\r\n2"}, {"", "B"}}));

    // A row that says stop stops the read.
    size_t seen = 0;
    // The callback returns true for the first row and false for the second, so reading stops after
    // two rows and ReadCSVRows returns false.
    EXPECT_FALSE(table.ReadCSVRows(file.Path(), [&seen](CTable&) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2u);
    // A stop asked for by the callback is not an unclosed quote, whereas the open quote below
    // fails the read and sets EndedInQuote, which tells the two failures apart.
    EXPECT_FALSE(table.EndedInQuote());
    CsvFile open("Nom\r\n\"A");
    EXPECT_FALSE(table.ReadCSVRows(open.Path(), [](CTable&) { return true; }));
    EXPECT_TRUE(table.EndedInQuote());
}

TEST(CsvTableFiles, AFileTooLargeToHoldIsRefusedBeforeItIsRead)
{
    // A sparse file one byte longer than 4 GiB, so nothing has to be written to disk.
    SparseFile huge(4294967296LL + 1);
    ASSERT_TRUE(huge.IsOk());
    CTable table;
    Parsed(table, "a");
    // The size alone refuses the load, and the table keeps its earlier cells.
    EXPECT_FALSE(table.LoadCSV(huge.Path()));
    EXPECT_EQ(CellsOf(table), (Cells{{"a"}}));
}

TEST(CsvTableFiles, RunningOutOfMemoryFailsTheLoad)
{
#ifdef TESSAROC_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than a ceiling allows";
#else
    // Two million fields of one character: the text and its cells take about 8 and 16 times the
    // file's 4 MB. Some of the ceilings below leave room for that, some do not.
    std::string bytes;
    // 2,000,000 copies of "x;" make a 4 MB file. The trailing separator adds no column, so a full
    // load has 2,000,000 columns, the last at index 1,999,999.
    for (int i = 0; i < 2000000; ++i)
        bytes += "x;";
    CsvFile file(bytes);
    // The callback returns 0 for a full, correct load and 1 for a refusal that leaves the table
    // without rows. It returns 3 for a refusal that leaves rows behind and 4 for a load with the
    // wrong contents.
    ExpectDoneOrRefusedUnderCeilings(8, 256, [&file] {
        CTable table;
        if (!table.LoadCSV(file.Path()))
            return table.GetNumberRows() == 0 ? 1 : 3;
        return table.GetNumberCols() == 2000000 && table.GetValue(0, 1999999) == "x" ? 0 : 4;
    });
#endif
}
