// Drawn status bar: a tiled background and one line of text.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

class CMyStatusBar : public wxWindow
{
public:
    explicit CMyStatusBar(wxWindow* parent);

    // Keeps the client width and takes the background image's height.
    void FitToBackground();

    wxBitmap background;
    wxString text; // assigned by the main window, which then repaints the bar

protected:
    void OnPaint(wxPaintEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
