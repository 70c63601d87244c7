// Printing in the GUI tests: GTK's print dialog answered with its print-to-file printer, and the PDF it
// writes measured with poppler's tools.
#pragma once

#include "guitest.h"
#include "printdialog.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <string>

namespace printtest
{
// The standard output of a command.
inline std::string Run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t read;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, read);
        pclose(pipe);
    }
    return output;
}

inline std::string Quoted(const wxString& path)
{
    std::string quoted = "'";
    for (char c : std::string(path.utf8_str()))
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The print system writes the file after the print call returns.
inline bool WaitForPdf(const wxString& path)
{
    return guitest::WaitFor(
        [&] {
            return wxFileName::FileExists(path) &&
                   Run("pdfinfo " + Quoted(path) + " 2>/dev/null").find("Pages:") != std::string::npos;
        },
        10000);
}

inline std::string PdfInfo(const wxString& path)
{
    return Run("pdfinfo " + Quoted(path) + " 2>&1");
}

inline std::string PdfText(const wxString& path)
{
    return Run("pdftotext -layout " + Quoted(path) + " - 2>&1");
}

// The first page at that resolution, in grey.
inline wxImage PdfPage(const wxString& path, int dpi)
{
    const wxString png = path + ".page";
    Run("pdftoppm -gray -singlefile -f 1 -l 1 -r " + std::to_string(dpi) + " -png " + Quoted(path) + " " +
        Quoted(png));
    wxImage image;
    image.LoadFile(png + ".png", wxBITMAP_TYPE_PNG);
    wxRemoveFile(png + ".png");
    return image;
}
}
