// Drawn tab bar: one image per tab, a tab selected on the press sends a button click to its parent.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>
#include <vector>

struct CMyTabItem
{
    int id = -1;
    wxBitmap bitmap;
    wxBitmap hoverBitmap;
    wxBitmap selectedBitmap;
    wxBitmap disabledBitmap; // left empty: a disabled tab shows its normal image
    wxRect rect;
    wxString label;
    bool enabled = true;
    bool hover = false;
    bool selected = false;

    const wxBitmap& StateBitmap() const;
};

class CMyTab : public wxWindow
{
public:
    explicit CMyTab(wxWindow* parent);
    ~CMyTab() override;

    // Appends a tab; false when the normal image is not valid.
    bool AddTab(const wxBitmap& bitmap, int id, const wxBitmap& hoverBitmap, const wxBitmap& selectedBitmap,
                const wxString& label);
    void Realize();
    // Selects an enabled tab other than the selected one and sends its click; nothing otherwise.
    void SelectTab(CMyTabItem* tab);
    // Selects the calendar tab (6299) when there is one.
    void SelectFirstTab();

    CMyTabItem* FindTabAt(const wxPoint& point) const;
    const std::vector<std::unique_ptr<CMyTabItem>>& GetTabs() const { return tabs; }
    CMyTabItem* GetSelectedTab() const { return selectedTab; }
    CMyTabItem* GetHoverTab() const { return hoverTab; }

    wxBitmap background;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);

private:
    void UpdateToolTip();

    std::vector<std::unique_ptr<CMyTabItem>> tabs;
    CMyTabItem* selectedTab = nullptr;
    CMyTabItem* hoverTab = nullptr;
    wxDECLARE_EVENT_TABLE();
};
