#include "planning/calendarpanel.h"

#include "platform/gui/monthcalendar.h"
#include "ui/drawing.h"

wxBEGIN_EVENT_TABLE(CCalendarPanel, CGradientPanel)
    EVT_CALENDAR_SEL_CHANGED(ID_CALENDAR_MONTH, CCalendarPanel::OnDateChanged)
wxEND_EVENT_TABLE()

CCalendarPanel::CCalendarPanel(wxWindow* parent) : CGradientPanel(parent)
{
    SetFont(g_dialogFont);
    SetClientSize(ConvertDialogToPixels(wxSize(180, 0)).x, GetClientSize().y);
    CreateControls();
}

void CCalendarPanel::CreateControls()
{
    calendar = new CMonthCalendar(this, ID_CALENDAR_MONTH, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                  wxBORDER_NONE | wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS, "CalendarCtrl");
    calendar->InvalidateBestSize();
    calendar->SetSize(calendar->GetBestSize());
    calendar->CentreOnParent(wxHORIZONTAL);
    // The margin above equals the margin at the left.
    const int x = calendar->GetPosition().x;
    calendar->Move(x, x);
}

void CCalendarPanel::OnDateChanged(wxCalendarEvent& event)
{
    event.Skip();
}
