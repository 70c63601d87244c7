#include "platform/gui/windowtext.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/tokenzr.h>

namespace
{
// A line in the DC's font and colour. The toolkit's DC measures each text it draws again, for a bounding box
// nobody reads here: its graphics context draws without measuring.
void DrawLine(wxDC& dc, const wxString& text, int x, int y)
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (context && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT)
        context->DrawText(text, x, y);
    else
        dc.DrawText(text, x, y);
}
}

std::vector<wxString> WrapText(const wxString& text, int width, const std::function<int(const wxString&)>& measure)
{
    std::vector<wxString> lines;
    wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (paragraphs.HasMoreTokens())
    {
        wxString paragraph = paragraphs.GetNextToken();
        if (paragraph.EndsWith("\r"))
            paragraph.RemoveLast();
        wxString line;
        wxStringTokenizer words(paragraph, " ", wxTOKEN_STRTOK);
        while (words.HasMoreTokens())
        {
            const wxString word = words.GetNextToken();
            if (line.empty())
            {
                line = word;
                continue;
            }
            const wxString longer = line + " " + word;
            if (measure(longer) <= width)
                line = longer;
            else
            {
                lines.push_back(line);
                line = word;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

void DrawWrappedText(wxDC& dc, const wxString& text, const wxRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0 || text.empty())
        return;
    DrawTextLines(dc, WrapTextFor(dc, text, rect), rect);
}

std::vector<wxString> WrapTextFor(wxDC& dc, const wxString& text, const wxRect& rect)
{
    return WrapText(text, rect.width, [&dc](const wxString& s) { return dc.GetTextExtent(s).x; });
}

void DrawTextLines(wxDC& dc, const std::vector<wxString>& lines, const wxRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0 || lines.empty())
        return;
    DrawTextLines(dc, lines, rect, dc.GetCharHeight());
}

void DrawTextLines(wxDC& dc, const std::vector<wxString>& lines, const wxRect& rect, int lineHeight)
{
    if (rect.width <= 0 || rect.height <= 0 || lines.empty())
        return;
    wxDCClipper clip(dc, rect);
    int y = rect.y;
    for (const wxString& line : lines)
    {
        if (y >= rect.GetBottom() + 1)
            break;
        if (!line.empty())
            DrawLine(dc, line, rect.x, y);
        y += lineHeight;
    }
}

void DrawCentredLine(wxDC& dc, const wxString& text, const wxRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0 || text.empty())
        return;
    wxDCClipper clip(dc, rect);
    const wxSize extent = dc.GetTextExtent(text);
    DrawLine(dc, text, rect.x + (rect.width - extent.x) / 2, rect.y + (rect.height - extent.y) / 2);
}
