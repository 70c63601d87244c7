// What a printed sheet holds: the filled slots of the sheet view, at their places on the paper, drawn at
// the printer's resolution. One page; the print system makes the copies.
#pragma once

#include <wx/print.h>

class CPageView;

class CSheetPrintout : public wxPrintout
{
public:
    // "Document %s" with the application name.
    explicit CSheetPrintout(CPageView& view);

    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    // Only the filled slots: no shadow, page frame or outlines. The sheet view keeps the unprintable
    // margins measured on the printer.
    bool OnPrintPage(int page) override;

private:
    CPageView& view;
};
