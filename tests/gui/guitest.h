// Helpers shared by the GUI tests: waiting for real conditions, synthetic input, message-box answers.
#pragma once

#include <gtest/gtest.h>

#include "tests/messageboxes.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace guitest
{
// Runs the event loop until condition() holds or timeoutMs passes; returns the last answer.
inline bool WaitFor(const std::function<bool()>& condition, long timeoutMs = 5000)
{
    wxStopWatch watch;
    while (!condition())
    {
        if (watch.Time() > timeoutMs)
            return condition();
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

// Processes whatever is queued now (events posted with QueueEvent / CallAfter included).
inline void Flush()
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

// Shows a window and waits until GTK has mapped it.
inline bool ShowAndWait(wxWindow* window)
{
    window->Show();
    return WaitFor([window] { return window->IsShownOnScreen() && window->GetClientSize().x > 0; });
}

// Clicks into a control through the X server at a client point, as the user would before typing, and
// waits until it has the focus; the keys of `input` then reach it.
inline bool ClickToFocus(wxUIActionSimulator& input, wxWindow* window, const wxPoint& at)
{
    input.MouseMove(window->ClientToScreen(at));
    input.MouseClick();
    window->SetFocus();
    return WaitFor([window] { return window->HasFocus(); });
}

// Sends a synthetic mouse event of that type at a client position straight to the window's handler.
inline bool SendMouse(wxWindow* window, wxEventType type, const wxPoint& at, bool leftDown = false)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    return window->GetEventHandler()->ProcessEvent(event);
}
// Press, release and moves with the left button in the state that goes with them.
inline void LeftDown(wxWindow* w, const wxPoint& at) { SendMouse(w, wxEVT_LEFT_DOWN, at, true); }
inline void LeftUp(wxWindow* w, const wxPoint& at) { SendMouse(w, wxEVT_LEFT_UP, at, false); }
inline void LeftDClick(wxWindow* w, const wxPoint& at) { SendMouse(w, wxEVT_LEFT_DCLICK, at, true); }
inline void MoveTo(wxWindow* w, const wxPoint& at, bool leftDown = false) { SendMouse(w, wxEVT_MOTION, at, leftDown); }

// Sends a key-down event; true when a handler took it (did not skip it).
inline bool SendKeyDown(wxWindow* window, int keyCode)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_keyCode = keyCode;
    return window->GetEventHandler()->ProcessEvent(event);
}

// Sends a menu command, as the main window forwards it to a page; true when a handler took it.
inline bool SendMenuCommand(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    return window->GetEventHandler()->ProcessEvent(event);
}

// Types one character as the toolkit would: a char event, and when no handler takes it,
// the default insertion at the caret (which GTK would do).
inline void TypeChar(wxTextCtrl* text, wxChar c)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.SetEventObject(text);
    event.SetId(text->GetId());
    event.m_keyCode = c < 128 ? static_cast<int>(c) : static_cast<int>(WXK_NONE);
    event.m_uniChar = c;
    if (!text->GetEventHandler()->ProcessEvent(event))
        text->WriteText(wxString(c));
}
inline void TypeText(wxTextCtrl* text, const wxString& chars)
{
    for (wxUniChar c : chars)
        TypeChar(text, static_cast<wxChar>(c.GetValue()));
}

