#include "labels/sheetprintout.h"

#include "labels/pageview.h"
#include "model/utils.h"
#include "platform/gui/cairocontext.h"

#include <wx/app.h>
#include <wx/graphics.h>

#include <memory>

namespace
{
wxString PrintDocumentName()
{
    return wxString::Format("Document %s", wxTheApp ? wxTheApp->GetAppName() : wxString("Tessaroc"));
}
}

CSheetPrintout::CSheetPrintout(CPageView& view) : wxPrintout(PrintDocumentName()), view(view)
{
}

bool CSheetPrintout::HasPage(int page)
{
    return page == 1;
}

void CSheetPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool CSheetPrintout::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    const wxRealPoint unprintable = PixelsToMm(*dc);
    view.printOffsetX = unprintable.x;
    view.printOffsetY = unprintable.y;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(*dc));
    if (!gc)
        return false;
    const wxSize ppi = dc->GetPPI();
    if (ppi.x <= 0 || ppi.y <= 0)
        return false;
    gc->DisableOffset();
    MoveOriginToPaperCorner(gc.get());
    gc->Scale(ppi.x / 25.4, ppi.y / 25.4);
    gc->Translate(-view.printOffsetX, -view.printOffsetY);
    view.DrawLabels(gc.get());
    return true;
}
