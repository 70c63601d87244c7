// The CSV table: safe reads, growing writes, look-ups, the reader's grammar and the writer.
#include <gtest/gtest.h>

#include "model/table.h"
#include "tests/model/filebytes.h"

#include <string>
#include <vector>

namespace
{
using Cells = std::vector<std::vector<std::string>>;

// Every cell, row by row, in UTF-8 so that a failure prints readably.
Cells CellsOf(CTable& table)
{
    Cells cells(table.GetNumberRows());
    for (int row = 0; row < table.GetNumberRows(); ++row)
    {
        for (int col = 0; col < table.GetNumberCols(); ++col)
            cells[row].push_back(std::string(table.GetValue(row, col).utf8_str()));
    }
    return cells;
}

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
    const Case cases[] = {
        {"two rows, the short one padded", "a;b\r\nc", {{"a", "b"}, {"c", ""}}},
        {"empty middle field", "a;;c", {{"a", "", "c"}}},
        {"trailing separator adds no column", "a;b;", {{"a", "b"}}},
        {"quoted separator, line break and doubled quote", "\"x;y\r\nz\"\"q\";w", {{"x;y\r\nz\"q", "w"}}},
        {"LF LF is one break", "a\n\nb", {{"a"}, {"b"}}},
        {"CR LF CR LF leaves an empty row", "a\r\n\r\nb", {{"a"}, {""}, {"b"}}},
        {"CR CR is two breaks", "a\r\rb", {{"a"}, {""}, {"b"}}},
        {"LF CR is two breaks", "a\n\rb", {{"a"}, {""}, {"b"}}},
        {"empty text", "", {}},
        {"blank lines and separators at the end add nothing", "a\r\n\r\n;;\r\n", {{"a"}}},
        {"unclosed quote gives an empty last cell", "a;\"bc;d\r\ne", {{"a", ""}}},
        {"empty quoted field grows the table", "\"\"", {{""}}},
        {"text after a closing quote replaces the value", "\"ab\"cd;e", {{"cd", "e"}}},
        {"blanks are kept", " a ;b ", {{" a ", "b "}}},
        {"a quote inside an unquoted field is text", "x\"y;z", {{"x\"y", "z"}}},
        {"later rows may be wider", "a\r\nb;c;d", {{"a", "", ""}, {"b", "c", "d"}}},
        {"non-ASCII text", u8"Éthanol;€", {{u8"Éthanol", u8"€"}}},
    };
    for (const Case& c : cases)
    {
        CTable table;
        EXPECT_TRUE(table.ParseCSV(wxString::FromUTF8(c.text))) << c.name;
        EXPECT_EQ(CellsOf(table), c.cells) << c.name;
    }
}

TEST(CsvTableGrammar, ParsingAgainEmptiesTheCellsAndKeepsTheSize)
{
    CTable table;
    Parsed(table, "a;b\r\nc;d");
    EXPECT_EQ(CellsOf(Parsed(table, "x")), (Cells{{"x", ""}, {"", ""}}));
}

TEST(CsvTable, ReadsOutsideTheTableAreEmpty)
{
    CTable table;
    EXPECT_EQ(table.GetValue(0, 0), "");
    Parsed(table, "a;b\r\nc;d");
    EXPECT_EQ(table.GetValue(1, 1), "d");
    EXPECT_EQ(table.GetValue(-1, 0), "");
    EXPECT_EQ(table.GetValue(0, -1), "");
    EXPECT_EQ(table.GetValue(0, 2), "");
    EXPECT_EQ(table.GetValue(2, 0), "");
    EXPECT_TRUE(table.IsEmptyRow(-1));
    EXPECT_TRUE(table.IsEmptyRow(2));
    EXPECT_FALSE(table.IsEmptyRow(1));
    EXPECT_TRUE(Parsed(table, "a;b\r\n;").IsEmptyRow(1));
}

TEST(CsvTable, WritesGrowTheTable)
{
    CTable table;
    EXPECT_TRUE(table.SetValueGrow(2, 3, "z"));
    EXPECT_EQ(CellsOf(table), (Cells{{"", "", "", ""}, {"", "", "", ""}, {"", "", "", "z"}}));
    EXPECT_TRUE(table.SetValueGrow(0, 0, "a"));
    EXPECT_EQ(table.GetNumberRows(), 3);
    EXPECT_EQ(table.GetNumberCols(), 4);

    EXPECT_FALSE(table.SetValueGrow(-1, 0, "x"));
    EXPECT_FALSE(table.SetValueGrow(0, -1, "x"));
    EXPECT_EQ(table.GetNumberRows(), 3);
    EXPECT_EQ(table.GetNumberCols(), 4);
}

