// The grid's editing: the mouse, the keys and the commands that add, change, drag and delete bookings.
#include "planning/calendarview.h"

#include "model/document.h"
#include "planning/eventdialog.h"
#include "platform/gui/messagebox.h"
#include "ui/access.h"

#include <wx/calctrl.h>

// Shows the vertical resize cursor over a booking's top or bottom edge and the arrow elsewhere.
void CCalendarView::OnSetCursor(wxSetCursorEvent& event)
{
    int part = EVENT_PART_NONE;
    HitTestEvent(wxPoint(event.GetX(), event.GetY()), part);
    event.SetCursor(wxCursor(part == EVENT_PART_TOP || part == EVENT_PART_BOTTOM ? wxCURSOR_SIZENS : wxCURSOR_ARROW));
}

void CCalendarView::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    // Cleared so that a press outside every column leaves it unset, and MoveDrag then draws no new
    // booking.
    pressTime = wxDateTime();
    CEvent* const before = selected;
    selected = HitTestEvent(point, selectedPart);
    // A booking is dragged on its own day, even when pressed on the column line its box covers.
    pressColumn = selected ? ColumnOfDate(selected->start) : ColumnAt(point.x);
    if (pressColumn != -1)
        pressTime = grid.TimeInColumn(pressColumn, MinuteAtWindowY(point.y));
    UpdateCommands();
    // Only the bookings whose highlight changes are drawn again.
    if (selected != before)
    {
        RefreshEvent(before);
        RefreshEvent(selected);
    }
    if (!HasFocus())
        SetFocus();
    event.Skip();
}

void CCalendarView::OnLeftDClick(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    int part = EVENT_PART_NONE;
    if (CEvent* hit = HitTestEvent(point, part))
        EditEvent(hit);
    else
    {
        const int column = ColumnAt(point.x);
        if (column != -1)
        {
            // A double-click on an empty cell proposes a booking starting at the clicked minute
            // and ending at HourLater of that start.
            CEvent model;
            model.start = grid.TimeInColumn(column, MinuteAtWindowY(point.y));
            model.end = HourLater(model.start);
            NewEvent(model);
        }
    }
    event.Skip();
}

void CCalendarView::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE)
        DeleteSelected();
    else
        event.Skip();
}

void CCalendarView::OnAdd(wxCommandEvent&)
{
    CEvent model;
    wxDateTime start = wxDateTime::Now();
    // Starts on the current hour: at 14:37:12 the proposed start is 14:00:00.000.
    start.SetMinute(0);
    start.SetSecond(0);
    start.SetMillisecond(0);
    model.start = start;
    model.end = HourLater(model.start);
    NewEvent(model);
}

void CCalendarView::OnRemove(wxCommandEvent&)
{
    DeleteSelected();
}

void CCalendarView::NewEvent(const CEvent& model)
{
    if (!CheckAccessLevel(1))
        return;
    CEventDialog dialog(MainWindow(), wxS("Nouvel évènement"));
    dialog.SetEvent(model);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The booking is created only after OK, so cancelling adds nothing. The document's list holds
    // the pointer, and DeleteSelected frees it.
    auto* event = new CEvent;
    dialog.GetEvent(*event);
    g_document.events.Add(event);
    TakeEditedEvent(event);
}

void CCalendarView::EditEvent(CEvent* event)
{
    if (!event || !CheckAccessLevel(1))
        return;
    CEventDialog dialog(MainWindow(), wxString::Format(wxS("Propriétés de %s"), event->name));
    dialog.SetEvent(*event);
    // A dialog closed with OK but no change leaves the document unmodified.
    if (dialog.ShowModal() != wxID_OK || !dialog.IsModified())
        return;
    dialog.GetEvent(*event);
    TakeEditedEvent(event);
}

void CCalendarView::TakeEditedEvent(CEvent* event)
{
    // Marks the document, selects the booking, follows it to its day, then reloads, updates the
    // commands and repaints.
    g_document.modified = true;
    selected = event;
    ShowEventDay(*event);
    ReloadEvents();
    UpdateCommands();
    Refresh();
}

