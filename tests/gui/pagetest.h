// The fixture of the page tests (stock, basket, procedures): the page alone in a frame that is the top
// window, a new document, and synthetic list events and commands.
#pragma once

#include <gtest/gtest.h>

#include "guitest.h"
#include "model/document.h"
#include "platform/gui/gtkstyle.h"
#include "stock/articlelistctrl.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <initializer_list>
#include <vector>

namespace guitest
{
template <typename Page, typename List = CArticleListCtrl>
class CPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallGtkStyle();
        ResetDocument();
        frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxDefaultPosition, wxSize(1100, 700));
        wxTheApp->SetTopWindow(frame);
        page = new Page(frame);
        list = page->GetList();
        frame->Show();
        page->SetSize(frame->GetClientSize());
        page->Show();
        ASSERT_TRUE(WaitFor([this] { return page->IsShownOnScreen(); }));
    }

    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        wxTheApp->ProcessPendingEvents();
        g_document.Clear();
        g_document.school = CSchool();
        g_basketChanged = false;
        g_stockChanged = false;
        g_manipsChanged = false;
    }

    // A new document: the built-in administrator, the maker's provider, no school details.
    static void ResetDocument()
    {
        g_document.Clear();
        g_document.school = CSchool();
        g_document.AddDefaultUser();
        g_document.AddDefaultProvider();
        g_basketChanged = false;
        g_stockChanged = false;
        g_manipsChanged = false;
    }

    void Refill() { page->InitDialog(); }

    void Select(std::initializer_list<long> rows)
    {
        for (long row : rows)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    std::vector<wxString> Names() const
    {
        std::vector<wxString> names;
        for (long row = 0; row < list->GetItemCount(); ++row)
            names.push_back(list->GetCellText(row, 0));
        return names;
    }

    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        return page->GetEventHandler()->ProcessEvent(event);
    }

    bool ListEvent(wxEventType type, long index = -1, int column = -1, int key = 0)
    {
        wxListEvent event(type, list->GetId());
        event.SetEventObject(list);
        event.SetIndex(index);
        event.SetColumn(column);
        event.SetKeyCode(key);
        return list->GetEventHandler()->ProcessEvent(event);
    }

    // A user of that level becomes the current one.
    void SetCurrentLevel(int level)
    {
        auto* user = new CUser;
        user->name = wxS("Invité");
        user->level = level;
        g_document.users.Add(user);
        g_document.currentUser = user;
    }

    wxFrame* frame = nullptr;
    Page* page = nullptr;
    List* list = nullptr;
};

// The stock and basket pages, whose lists are article lists.
template <typename Page>
class CArticlePageTest : public CPageTest<Page, CArticleListCtrl>
{
};
}
