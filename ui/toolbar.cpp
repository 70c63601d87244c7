#include "ui/toolbar.h"

#include "ui/barlayout.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

#include <algorithm>

const wxBitmap& CMyToolBarItem::StateBitmap() const
{
    if (!enabled)
        return ImageOrNormal(disabledBitmap, bitmap);
    if (pressed)
        return ImageOrNormal(pressedBitmap, bitmap);
    return hover ? ImageOrNormal(hoverBitmap, bitmap) : bitmap;
}

wxBEGIN_EVENT_TABLE(CMyToolBar, wxWindow)
    EVT_PAINT(CMyToolBar::OnPaint)
    EVT_ENTER_WINDOW(CMyToolBar::OnMouseMove)
    EVT_LEAVE_WINDOW(CMyToolBar::OnMouseMove)
    EVT_MOTION(CMyToolBar::OnMouseMove)
    EVT_LEFT_DOWN(CMyToolBar::OnLeftDown)
    EVT_LEFT_DCLICK(CMyToolBar::OnLeftDown)
    EVT_LEFT_UP(CMyToolBar::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(CMyToolBar::OnCaptureLost)
wxEND_EVENT_TABLE()

CMyToolBar::CMyToolBar(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE, "panel")
{
    SetUpDrawnBar(this);
}

CMyToolBar::~CMyToolBar()
{
    if (HasCapture())
        ReleaseMouse();
}

bool CMyToolBar::AddTool(const wxBitmap& bitmap, int id, const wxBitmap& hoverBitmap, const wxBitmap& pressedBitmap,
                         const wxBitmap& disabledBitmap, const wxString& label)
{
    if (!bitmap.IsOk())
        return false;
    auto tool = std::make_unique<CMyToolBarItem>();
    tool->id = id;
    tool->kind = 1;
    tool->bitmap = bitmap;
    tool->hoverBitmap = hoverBitmap;
    tool->pressedBitmap = pressedBitmap;
    tool->disabledBitmap = disabledBitmap;
    tool->label = label;
    tools.push_back(std::move(tool));
    return true;
}

void CMyToolBar::Realize()
{
    std::vector<wxSize> sizes;
    for (const auto& tool : tools)
        sizes.push_back(tool->bitmap.GetSize());
    std::vector<wxRect> rects;
    toolsWidth = LayoutBarItems(sizes, rects);
    height = background.IsOk() ? background.GetHeight() : 0;
    for (size_t i = 0; i < tools.size(); ++i)
    {
        tools[i]->rect = rects[i];
        height = std::max(height, rects[i].height);
    }
    SetClientSize(GetClientSize().x, height);
}

bool CMyToolBar::EnableTool(int id, bool enable)
{
    for (const auto& tool : tools)
        if (tool->id == id)
        {
            tool->enabled = enable;
            Refresh();
            return true;
        }
    return false;
}

bool CMyToolBar::GetToolRect(int id, wxRect& rect) const
{
    for (const auto& tool : tools)
        if (tool->id == id)
        {
            rect = tool->rect;
            return true;
        }
    return false;
}

CMyToolBarItem* CMyToolBar::FindToolAt(const wxPoint& point) const
{
    for (const auto& tool : tools)
        if (tool->rect.Contains(point))
            return tool.get();
    return nullptr;
}

void CMyToolBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    DrawTiledBackground(dc, background, client.x);
    for (const auto& tool : tools)
        dc.DrawBitmap(tool->StateBitmap(), tool->rect.x, tool->rect.y, true);
}

void CMyToolBar::SetHoverTool(CMyToolBarItem* tool)
{
    if (tool == hoverTool)
        return;
    if (hoverTool)
        hoverTool->hover = false;
    hoverTool = nullptr;
    if (tool && tool->enabled)
    {
        hoverTool = tool;
        tool->hover = true;
    }
    UpdateToolTip();
    Refresh();
}

void CMyToolBar::UpdateToolTip()
{
    if (!hoverTool)
    {
        UnsetToolTip();
        return;
    }
    // Emptied first so that a tooltip on screen takes the new label at once.
    SetToolTip(wxString());
    SetToolTip(hoverTool->label);
}

void CMyToolBar::OnMouseMove(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
        SetHoverTool(event.Leaving() ? nullptr : FindToolAt(event.GetPosition()));
    event.Skip();
}

void CMyToolBar::OnLeftDown(wxMouseEvent& event)
{
    if (!HasCapture())
        CaptureMouse();
    if (pressedTool)
        pressedTool->pressed = false;
    pressedTool = nullptr;
    CMyToolBarItem* tool = FindToolAt(event.GetPosition());
    if (tool && tool->enabled)
    {
        pressedTool = tool;
        tool->pressed = true;
        Refresh();
    }
    UnsetToolTip();
    event.Skip();
}

void CMyToolBar::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    if (CMyToolBarItem* tool = pressedTool)
    {
        // Drawn pressed while its command runs (a popup menu, say).
        if (FindToolAt(event.GetPosition()) == tool)
            Click(tool);
        tool->pressed = false;
        pressedTool = nullptr;
        Refresh();
    }
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    SetHoverTool(GetClientRect().Contains(pointer) ? FindToolAt(pointer) : nullptr);
    event.Skip();
}

void CMyToolBar::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (pressedTool)
    {
        pressedTool->pressed = false;
        pressedTool = nullptr;
        Refresh();
    }
}

void CMyToolBar::Click(CMyToolBarItem* tool)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    wxCommandEvent command(wxEVT_MENU, tool->id);
    command.SetEventObject(this);
    command.SetInt(0);
    parent->GetEventHandler()->ProcessEvent(command);
}
