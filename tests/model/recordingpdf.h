// A PDF writer that only records what is drawn: pages with their template, and every text box with the
// corner, size, font and colour it was drawn with.
#pragma once

#include "platform/pdfwriter.h"

#include <wx/string.h>

#include <vector>

struct CRecordedText
{
    int page;
    double x;
    double y;
    double width;
    double height;
    wxString text;
    int align;
    int verticalAlign;
    wxString family;
    int style;
    double size;
    unsigned long colour;
};

class CRecordingPdf : public CPdfWriter
{
public:
    void SetTitle(const wxString& text) override { title = text; }
    void SetAuthor(const wxString& text) override { author = text; }
    void SetCreator(const wxString& text) override { creator = text; }
    void SetDisplayMode(int zoomMode, int layoutMode, double factor) override
    {
        zoom = zoomMode;
        layout = layoutMode;
        zoomFactor = factor;
    }
    int SetSourceFile(const wxString& path, const wxString&) override
    {
        sourcePath = path;
        return sourcePages;
    }
    int ImportPage(int page, int box) override
    {
        importedBoxes.push_back(box);
        return page >= 1 && page <= sourcePages ? page : 0;
    }
    void AddPage() override { templates.push_back(-1); }
    void UseTemplate(int id, double x, double y, double width, double height) override
    {
        if (!templates.empty())
            templates.back() = id;
        templatePlacedOwnWay = templatePlacedOwnWay && x == -1 && y == -1 && width == 0 && height == 0;
    }
    void SetTextColour(unsigned char red, unsigned char green, unsigned char blue) override
    {
        colour = (static_cast<unsigned long>(red) << 16) | (green << 8) | blue;
    }
    void SetFont(const wxString& fontFamily, int fontStyle, double fontSize) override
    {
        family = fontFamily;
        style = fontStyle;
        size = fontSize;
    }
    void SetFontSize(double fontSize) override { size = fontSize; }
    double GetFontSize() const override { return size; }
    // Every character half an em wide, 'W' a whole one.
    double GetStringWidth(const wxString& text) override
    {
        double ems = 0;
        for (wxUniChar c : text)
            ems += c == 'W' ? 1 : 0.5;
        return ems * size * 25.4 / 72;
    }
    void SetXY(double atX, double atY) override
    {
        x = atX;
        y = atY;
    }
    void TextBox(double width, double height, const wxString& text, int align, int verticalAlign) override
    {
        texts.push_back(CRecordedText{static_cast<int>(templates.size()) - 1, x, y, width, height, text, align,
                                      verticalAlign, family, style, size, colour});
    }
    bool SaveAsFile(const wxString& path, int* error) override
    {
        savedPath = path;
        if (error)
            *error = saveError;
        return saveError == 0;
    }

    // The texts drawn on a page, or everywhere with -1, that are exactly this text.
    std::vector<CRecordedText> Find(const wxString& text, int page = -1) const
    {
        std::vector<CRecordedText> found;
        for (const CRecordedText& drawn : texts)
            if (drawn.text == text && (page < 0 || drawn.page == page))
                found.push_back(drawn);
        return found;
    }

    // What the source file gives and how saving ends.
    int sourcePages = 2;
    int saveError = 0;

    wxString title, author, creator, sourcePath, savedPath;
    int zoom = -1;
    int layout = -1;
    double zoomFactor = 0;
    std::vector<int> importedBoxes;
    // The template id of each page (-1 before UseTemplate).
    std::vector<int> templates;
    bool templatePlacedOwnWay = true;
    std::vector<CRecordedText> texts;

private:
    wxString family;
    int style = -1;
    double size = 0;
    unsigned long colour = 0;
    double x = 0;
    double y = 0;
};
