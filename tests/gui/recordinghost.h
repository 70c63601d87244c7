// A stand-in for the main window that pages and dialogs report to, keeping what they said.
#pragma once

#include "ui/pagehost.h"

#include <wx/arrstr.h>

#include <vector>

class CRecordingHost : public CPageHost
{
public:
    CRecordingHost() : previous(g_pageHost) { g_pageHost = this; }
    ~CRecordingHost() override { g_pageHost = previous; }
    CRecordingHost(const CRecordingHost&) = delete;
    CRecordingHost& operator=(const CRecordingHost&) = delete;

    void ReportPageState(const wxWindow* page, const CCommandState& state) override
    {
        pages.push_back(page);
        states.push_back(state);
    }
    void SetSearchCompletions(const wxArrayString& keys) override { completions = keys; }
    void MarkOptionsChanged() override { ++optionsChanged; }

    std::vector<const wxWindow*> pages;
    std::vector<CCommandState> states;
    wxArrayString completions;
    int optionsChanged = 0;

private:
    CPageHost* previous;
};