void CCalendarView::ShowEventDay(const CEvent& event)
{
    // A booking given another date in its dialog is followed there, so that the selection stays in sight.
    if (!event.start.IsValid() || grid.ColumnOfDate(event.start) != -1)
        return;
    ShowDate(event.start);
    // Tells the page of the new date so the month calendar follows the grid.
    wxCalendarEvent shown(this, grid.shownDate, wxEVT_CALENDAR_SEL_CHANGED);
    HandleWindowEvent(shown);
}

void CCalendarView::DeleteSelected()
{
    if (!CheckAccessLevel(1))
        return;
    ForgetReplacedDocument();
    if (!selected)
        return;
    const wxString question =
        wxString::Format(wxS("Voulez-vous vraiment supprimer l'évènement \"%s\"?"), selected->name);
    if (ShowMessageBox(question, wxYES_NO | wxICON_QUESTION, MainWindow()) != wxYES)
        return;
    // The booking is freed only if it was found in the document's list.
    CEvent* gone = selected;
    const int index = g_document.events.Index(gone);
    if (index != wxNOT_FOUND)
    {
        g_document.events.RemoveAt(static_cast<size_t>(index));
        delete gone;
    }
    g_document.modified = true;
    selected = nullptr;
    ReloadEvents();
    UpdateCommands();
    Refresh();
}

// Dragging

bool CCalendarView::CanStartDrag(const wxPoint&)
{
    return HasAccessLevel(1);
}

void CCalendarView::BeginDrag(const wxPoint& point)
{
    // Only a body drag records where the booking was grabbed; a drag on an edge stretches it from
    // the press column.
    if (selected && selectedPart == EVENT_PART_BODY)
    {
        grabMinute = MinuteAtWindowY(pressPoint.y);
        GrabEvent(*selected, grabMinute, grabOffset, duration);
    }
    MoveDrag(point);
}

void CCalendarView::MoveDrag(const wxPoint& point)
{
    // A press outside every column makes the drag only repaint.
    if (pressColumn == -1)
    {
        Refresh();
        return;
    }
    const int minute = MinuteAtWindowY(point.y);
    const wxDateTime pointer = grid.TimeInColumn(pressColumn, minute);
    if (selected)
    {
        if (selectedPart == EVENT_PART_BODY)
        {
            const int column = ColumnAt(point.x);
            // A body move follows the column under the pointer, while stretching keeps the press
            // column.
            if (column != -1)
                MoveEvent(*selected, grid.columnDates[column], minute, grabMinute, grabOffset, duration);
        }
        else
            StretchEvent(*selected, selectedPart, pointer);
        PlaceEvent(*selected);
        g_document.modified = true;
    }
    else if (pointer.IsValid() && pressTime.IsValid() && pointer.GetValue() > pressTime.GetValue())
    {
        if (!drawnEvent)
        {
            drawnEvent = new CEvent;
            g_document.events.Add(drawnEvent);
            g_document.modified = true;
        }
        drawnEvent->start = pressTime;
        drawnEvent->end = pointer;
        PlaceEvent(*drawnEvent);
        g_document.modified = true;
    }
    Refresh();
}

void CCalendarView::EndDrag(const wxPoint&)
{
    // The drag ends as a cancelled one does; a booking just drawn then opens its properties.
    CEvent* drawn = drawnEvent;
    // CancelDrag selects the drawn booking and keeps it in the document. Cancelling the properties
    // dialog that follows leaves that booking in place.
    CancelDrag();
    if (drawn)
        EditEvent(drawn);
}

void CCalendarView::CancelDrag()
{
    if (drawnEvent)
        selected = drawnEvent;
    // Clearing the press column and the drawn booking ends the drag state.
    pressColumn = -1;
    drawnEvent = nullptr;
    ReloadEvents();
    UpdateCommands();
    Refresh();
}
