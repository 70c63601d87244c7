// Drawing of a label on a graphics context whose unit is the millimetre, for the screen and the printer.
#include "labels/label.h"

#include "labels/labelformat.h"
#include "labels/labelimages.h"
#include "labels/labellayout.h"
#include "platform/programfile.h"
#include "ui/drawing.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/graphics.h>

namespace
{
const wxColour k_watermarkColour(239, 239, 239);
const wxColour k_signalWordColour(231, 54, 48);

double CurrentLabelArea()
{
    return CurrentLabelFormat().labelWidth * CurrentLabelFormat().labelHeight;
}

wxFont LabelFont(int points, bool bold, const wxString& face = "Arial")
{
    wxFontInfo info(points);
    info.FaceName(face);
    if (bold)
        info.Bold();
    return wxFont(info);
}

void DrawBand(wxGraphicsContext* gc, const wxString& text, const wxFont& font, int alignment, const CMmRect& band,
              const wxColour& colour = *wxBLACK, TextOverflow overflow = TEXT_CLIP)
{
    DrawTextGdiPlus(gc, text, font, alignment, band.x, band.y, band.width, band.height, colour, overflow);
}
}

void DrawLabelWatermark(double x, double y, double width, double height, wxGraphicsContext* gc)
{
    if (!gc)
        return;
    const CWatermarkLayout layout = LayoutWatermark({x, y, width, height});
    if (layout.points < 1)
        return;
    const wxString text = AppName().Upper();
    const wxFont font = LabelFont(layout.points, true, "Arial Narrow");
    double textWidth = 0, textHeight = 0;
    MeasureTextGdiPlus(gc, text, font, textWidth, textHeight);
    gc->PushState();
    gc->Translate(layout.centreX, layout.centreY);
    gc->Rotate(-layout.angle);
    // A little wider than measured, so that rounding never wraps the one line.
    DrawTextGdiPlus(gc, text, font, 0, -textWidth / 2, -textHeight / 2, textWidth * 1.05 + 1, textHeight,
                    k_watermarkColour);
    gc->PopState();
}

void DrawLabelBorder(double x, double y, double width, double height, wxGraphicsContext* gc)
{
    DrawThinRect(x, y, width, height, gc, *wxTRANSPARENT_BRUSH);
}

void CLabel::DrawPictograms(double x, double y, double width, double height, wxGraphicsContext* gc,
                            double& usedWidth, double& usedHeight) const
{
    const CPictogramGrid grid =
        LayoutPictograms(width, height, CurrentLabelArea(), static_cast<int>(pictograms.size()));
    usedWidth = grid.usedWidth;
    usedHeight = grid.usedHeight;
    for (int i = 0; i < grid.placed; ++i)
    {
        // A pictogram whose image did not load keeps its empty cell.
        const CDatabaseImage* bitmap = PictogramBitmap(pictograms[i]);
        if (!bitmap || !gc)
            continue;
        int column = 0, row = 0;
        grid.Cell(i, column, row);
        const double k = std::min(grid.side / bitmap->GetWidth(), grid.side / bitmap->GetHeight());
        DrawDatabaseImage(gc, *bitmap, x + column * grid.side, y + row * grid.side, bitmap->GetWidth() * k,
                          bitmap->GetHeight() * k);
    }
}

void CLabel::DrawText(double x, double y, double width, double height, wxGraphicsContext* gc) const
{
    if (!gc)
        return;
    const CLabelFormat& format = CurrentLabelFormat();
    const wxFont normal = LabelFont(format.fontSize, false);
    const wxFont bold = LabelFont(BoldPointSize(format.fontSize), true);
    const CMmRect block{x, y, width, height};
    const CTextBands bands = LayoutTextBands(block, !signalWord.empty());
    const bool wide = IsWideLabel(format.labelWidth, format.labelHeight);

    wxString header;
    if (custom)
        header = SchoolHeaderText(schoolName, schoolAddress, schoolTel, wide);
    else
    {
        if (g_logoBitmap.IsOk())
        {
            const CMmRect logo = LayoutLogo(block, CurrentLabelArea(), g_logoAspect);
            DrawDatabaseImage(gc, g_logoBitmap, logo.x, logo.y, logo.width, logo.height);
        }
        header = SupplierHeaderText(wide);
    }
    const int centred = wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL;
    DrawBand(gc, header, normal, centred, bands.header);
    DrawBand(gc, name.Upper(), bold, centred, bands.name);
    if (!signalWord.empty())
        DrawBand(gc, signalWord, bold, centred, bands.signalWord, k_signalWordColour);
    // Statements that do not fit say so.
    DrawBand(gc, statements, normal, 0, bands.statements, *wxBLACK, TEXT_ELLIPSIS);
    DrawBand(gc, ecMention, normal, wxALIGN_BOTTOM, bands.bottom);
    DrawBand(gc, quantity, normal, wxALIGN_BOTTOM | wxALIGN_CENTRE_HORIZONTAL, bands.bottom);
    DrawBand(gc, wxDateTime::Today().Format("%x"), normal, wxALIGN_BOTTOM | wxALIGN_RIGHT, bands.bottom);
}

void CLabel::Draw(double x, double y, double width, double height, wxGraphicsContext* gc) const
{
    // A label without a name is no label at all.
    if (!gc || name.empty())
        return;
    const CMmRect inner = LabelInnerRect(x, y, width, height);
    DrawLabelWatermark(inner.x, inner.y, inner.width, inner.height, gc);
    double usedWidth = 0, usedHeight = 0;
    DrawPictograms(inner.x, inner.y, inner.width, inner.height, gc, usedWidth, usedHeight);
    const CMmRect block = LabelTextBlock(inner, usedWidth, usedHeight);
    DrawText(block.x, block.y, block.width, block.height, gc);
    DrawLabelBorder(x, y, width, height, gc);
}
