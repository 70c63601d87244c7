/*
 * Holds the booking grid and the month calendar panel side by side, laid out by LayoutChildren
 * when built and on each resize. A date chosen in one is passed to the other, so the two always
 * show the same day. The add, remove, day-view and week-view commands are passed on to the grid's
 * own handler. Showing or initialising the page updates the command states, and keyboard focus
 * given to the page goes to the grid.
 */
#include "planning/calendarchildview.h"

#include "planning/calendarpanel.h"
#include "planning/calendarview.h"
#include "platform/gui/monthcalendar.h"
#include "ui/ids.h"
#include "ui/pagehandlers.h"

wxBEGIN_EVENT_TABLE(CCalendarChildView, wxWindow)
    EVT_SHOW(CCalendarChildView::OnShow)
    EVT_INIT_DIALOG(CCalendarChildView::OnInitDialog)
    EVT_SIZE(CCalendarChildView::OnSize)
    EVT_SET_FOCUS(CCalendarChildView::OnSetFocus)
    EVT_CALENDAR_SEL_CHANGED(ID_CALENDAR_MONTH, CCalendarChildView::OnDateChanged)
    EVT_CALENDAR_SEL_CHANGED(ID_CALENDAR_VIEW, CCalendarChildView::OnDateChanged)
    EVT_MENU(wxID_ADD, CCalendarChildView::OnCommand)
    EVT_MENU(wxID_REMOVE, CCalendarChildView::OnCommand)
    EVT_MENU(ID_DAY_VIEW, CCalendarChildView::OnCommand)
    EVT_MENU(ID_WEEK_VIEW, CCalendarChildView::OnCommand)
wxEND_EVENT_TABLE()

CCalendarChildView::CCalendarChildView(wxWindow* parent)
{
    // Created hidden: the main window shows the page whose tab is chosen.
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN | wxBORDER_NONE, "panel");
    CreateControls();
    // The children must exist before the first layout, so CreateControls runs first.
    LayoutChildren(this, view, panel);
}

CCalendarChildView::~CCalendarChildView() = default;

void CCalendarChildView::CreateControls()
{
    view = new CCalendarView(this);
    panel = new CCalendarPanel(this);
}

void CCalendarChildView::UpdateCommands()
{
    if (view)
        view->UpdateCommands();
}

void CCalendarChildView::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        UpdateCommands();
    event.Skip();
}

void CCalendarChildView::OnInitDialog(wxInitDialogEvent& event)
{
    const wxDateTime today = wxDateTime::Today();
    // Both children start on today's date; the grid's selection is cleared first.
    if (panel && panel->GetCalendar())
        panel->GetCalendar()->ChooseDate(today);
    if (view)
    {
        view->ResetSelection();
        view->ShowDate(today);
    }
    if (IsShown())
        UpdateCommands();
    event.Skip();
}

void CCalendarChildView::OnSize(wxSizeEvent& event)
{
    LayoutChildren(this, view, panel);
    event.Skip();
}

void CCalendarChildView::OnSetFocus(wxFocusEvent& event)
{
    if (view)
        view->SetFocus();
    event.Skip();
}

void CCalendarChildView::OnDateChanged(wxCalendarEvent& event)
{
    // The grid tells the day it moved to: the month calendar follows it.
    if (view && event.GetEventObject() == view)
    {
        // The grid's ShowEventDay sends this event from the grid, and it reaches this page; the
        // month calendar follows without sending the date back to the grid.
        if (panel && panel->GetCalendar())
            panel->GetCalendar()->ChooseDate(event.GetDate());
    }
    else if (view)
        view->ShowDate(event.GetDate());
}

void CCalendarChildView::OnCommand(wxCommandEvent& event)
{
    if (!view)
        return;
    // The grid's handler must not send the command back up to this page and the main window.
    event.StopPropagation();
    // Sent straight to the grid's handler; the propagation was stopped above.
    view->GetEventHandler()->ProcessEvent(event);
}
