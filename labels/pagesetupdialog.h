// "Mise en page": the left and top margins of the current label-sheet format, with a preview of the sheet,
// the format's default margins on request and a check against the printer's printable area.
#pragma once

#include "labels/labelformat.h"
#include "labels/pagesetuplayout.h"

#include <wx/dialog.h>


class wxGraphicsContext;
class wxTextCtrl;

enum
{
    ID_LEFT_MARGIN = 6999,
    ID_TOP_MARGIN = 7000
};

class CMyPageSetupDialog : public wxDialog
{
public:
    explicit CMyPageSetupDialog(wxWindow* parent);

    // False, after saying why, while a margin cannot be used or lies in the printer's unprintable border.
    bool CheckMargins();

    const CLabelFormat& GetFormat() const { return format; }
    wxTextCtrl* GetLeftMarginCtrl() const { return leftMarginCtrl; }
    wxTextCtrl* GetTopMarginCtrl() const { return topMarginCtrl; }
    const wxRect& GetPreviewRect() const { return previewRect; }
    const wxRect& GetShadowRect() const { return shadowRect; }

protected:
    void OnPaint(wxPaintEvent& event);
    void OnLeftMarginChanged(wxCommandEvent& event);
    void OnTopMarginChanged(wxCommandEvent& event);
    void OnRestore(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    void CreateControls();
    void LayoutPreview();
    void UpdateMarginFields();
    void RefreshPreview();
    // Says which margin keeps the grid on the page and puts the field's text up for retyping.
    void RefuseMargin(const wxString& which, double largest, wxTextCtrl* field);
    void DrawPreviewShadow(wxDC& dc) const;
    void DrawPreviewPage(wxDC& dc) const;
    void DrawPreviewLabels(wxGraphicsContext* gc) const;

    wxRect previewRect;
    wxRect shadowRect;
    wxTextCtrl* leftMarginCtrl = nullptr;
    wxTextCtrl* topMarginCtrl = nullptr;
    CLabelFormat format;
    wxDECLARE_EVENT_TABLE();
};
