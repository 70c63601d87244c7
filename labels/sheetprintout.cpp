#include "labels/sheetprintout.h"

#include "labels/pageview.h"
#include "platform/gui/cairocontext.h"
#include "platform/programfile.h"
#include "ui/windowunits.h"

#include <wx/app.h>
#include <wx/graphics.h>

#include <memory>

namespace
{
wxString PrintDocumentName()
{
    return wxString::Format("Document %s", AppName());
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
    // A graphics DC brings its own context; any other gets one of its own for the page.
    wxGraphicsContext* gc = dc->GetGraphicsContext();
    std::unique_ptr<wxGraphicsContext> own;
    if (!gc)
    {
        own.reset(wxGraphicsContext::CreateFromUnknownDC(*dc));
        gc = own.get();
    }
    if (!gc)
        return false;
    // The resolution the print framework measured on the printer, else the context's own.
    wxSize ppi;
    GetPPIPrinter(&ppi.x, &ppi.y);
    if (ppi.x <= 0 || ppi.y <= 0)
        ppi = dc->GetPPI();
    if (ppi.x <= 0 || ppi.y <= 0)
        return false;
    gc->PushState();
    gc->DisableOffset();
    MoveOriginToPaperCorner(gc);
    gc->Scale(ppi.x / 25.4, ppi.y / 25.4);
    gc->Translate(-view.printOffsetX, -view.printOffsetY);
    view.DrawLabels(gc);
    gc->PopState();
    return true;
}
