// The operations with which the order form is drawn into a PDF file: the PoDoFo facade implements them,
// and the tests record them. Lengths are millimetres from the page's top-left corner, font sizes points.
#pragma once

#include "platform/pdftextbox.h"

#include <wx/string.h>

enum EPdfFontStyle
{
    PDF_FONT_REGULAR = 0,
    PDF_FONT_BOLD = 2
};

// How a viewer opens the file.
enum EPdfZoom
{
    PDF_ZOOM_DEFAULT = 0,
    PDF_ZOOM_REAL = 2
};

enum EPdfLayout
{
    PDF_LAYOUT_CONTINUOUS = 0
};

// The page box of a template page: the art box.
const int PDF_PAGE_BOX_ART = 4;

class CPdfWriter
{
public:
    virtual ~CPdfWriter() = default;

    virtual void SetTitle(const wxString& title) = 0;
    virtual void SetAuthor(const wxString& author) = 0;
    virtual void SetCreator(const wxString& creator) = 0;
    virtual void SetDisplayMode(int zoom, int layout, double zoomFactor) = 0;

    // Opens a PDF file whose pages become templates: its page count, 0 when it cannot be read as a PDF.
    virtual int SetSourceFile(const wxString& path, const wxString& password) = 0;
    // A page (from 1) of the source file as a template: its id, 0 when the page does not exist.
    virtual int ImportPage(int page, int box) = 0;

    // A new A4 page, which the drawing operations then draw on.
    virtual void AddPage() = 0;
    // Draws a template; x and y -1 put it at its own place, width and height 0 give its own size. An id
    // that names no template draws nothing.
    virtual void UseTemplate(int id, double x, double y, double width, double height) = 0;
    virtual void SetTextColour(unsigned char red, unsigned char green, unsigned char blue) = 0;
    // family "Arial" is Liberation Sans; style PDF_FONT_REGULAR or PDF_FONT_BOLD.
    virtual void SetFont(const wxString& family, int style, double size) = 0;
    // The current font at another size, and its size.
    virtual void SetFontSize(double size) = 0;
    virtual double GetFontSize() const = 0;
    // The width of a text of one line in the current font.
    virtual double GetStringWidth(const wxString& text) = 0;
    // The top-left corner of the next text box.
    virtual void SetXY(double x, double y) = 0;
    // Text in a box at the current corner, laid out as LayoutTextBox says with the font size as line height.
    virtual void TextBox(double width, double height, const wxString& text, int align, int verticalAlign) = 0;

    // Writes the file; a document without pages gets one empty page. On failure *error is the system's
    // error code and a file already there is left as it was.
    virtual bool SaveAsFile(const wxString& path, int* error) = 0;
};