// A click on the window's button of that id, as the button sends it.
inline void ClickButton(wxWindow* window, int id)
{
    wxWindow* button = window->FindWindow(id);
    ASSERT_TRUE(button) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

inline void SelectRow(wxListCtrl* list, long row, bool selected = true)
{
    list->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

// The texts of one column, from the first row to the last.
inline std::vector<wxString> ColumnTexts(wxListCtrl* list, int column = 0)
{
    std::vector<wxString> texts;
    for (long row = 0; row < list->GetItemCount(); ++row)
        texts.push_back(list->GetItemText(row, column));
    return texts;
}

// A list event as the list control sends it (a row for activation, a key code for a key, a column for a
// header click); true when a handler took it (did not skip it).
inline bool SendListEvent(wxListCtrl* list, wxEventType type, long row, int keyCode = 0, int column = -1)
{
    wxListEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    event.m_code = keyCode;
    event.m_col = column;
    return list->GetEventHandler()->ProcessEvent(event);
}

// A spin control changed by the user: the value, then the toolkit's event.
inline void SpinTo(wxSpinCtrl* spin, int value)
{
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    event.SetEventObject(spin);
    event.SetPosition(value);
    spin->GetEventHandler()->ProcessEvent(event);
}

// Counts the events of one type (and id, when given) that reach a handler, keeping their strings.
class CEventRecorder
{
public:
    CEventRecorder(wxEvtHandler* handler, wxEventType type, int id = wxID_ANY) : handler(handler), type(type), id(id)
    {
        handler->Bind(wxEventTypeTag<wxEvent>(type), &CEventRecorder::OnEvent, this, id);
    }
    ~CEventRecorder() { handler->Unbind(wxEventTypeTag<wxEvent>(type), &CEventRecorder::OnEvent, this, id); }
    CEventRecorder(const CEventRecorder&) = delete;
    CEventRecorder& operator=(const CEventRecorder&) = delete;

    size_t Count() const { return ids.size(); }
    std::vector<int> ids;
    std::vector<wxString> strings;
    std::vector<int> ints;
    std::vector<wxObject*> objects;

private:
    void OnEvent(wxEvent& event)
    {
        ids.push_back(event.GetId());
        const wxCommandEvent* command = dynamic_cast<const wxCommandEvent*>(&event);
        strings.push_back(command ? command->GetString() : wxString());
        ints.push_back(command ? command->GetInt() : -1);
        objects.push_back(event.GetEventObject());
    }
    wxEvtHandler* handler;
    wxEventType type;
    int id;
};

// Answers the modal dialogs in the order expected; an unexpected one fails and is cancelled unseen.
class CDialogScript : public wxModalDialogHook
{
public:
    using Answer = std::function<int(wxDialog*)>;

    CDialogScript() { Register(); }
    ~CDialogScript() override { Unregister(); }
    CDialogScript(const CDialogScript&) = delete;
    CDialogScript& operator=(const CDialogScript&) = delete;

    void Expect(Answer answer) { answers.push_back(std::move(answer)); }
    bool Done() const { return answers.empty(); }

    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        if (answers.empty())
        {
            ADD_FAILURE() << "unexpected dialog \"" << dialog->GetTitle().utf8_str() << "\"";
            return wxID_CANCEL;
        }
        Answer answer = std::move(answers.front());
        answers.pop_front();
        return answer(dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<Answer> answers;
};

// A dialog of that class answered after an edit (none when empty); "OK" goes through the dialog's own CheckValues and
// becomes a cancel when they refuse, as the real dialog would not end.
template <typename Dialog>
CDialogScript::Answer AnswerDialog(std::function<void(Dialog&)> edit, int code = wxID_OK)
{
    return [edit, code](wxDialog* dialog) -> int {
        auto* typed = dynamic_cast<Dialog*>(dialog);
        if (!typed)
        {
            ADD_FAILURE() << "not the dialog expected: \"" << dialog->GetTitle().utf8_str() << "\"";
            return wxID_CANCEL;
        }
        if (edit)
            edit(*typed);
        return code == wxID_OK && !typed->CheckValues() ? wxID_CANCEL : code;
    };
}

// What the window shows on screen now, as it last painted itself, as an image.
inline wxImage GrabAsShown(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC client(window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// What the window shows on screen now (after its pending paints), as an image.
inline wxImage GrabWindow(wxWindow* window)
{
    window->Refresh();
    window->Update();
    Flush();
    return GrabAsShown(window);
}

// What the window shows once `shows` holds for the picture, or the last picture after timeoutMs. Under a
// window manager a shown window is reparented, mapped and exposed a while later, and paints only then.
inline wxImage GrabWhen(wxWindow* window, const std::function<bool(const wxImage&)>& shows, long timeoutMs = 3000)
{
    wxImage image;
    WaitFor([&] {
        image = GrabWindow(window);
        return image.IsOk() && shows(image);
    }, timeoutMs);
    return image;
}

inline wxColour PixelOf(const wxImage& image, const wxPoint& at)
{
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

// A white bitmap with a graphics context on it; Image() ends the drawing.
class CCanvas
{
public:
    CCanvas(int w, int h) : bitmap(w, h, 24)
    {
        dc.SelectObject(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        gc.reset(wxGraphicsContext::Create(dc));
    }
    // A millimetre context at that resolution.
    void ScaleToMillimetres(double dpi) { gc->Scale(dpi / 25.4, dpi / 25.4); }
    wxImage Image()
    {
        gc.reset();
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }

    wxBitmap bitmap;
    wxMemoryDC dc;
    std::unique_ptr<wxGraphicsContext> gc;
};

// A canvas of that size in millimetres at that many pixels per millimetre, its context in millimetres.
class CMmCanvas : public CCanvas
{
public:
    CMmCanvas(double widthMm, double heightMm, double pxPerMm)
        : CCanvas(static_cast<int>(std::lround(widthMm * pxPerMm)), static_cast<int>(std::lround(heightMm * pxPerMm)))
    {
        gc->Scale(pxPerMm, pxPerMm);
    }
};
}
