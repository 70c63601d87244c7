#include "ui/tabbar.h"

#include "ui/barlayout.h"
#include "ui/ids.h"

#include <wx/dcbuffer.h>

#include <algorithm>

const wxBitmap& CMyTabItem::StateBitmap() const
{
    if (!enabled)
        return ImageOrNormal(disabledBitmap, bitmap);
    if (selected)
        return ImageOrNormal(selectedBitmap, bitmap);
    return hover ? ImageOrNormal(hoverBitmap, bitmap) : bitmap;
}

wxBEGIN_EVENT_TABLE(CMyTab, wxWindow)
    EVT_PAINT(CMyTab::OnPaint)
    EVT_ENTER_WINDOW(CMyTab::OnMouseMove)
    EVT_LEAVE_WINDOW(CMyTab::OnMouseMove)
    EVT_MOTION(CMyTab::OnMouseMove)
    EVT_LEFT_DOWN(CMyTab::OnLeftDown)
wxEND_EVENT_TABLE()

CMyTab::CMyTab(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE, "panel")
{
    SetUpDrawnBar(this);
}

CMyTab::~CMyTab() = default;

bool CMyTab::AddTab(const wxBitmap& bitmap, int id, const wxBitmap& hoverBitmap, const wxBitmap& selectedBitmap,
                    const wxString& label)
{
    if (!bitmap.IsOk())
        return false;
    auto tab = std::make_unique<CMyTabItem>();
    tab->id = id;
    tab->bitmap = bitmap;
    tab->hoverBitmap = hoverBitmap;
    tab->selectedBitmap = selectedBitmap;
    tab->label = label;
    tabs.push_back(std::move(tab));
    return true;
}

void CMyTab::Realize()
{
    std::vector<wxSize> sizes;
    for (const auto& tab : tabs)
        sizes.push_back(tab->bitmap.GetSize());
    std::vector<wxRect> rects;
    LayoutBarItems(sizes, rects);
    int height = 0;
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        tabs[i]->rect = rects[i];
        height = std::max(height, rects[i].height);
    }
    SetClientSize(GetClientSize().x, height);
}

CMyTabItem* CMyTab::FindTabAt(const wxPoint& point) const
{
    for (const auto& tab : tabs)
        if (tab->rect.Contains(point))
            return tab.get();
    return nullptr;
}

void CMyTab::SelectTab(CMyTabItem* tab)
{
    if (!tab || !tab->enabled || tab == selectedTab)
        return;
    if (selectedTab)
        selectedTab->selected = false;
    selectedTab = tab;
    tab->selected = true;
    Refresh();
    Update();
    if (wxWindow* parent = GetParent())
    {
        wxCommandEvent click(wxEVT_BUTTON, tab->id);
        click.SetEventObject(this);
        parent->GetEventHandler()->ProcessEvent(click);
    }
}

void CMyTab::SelectFirstTab()
{
    for (const auto& tab : tabs)
        if (tab->id == ID_TAB_CALENDAR)
        {
            SelectTab(tab.get());
            return;
        }
}

void CMyTab::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DrawTiledBackground(dc, background, GetClientSize().x);
    for (const auto& tab : tabs)
        dc.DrawBitmap(tab->StateBitmap(), tab->rect.x, tab->rect.y, true);
}

void CMyTab::UpdateToolTip()
{
    ShowItemToolTip(this, hoverTab ? &hoverTab->label : nullptr);
}

void CMyTab::OnMouseMove(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
    {
        CMyTabItem* tab = event.Leaving() ? nullptr : FindTabAt(event.GetPosition());
        if (tab != hoverTab)
        {
            if (hoverTab)
                hoverTab->hover = false;
            hoverTab = nullptr;
            if (tab && tab->enabled)
            {
                hoverTab = tab;
                tab->hover = true;
            }
            UpdateToolTip();
            Refresh();
        }
    }
    event.Skip();
}

void CMyTab::OnLeftDown(wxMouseEvent& event)
{
    UnsetToolTip();
    if (event.GetId() != -1)
    {
        // The selection runs after the press has been fully handled (focus, capture).
        event.SetId(-1);
        event.Skip();
        GetEventHandler()->QueueEvent(event.Clone());
        return;
    }
    SelectTab(FindTabAt(event.GetPosition()));
}
