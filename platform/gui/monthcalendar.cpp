#include "platform/gui/monthcalendar.h"

#include <wx/settings.h>

CMonthCalendar::CMonthCalendar(wxWindow* parent, wxWindowID id, const wxDateTime& date, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
{
    // Created here, not by the base's constructor, so that the control's own building already reads
    // the kept default attributes.
    Create(parent, id, date, pos, size, style, name);
    chosen = GetDate();
    highlightForeground = GetHighlightColourFg();
    highlightBackground = GetHighlightColourBg();
    Bind(wxEVT_LEFT_DOWN, &CMonthCalendar::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &CMonthCalendar::OnKey, this);
    Bind(wxEVT_CHAR, &CMonthCalendar::OnKey, this);
    Bind(wxEVT_CALENDAR_SEL_CHANGED, &CMonthCalendar::OnSelectionChanged, this);
    Bind(wxEVT_CALENDAR_PAGE_CHANGED, &CMonthCalendar::OnPageChanged, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CMonthCalendar::OnSysColourChanged, this);
    UpdateMarks();
}

namespace
{
// The toolkit takes the control's default colours and font from a GTK list widget that it builds
// anew at each read, and the text colour is read several times in each paint: they are read once.
struct CKeptAttributes
{
    bool known = false;
    wxWindowVariant variant = wxWINDOW_VARIANT_NORMAL;
    wxVisualAttributes attributes;
};

CKeptAttributes& KeptAttributes()
{
    static CKeptAttributes kept;
    return kept;
}
}

wxVisualAttributes CMonthCalendar::GetDefaultAttributes() const
{
    CKeptAttributes& kept = KeptAttributes();
    if (!kept.known || kept.variant != GetWindowVariant())
    {
        kept.attributes = GetClassDefaultAttributes(GetWindowVariant());
        kept.variant = GetWindowVariant();
        kept.known = true;
    }
    return kept.attributes;
}

void CMonthCalendar::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // Another theme: its defaults are read again.
    KeptAttributes().known = false;
    event.Skip();
}

void CMonthCalendar::ChooseDate(const wxDateTime& date)
{
    if (!date.IsValid())
        return;
    SetDate(date);
    chosen = GetDate();
    UpdateMarks();
}

void CMonthCalendar::Choose(const wxDateTime& date)
{
    ChooseDate(date);
    choosing = true;
    wxCalendarEvent chosenEvent(this, chosen, wxEVT_CALENDAR_SEL_CHANGED);
    HandleWindowEvent(chosenEvent);
    choosing = false;
}

void CMonthCalendar::OnLeftDown(wxMouseEvent& event)
{
    keyChoice = false;
    wxDateTime day;
    if (HitTest(event.GetPosition(), &day) == wxCAL_HITTEST_DAY && day.IsValid())
    {
        // Taken here: the control itself would say nothing for the day it already holds after paging.
        SetFocus();
        Choose(day);
        return;
    }
    event.Skip();
}

void CMonthCalendar::OnKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_HOME:
    case WXK_END:
        keyChoice = !event.ControlDown();
        break;
    default:
        keyChoice = false;
        break;
    }
    event.Skip();
}

void CMonthCalendar::OnSelectionChanged(wxCalendarEvent& event)
{
    if (choosing)
    {
        event.Skip();
        return;
    }
    if (keyChoice)
    {
        keyChoice = false;
        chosen = GetDate();
        UpdateMarks();
        event.Skip();
        return;
    }
    // Paging: the month shown changes, the choice does not, and the parent hears nothing.
    UpdateMarks();
}

void CMonthCalendar::OnPageChanged(wxCalendarEvent& event)
{
    UpdateMarks();
    event.Skip();
}

void CMonthCalendar::UpdateMarks()
{
    const wxDateTime shown = GetDate();
    const wxDateTime today = wxDateTime::Today();
    const bool sameMonth = [](const wxDateTime& a, const wxDateTime& b) {
        return a.IsValid() && b.IsValid() && a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth();
    }(shown, today);
    // The day's attribute may carry the weekend colour: only its border is changed.
    if (markedToday != 0)
        if (wxCalendarDateAttr* attr = GetAttr(static_cast<size_t>(markedToday)))
            attr->SetBorder(wxCAL_BORDER_NONE);
    markedToday = 0;
    if (sameMonth)
    {
        markedToday = today.GetDay();
        wxCalendarDateAttr* attr = GetAttr(static_cast<size_t>(markedToday));
        if (!attr)
        {
            attr = new wxCalendarDateAttr;
            SetAttr(static_cast<size_t>(markedToday), attr);
        }
        attr->SetBorder(wxCAL_BORDER_SQUARE);
        attr->SetBorderColour(wxColour(200, 0, 0));
    }
    // Back in the chosen day's month, the highlight stands on that day again.
    const bool chosenShown = chosen.IsValid() && shown.IsValid() && chosen.GetYear() == shown.GetYear() &&
                             chosen.GetMonth() == shown.GetMonth();
    if (chosenShown && !chosen.IsSameDate(shown))
        SetDate(chosen);
    if (chosenShown)
        SetHighlightColours(highlightForeground, highlightBackground);
    else
        SetHighlightColours(GetForegroundColour(), GetBackgroundColour());
    Refresh();
}
