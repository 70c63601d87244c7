// Lines of a PDF text box: wrapping at the width, the count the height holds, alignment.
#include <gtest/gtest.h>

#include "platform/pdftextbox.h"

#include <ostream>
#include <vector>

static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
using Lines = std::vector<wxString>;

// Every character one unit wide, 'W' two.
double Width(wxUniChar c)
{
    return c == 'W' ? 2 : 1;
}
}

TEST(PdfTextBox, TextWrapsAtSpacesThenInsideWords)
{
    const struct
    {
        const char* text;
        double width;
        Lines lines;
    } cases[] = {
        {"abc def ghi", 7, {"abc def", "ghi"}},
        {"abc def ghi", 6.5, {"abc", "def", "ghi"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
        {"abc   def", 5, {"abc", "def"}},
        {"WWa b", 5, {"WWa", "b"}},
        {"WWW", 5, {"WW", "W"}},
        {"a\r\nb", 10, {"a", "b"}},
        {"a\n\nb", 10, {"a", "", "b"}},
        {"", 10, {""}},
        {"abc", 0, {"a", "b", "c"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(WrapText(test.text, test.width, Width), test.lines);
    }
}

TEST(PdfTextBox, LinesDrawnAreWhatTheHeightHoldsAligned)
{
    struct Placed
    {
        const char* text;
        double x;
        double top;
    };
    const struct
    {
        const char* name;
        const char* text;
        double width, height, lineHeight;
        int align, verticalAlign;
        std::vector<Placed> lines;
    } cases[] = {
        {"middle of a row", "ab", 10, 7.02, 3, PDF_ALIGN_LEFT, PDF_VALIGN_MIDDLE, {{"ab", 0, 2.01}}},
        {"two lines fit, the third is dropped", "aa bb cc", 3, 7.02, 3, PDF_ALIGN_LEFT, PDF_VALIGN_MIDDLE,
         {{"aa", 0, 0.51}, {"bb", 0, 3.51}}},
        {"bottom", "ab", 10, 4.8, 3, PDF_ALIGN_LEFT, PDF_VALIGN_BOTTOM, {{"ab", 0, 1.8}}},
        {"top", "ab", 10, 4.8, 3, PDF_ALIGN_LEFT, PDF_VALIGN_TOP, {{"ab", 0, 0}}},
        {"right", "abc", 10, 3, 3, PDF_ALIGN_RIGHT, PDF_VALIGN_MIDDLE, {{"abc", 7, 0}}},
        {"centre of a character box", "W", 3.7, 5.7, 3, PDF_ALIGN_CENTRE, PDF_VALIGN_MIDDLE, {{"W", 0.85, 1.35}}},
        {"a box lower than a line draws nothing", "ab", 10, 2.9, 3, PDF_ALIGN_LEFT, PDF_VALIGN_MIDDLE, {}},
        {"an empty line keeps its place", "a\n\nb", 10, 9, 3, PDF_ALIGN_LEFT, PDF_VALIGN_TOP, {{"a", 0, 0}, {"b", 0, 6}}},
        {"spaces alone draw nothing", "   ", 10, 9, 3, PDF_ALIGN_LEFT, PDF_VALIGN_TOP, {}},
        {"exactly as many lines as fit", "a\nb\nc", 10, 9, 3, PDF_ALIGN_LEFT, PDF_VALIGN_BOTTOM,
         {{"a", 0, 0}, {"b", 0, 3}, {"c", 0, 6}}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::vector<CPdfTextLine> lines = LayoutTextBox(test.text, test.width, test.height, test.lineHeight,
                                                              test.align, test.verticalAlign, Width);
        ASSERT_EQ(lines.size(), test.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(lines[i].text, test.lines[i].text);
            EXPECT_NEAR(lines[i].x, test.lines[i].x, 1e-9);
            EXPECT_NEAR(lines[i].top, test.lines[i].top, 1e-9);
        }
    }
}

TEST(PdfTextBox, TextIsSetSmallerUntilAllOfItStandsInTheBox)
{
    // Widths at 1 pt of Width, a line as high as the size.
    const struct
    {
        const char* name;
        const char* text;
        double width, height, size, minSize, fitted;
    } cases[] = {
        {"fits as it is", "ab", 20, 10, 8, 5, 8},
        {"a word wider than the box", "abcd", 20, 10, 8, 2, 5},
        {"lines more than the height holds", "ab cd ef", 20, 10, 8, 2, 4},
        {"line breaks count", "a\nb\nc", 20, 9, 8, 2, 3},
        {"never below the floor", "abcdefgh", 10, 10, 8, 2, 2},
        {"never larger than asked", "ab", 20, 10, 4, 5, 4},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_DOUBLE_EQ(FitTextBoxSize(test.text, test.width, test.height, test.size, test.minSize, 1, Width),
                         test.fitted);
    }
}
