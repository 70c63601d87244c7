// The basket page: the articles to order.
#pragma once

#include <wx/window.h>

class CBasketChildView : public wxWindow
{
public:
    explicit CBasketChildView(wxWindow* parent);
    ~CBasketChildView() override;

    void UpdateCommands();

protected:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnShow(wxShowEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
