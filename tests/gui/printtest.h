// Printing in the GUI tests: GTK's print dialog answered with its print-to-file printer, and the PDF it
// writes measured with poppler's tools.
#pragma once

#include "guitest.h"
#include "printdialog.h"
#include "tests/model/commandrun.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <string>

namespace printtest
{
// The text with every run of spaces, tabs, line breaks and no-break spaces as one space.
inline std::string SqueezedBlanks(const std::string& text)
{
    std::string squeezed;
    bool blank = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool nbsp = text.compare(i, 2, "\xC2\xA0") == 0;
        const bool narrow = text.compare(i, 3, "\xE2\x80\xAF") == 0;
        if (nbsp || narrow || text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t' || text[i] == '\f')
        {
            i += nbsp ? 1 : narrow ? 2 : 0;
            blank = true;
            continue;
        }
        if (blank && !squeezed.empty())
            squeezed += ' ';
        blank = false;
        squeezed += text[i];
    }
    return squeezed;
}

// The print system writes the file after the print call returns.
inline bool WaitForPdf(const wxString& path)
{
    return guitest::WaitFor(
        [&] {
            return wxFileName::FileExists(path) &&
                   RunCommand("pdfinfo " + ShellQuoted(path) + " 2>/dev/null").find("Pages:") != std::string::npos;
        },
        10000);
}

inline std::string PdfInfo(const wxString& path)
{
    return RunCommand("pdfinfo " + ShellQuoted(path) + " 2>&1");
}

inline std::string PdfText(const wxString& path)
{
    return RunCommand("pdftotext -layout " + ShellQuoted(path) + " - 2>&1");
}

// The text in the order it was drawn, every run of blanks (line breaks and no-break spaces too) one space:
// a text wrapped over lines reads as it was written.
inline std::string PdfDrawnText(const wxString& path)
{
    return SqueezedBlanks(RunCommand("pdftotext -raw " + ShellQuoted(path) + " - 2>&1"));
}

// Every word with its box in points: <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>.
inline std::string PdfWordBoxes(const wxString& path)
{
    return RunCommand("pdftotext -bbox " + ShellQuoted(path) + " - 2>&1");
}

// The first page at that resolution, in grey or in colour.
inline wxImage PdfPage(const wxString& path, int dpi, bool grey = true)
{
    const wxString png = path + ".page";
    RunCommand(std::string("pdftoppm ") + (grey ? "-gray " : "") + "-singlefile -f 1 -l 1 -r " + std::to_string(dpi) +
        " -png " + ShellQuoted(path) + " " + ShellQuoted(png));
    wxImage image;
    image.LoadFile(png + ".png", wxBITMAP_TYPE_PNG);
    wxRemoveFile(png + ".png");
    return image;
}
}
