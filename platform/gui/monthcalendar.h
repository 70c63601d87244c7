// Month calendar, Monday first, that marks today and keeps the chosen day while the user pages through the
// months: only a day clicked or reached with the arrow keys (or Home, End) is a choice and goes on as
// wxEVT_CALENDAR_SEL_CHANGED to the parent; paging (the arrows of the header, the month and year fields, Page
// Up and Page Down) only changes the month shown.
#pragma once

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>

class CMonthCalendar : public wxGenericCalendarCtrl
{
public:
    CMonthCalendar(wxWindow* parent, wxWindowID id, const wxDateTime& date, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS,
                   const wxString& name = "CalendarCtrl");

    // Shows the day's month with the day chosen; sends nothing.
    void ChooseDate(const wxDateTime& date);
    const wxDateTime& GetChosenDate() const { return chosen; }
    // The day of the shown month that is marked as today, or 0 when today is in another month.
    int GetMarkedToday() const { return markedToday; }

    wxVisualAttributes GetDefaultAttributes() const override;

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnSelectionChanged(wxCalendarEvent& event);
    void OnPageChanged(wxCalendarEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    // Today's mark, and the chosen day's highlight only in the chosen day's month.
    void UpdateMarks();
    void Choose(const wxDateTime& date);

    wxDateTime chosen;
    bool keyChoice = false;
    bool choosing = false;
    int markedToday = 0;
    wxColour highlightForeground;
    wxColour highlightBackground;
};
