// The stock page: the list of the document's stock articles and their side panel.
#pragma once

#include <wx/window.h>

class CStockChildView : public wxWindow
{
public:
    explicit CStockChildView(wxWindow* parent);
    ~CStockChildView() override;
};
