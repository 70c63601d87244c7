// Drawn tool bar: a tiled background and one image per tool, sending menu commands to its parent.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>
#include <vector>

struct CMyToolBarItem
{
    int id = -1;
    int kind = 0; // 1: push tool
    wxBitmap bitmap;
    wxBitmap hoverBitmap;
    wxBitmap pressedBitmap;
    wxBitmap disabledBitmap;
    wxRect rect;
    wxString label; // the tooltip
    bool enabled = true;
    bool hover = false;
    bool pressed = false;
    bool checked = false;

    // The image for the tool's state, or the normal one when that image is empty.
    const wxBitmap& StateBitmap() const;
};

class CMyToolBar : public wxWindow
{
public:
    explicit CMyToolBar(wxWindow* parent);
    ~CMyToolBar() override;

    // Appends a push tool; false (nothing added) when the normal image is not valid.
    bool AddTool(const wxBitmap& bitmap, int id, const wxBitmap& hoverBitmap, const wxBitmap& pressedBitmap,
                 const wxBitmap& disabledBitmap, const wxString& label);
    // Lays the tools out side by side and sets the bar's height.
    void Realize();
    // False when no tool has that id.
    bool EnableTool(int id, bool enable);
    bool GetToolRect(int id, wxRect& rect) const;

    CMyToolBarItem* FindToolAt(const wxPoint& point) const;
    const std::vector<std::unique_ptr<CMyToolBarItem>>& GetTools() const { return tools; }
    CMyToolBarItem* GetPressedTool() const { return pressedTool; }
    CMyToolBarItem* GetHoverTool() const { return hoverTool; }

    int toolsWidth = 0; // sum of the tools' widths
    int height = 0;     // the bar's height
    wxBitmap background;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

private:
    void SetHoverTool(CMyToolBarItem* tool);
    void UpdateToolTip();
    void Click(CMyToolBarItem* tool);

    std::vector<std::unique_ptr<CMyToolBarItem>> tools;
    CMyToolBarItem* pressedTool = nullptr;
    CMyToolBarItem* hoverTool = nullptr;
    wxDECLARE_EVENT_TABLE();
};
