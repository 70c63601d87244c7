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

// The first page at that resolution, in grey.
inline wxImage PdfPage(const wxString& path, int dpi)
{
    const wxString png = path + ".page";
    RunCommand("pdftoppm -gray -singlefile -f 1 -l 1 -r " + std::to_string(dpi) + " -png " + ShellQuoted(path) + " " +
        ShellQuoted(png));
    wxImage image;
    image.LoadFile(png + ".png", wxBITMAP_TYPE_PNG);
    wxRemoveFile(png + ".png");
    return image;
}
}
