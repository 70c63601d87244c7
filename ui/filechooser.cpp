#include "ui/filechooser.h"

#include <wx/filedlg.h>

namespace
{
CsvFileChooser& Chooser()
{
    static CsvFileChooser chooser;
    return chooser;
}
}

bool ChooseCsvFile(wxWindow* parent, const wxString& message, const wxString& defaultFile, long style,
                   wxString& path)
{
    return ChooseFile(parent, message, defaultFile,
                      wxS("Fichiers CSV (séparateur: point-virgule)|*.csv|Tous les fichiers|*.*"), style, path);
}

bool ChooseFile(wxWindow* parent, const wxString& message, const wxString& defaultFile, const wxString& wildcard,
                long style, wxString& path)
{
    if (Chooser())
        return Chooser()(message, defaultFile, style, path);
    wxFileDialog dialog(parent, message, wxString(), defaultFile, wildcard, style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}

CsvFileChooser SetCsvFileChooser(CsvFileChooser chooser)
{
    CsvFileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}
