// The message boxes of the code under test, answered and recorded for the length of a scope.
#pragma once

#include "platform/gui/messagebox.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <deque>
#include <vector>

namespace guitest
{
// As an answer: Yes to a question, OK to any other box.
constexpr int YES_OR_OK = 0;

// Answers every message box from `answers` in order, then with the default answer once they run out,
// and records what each box said, its style and the window it stood over.
class CMessageBoxAnswerer
{
public:
    struct Message
    {
        wxString text;
        long style;
        wxWindow* parent;
    };

    explicit CMessageBoxAnswerer(int answer = wxOK) : answer(answer)
    {
        previous = SetMessageBoxHandler([this](const wxString& text, const wxString&, long style, wxWindow* parent) {
            messages.push_back({text, style, parent});
            int given = this->answer;
            if (!answers.empty())
            {
                given = answers.front();
                answers.pop_front();
            }
            if (given == YES_OR_OK)
                given = (style & wxYES_NO) ? wxYES : wxOK;
            return given;
        });
    }
    ~CMessageBoxAnswerer() { SetMessageBoxHandler(previous); }
    CMessageBoxAnswerer(const CMessageBoxAnswerer&) = delete;
    CMessageBoxAnswerer& operator=(const CMessageBoxAnswerer&) = delete;

    // The texts of the boxes so far, in order.
    std::vector<wxString> Texts() const
    {
        std::vector<wxString> texts;
        for (const Message& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    int answer;
    std::deque<int> answers;
    std::vector<Message> messages;

private:
    MessageBoxHandler previous;
};
}
