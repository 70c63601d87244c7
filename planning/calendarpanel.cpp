#include "planning/calendarpanel.h"

#include "platform/gui/monthcalendar.h"
#include "ui/drawing.h"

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
