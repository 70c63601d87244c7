// Drawing and list helpers that give the program its look, and the font all dialogs share.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/listbase.h>
#include <wx/string.h>

class wxGraphicsContext;
class wxHeaderCtrlSimple;
class wxIcon;
class wxListCtrl;
class wxWindow;

// 8 pt "Tahoma" (the system sans on Linux). Built on first use: a wxFont made by a static
// constructor would exist before GTK starts. Use it as an object: SetFont(g_dialogFont).
const wxFont& DialogFont();
#define g_dialogFont DialogFont()

// List row colours.
extern const wxColour g_evenRowColour; // white
extern const wxColour g_oddRowColour;  // (245, 250, 253)

// Rounded gradient frame over the window's whole client area (or a size, for drawing off screen).
void DrawPanelFrame(wxWindow* window, wxGraphicsContext* gc);
void DrawPanelFrame(const wxSize& size, wxGraphicsContext* gc);
// Translucent black (alpha 64) fill in the context's units.
void DrawShadow(double x, double y, double width, double height, wxGraphicsContext* gc);
// White sheet with the thinnest black outline.
void DrawPageRect(double x, double y, double width, double height, wxGraphicsContext* gc);
// from + (to - from) * t per channel, rounded half away from zero; always opaque.
wxColour BlendColours(double t, const wxColour& from, const wxColour& to);

// Text box on a context whose user unit is the millimetre: the font's size is in points,
// lines break at '\n' and wrap at words inside the width, the text is clipped to the box.
// alignment: wxALIGN_RIGHT / wxALIGN_CENTRE_HORIZONTAL, wxALIGN_BOTTOM / wxALIGN_CENTRE_VERTICAL.
void DrawTextGdiPlus(wxGraphicsContext* gc, const wxString& text, const wxFont& font, int alignment, double x,
                     double y, double width, double height, const wxColour& colour);

enum ESortArrow
{
    SORT_ARROW_NONE,
    SORT_ARROW_ASCENDING,
    SORT_ARROW_DESCENDING
};

// Common styling of every list control when it is created.
void SetListCtrlStyle(wxListCtrl* list);
// Sort arrow on one column header; false when the list has no such column.
bool SetListSortArrow(wxListCtrl* list, int column, ESortArrow arrow);
void SetHeaderSortArrow(wxHeaderCtrlSimple* header, int column, ESortArrow arrow);
// Alternating row colours, from row 0 (white).
void StripeListRows(wxListCtrl* list);

// GTK lists ignore wxLC_SORT_ASCENDING: inserts a row at its place in the order of column 0
// (case ignored, after equal texts) and returns its index.
long InsertSortedItem(wxListCtrl* list, const wxString& text, int image = -1);
// SortItems that keeps the selected and focused rows (found again by their item data).
bool SortItemsKeepSelection(wxListCtrl* list, wxListCtrlCompare compare, wxIntPtr data);

// Small icon of the file's type, from its name alone (the file need not exist).
bool GetFileTypeIcon(const wxString& path, wxIcon& icon, int width, int height);
