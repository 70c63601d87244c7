// Answers for the modal dialogs, file dialogs and message boxes of the pages' commands, in the order
// expected.
#pragma once

#include <gtest/gtest.h>

#include "guitest.h"
#include "stock/articledialog.h"
#include "ui/filechooser.h"

#include <wx/dialog.h>
#include <wx/spinctrl.h>

#include <deque>
#include <functional>
#include <vector>

namespace guitest
{
// The modal dialogs and the file dialogs, answered in the order expected.
class CPageDialogScript : public CDialogScript
{
public:
    // The next file dialog gives this path, or is cancelled with an empty one.
    void ExpectFile(const wxString& path) { files.push_back(path); }
    bool Done() const { return CDialogScript::Done() && files.empty(); }

    bool ChooseFile(const wxString& message, const wxString& defaultFile, long style, wxString& path)
    {
        fileDialogs.push_back(message + "|" + defaultFile + wxString::Format("|%ld", style));
        if (files.empty())
        {
            ADD_FAILURE() << "unexpected file dialog \"" << message.utf8_str() << "\"";
            return false;
        }
        path = files.front();
        files.pop_front();
        return !path.empty();
    }

    std::vector<wxString> fileDialogs;

private:
    std::deque<wxString> files;
};

// A dialog of that class answered by a function of it, which gives the code; another class fails.
template <typename Dialog>
CDialogScript::Answer AnswerAs(std::function<int(Dialog&)> answer)
{
    return [answer](wxDialog* dialog) -> int {
        auto* typed = dynamic_cast<Dialog*>(dialog);
        if (!typed)
        {
            ADD_FAILURE() << "not the dialog expected: \"" << dialog->GetTitle().utf8_str() << "\"";
            return wxID_CANCEL;
        }
        return answer(*typed);
    };
}

// An article dialog answered after an edit: OK goes through the dialog's own check.
inline CDialogScript::Answer EditArticle(std::function<void(CArticleDialog&)> edit, int code = wxID_OK)
{
    return AnswerDialog<CArticleDialog>(std::move(edit), code);
}

// Installs the script as every file dialog of the pages for the length of a scope.
class CFileDialogScope
{
public:
    explicit CFileDialogScope(CPageDialogScript& script)
    {
        previous = SetCsvFileChooser([&script](const wxString& message, const wxString& defaultFile, long style,
                                               wxString& path) { return script.ChooseFile(message, defaultFile, style, path); });
    }
    ~CFileDialogScope() { SetCsvFileChooser(previous); }
    CFileDialogScope(const CFileDialogScope&) = delete;
    CFileDialogScope& operator=(const CFileDialogScope&) = delete;

private:
    CsvFileChooser previous;
};
}
