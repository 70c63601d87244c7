#include "platform/pdftextbox.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounding in sums of widths must not break a line that fits exactly.
const double k_slack = 1e-9;

double LineWidth(const wxString& line, const PdfCharWidth& charWidth)
{
    double width = 0;
    for (wxUniChar c : line)
        width += charWidth(c);
    return width;
}

void TrimSpaces(wxString& line)
{
    line.Trim(true);
}

void WrapParagraph(const wxString& paragraph, double width, const PdfCharWidth& charWidth,
                   std::vector<wxString>& lines)
{
    wxString line;
    double lineWidth = 0;
    // The last space of the line and the width of what stands after it.
    int lastSpace = -1;
    double afterSpace = 0;
    for (wxUniChar c : paragraph)
    {
        const double w = charWidth(c);
        if (c == ' ')
        {
            line += c;
            lineWidth += w;
            lastSpace = static_cast<int>(line.length()) - 1;
            afterSpace = 0;
            continue;
        }
        if (lineWidth + w > width + k_slack && !line.empty())
        {
            if (lastSpace >= 0)
            {
                wxString head = line.Left(lastSpace);
                TrimSpaces(head);
                lines.push_back(head);
                line = line.Mid(lastSpace + 1);
                lineWidth = afterSpace;
            }
            else
            {
                lines.push_back(line);
                line.clear();
                lineWidth = 0;
            }
            lastSpace = -1;
            afterSpace = 0;
            // The rest of the word may still not fit with this character: break it again.
            if (lineWidth + w > width + k_slack && !line.empty())
            {
                lines.push_back(line);
                line.clear();
                lineWidth = 0;
            }
        }
        line += c;
        lineWidth += w;
        afterSpace += w;
    }
    TrimSpaces(line);
    lines.push_back(line);
}
}

std::vector<wxString> WrapText(const wxString& text, double width, const PdfCharWidth& charWidth)
{
    std::vector<wxString> lines;
    wxString paragraph;
    for (wxUniChar c : text)
    {
        if (c == '\r')
            continue;
        if (c == '\n')
        {
            WrapParagraph(paragraph, width, charWidth, lines);
            paragraph.clear();
            continue;
        }
        paragraph += c;
    }
    WrapParagraph(paragraph, width, charWidth, lines);
    return lines;
}

std::vector<CPdfTextLine> LayoutTextBox(const wxString& text, double width, double height, double lineHeight,
                                        int align, int verticalAlign, const PdfCharWidth& charWidth)
{
    std::vector<CPdfTextLine> placed;
    if (text.empty() || !(lineHeight > 0))
        return placed;
    std::vector<wxString> lines = WrapText(text, width, charWidth);
    const double fitting = std::floor(height / lineHeight + k_slack);
    if (!(fitting >= 1))
        return placed;
    if (static_cast<double>(lines.size()) > fitting)
        lines.resize(static_cast<size_t>(fitting));

    const double used = static_cast<double>(lines.size()) * lineHeight;
    double top = 0;
    if (verticalAlign == PDF_VALIGN_MIDDLE)
        top = (height - used) / 2;
    else if (verticalAlign == PDF_VALIGN_BOTTOM)
        top = height - used;
    for (const wxString& line : lines)
    {
        CPdfTextLine out;
        out.text = line;
        out.top = top;
        const double lineWidth = LineWidth(line, charWidth);
        if (align == PDF_ALIGN_CENTRE)
            out.x = (width - lineWidth) / 2;
        else if (align == PDF_ALIGN_RIGHT)
            out.x = width - lineWidth;
        top += lineHeight;
        if (!line.empty())
            placed.push_back(out);
    }
    return placed;
}

double FitTextBoxSize(const wxString& text, double width, double height, double size, double minSize,
                      double pointLength, const PdfCharWidth& charWidth)
{
    // The widest word and the lines of the text at a size.
    double widest = 0;
    double word = 0;
    for (wxUniChar c : text)
    {
        if (c == ' ' || c == '\n' || c == '\r')
            word = 0;
        else
            widest = std::max(widest, word += charWidth(c));
    }
    for (double at = size; at > minSize; at -= 0.25)
    {
        const PdfCharWidth scaled = [&](wxUniChar c) { return charWidth(c) * at; };
        if (widest * at > width + k_slack)
            continue;
        const double lineHeight = at * pointLength;
        if (static_cast<double>(WrapText(text, width, scaled).size()) <= std::floor(height / lineHeight + k_slack))
            return at;
    }
    return std::min(size, minSize);
}