TEST(CsvTable, LookUpsSkipTheHeaderRowAndFollowTheirCaseRules)
{
    CTable table;
    Parsed(table, u8"x;Nom;Éther\r\ny;a\r\nx;b\r\nX;c");
    EXPECT_EQ(table.FindRow(0, "x"), 2);
    EXPECT_EQ(table.FindRow(0, "X"), 3);
    EXPECT_EQ(table.FindRow(0, "z"), -1);
    EXPECT_EQ(table.FindRow(3, ""), -1);
    EXPECT_EQ(table.FindRow(-1, ""), -1);
    EXPECT_EQ(table.FindRowNoCase(0, "X"), 2);
    EXPECT_EQ(table.FindRowNoCase(1, "B"), 2);
    EXPECT_EQ(table.FindRowNoCase(5, "b"), -1);

    EXPECT_EQ(table.FindColumn(0, "NOM"), 1);
    EXPECT_EQ(table.FindColumn(0, wxS("éTHER")), 2);
    EXPECT_EQ(table.FindColumn(0, "Prix"), -1);
    EXPECT_EQ(table.FindColumn(4, "x"), -1);
    EXPECT_EQ(table.FindColumn(-1, "x"), -1);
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
    EXPECT_EQ(file.Bytes(), "a;;\"b;c\"\r\n"
                            "\r\n"
                            "\"\n\";\"dit \"\"oui\"\"\";\"l1\r\nl2\"\r\n"
                            "\"\r\";\xC9thanol 5 \x80;\r\n");

    CTable loaded;
    ASSERT_TRUE(loaded.LoadCSV(file.Path()));
    EXPECT_EQ(CellsOf(loaded), CellsOf(table));
}

TEST(CsvTableWriter, EmptyCellsAtTheEndAreWrittenButNotReadBack)
{
    CTable table;
    table.SetValueGrow(0, 0, "a");
    table.SetValueGrow(2, 1, "");
    CsvFile file;
    ASSERT_TRUE(table.SaveCSV(file.Path()));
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
    EXPECT_EQ(file.Bytes(), "\xEF\xBB\xBF" u8"H₂O;\"α;é\"\r\n");
    CTable loaded;
    ASSERT_TRUE(loaded.LoadCSV(file.Path()));
    EXPECT_EQ(CellsOf(loaded), CellsOf(table));
}

TEST(CsvTableWriter, AFailedWriteLeavesAnExistingFileAsItWas)
{
    CsvFile file("garder\r\n");
    CTable table;
    wxString broken = "a";
    broken += wxUniChar(0xD800); // a lone surrogate has no encoded form at all
    table.SetValueGrow(0, 0, broken);
    EXPECT_FALSE(table.SaveCSV(file.Path()));
    EXPECT_EQ(file.Bytes(), "garder\r\n");

    table.SetValueGrow(0, 0, "a");
    EXPECT_FALSE(table.SaveCSV(file.MissingPath() + "/dans/un/dossier/absent.csv"));
}

TEST(CsvTableFiles, LoadFailsOnlyWhenTheFileCannotBeRead)
{
    CsvFile file;
    CTable table;
    Parsed(table, "a");
    EXPECT_FALSE(table.LoadCSV(file.MissingPath()));
    EXPECT_EQ(CellsOf(table), (Cells{{"a"}}));

    EXPECT_TRUE(table.LoadCSV(file.Path()));
    EXPECT_EQ(CellsOf(table), (Cells{{""}}));

    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"Windows-1252", "\xC9thanol;5 \x80\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xC3\x89thanol;5 \xE2\x82\xAC\r\n"},
        {"UTF-8 without a mark", "\xC3\x89thanol;5 \xE2\x82\xAC\r\n"},
        {"UTF-16LE", std::string("\xFF\xFE\xC9\0t\0h\0a\0n\0o\0l\0;\0005\0 \0\xAC\x20\r\0\n\0", 28)},
    };
    for (const Case& c : cases)
    {
        CsvFile encoded(c.bytes);
        CTable read;
        EXPECT_TRUE(read.LoadCSV(encoded.Path())) << c.name;
        EXPECT_EQ(CellsOf(read), (Cells{{u8"Éthanol", u8"5 €"}})) << c.name;
    }
}
