// A PDF file drawn with PoDoFo (by the PDF module, platform/pdfmodule.h, loaded at the first one): A4
// portrait pages in millimetres, pages of another PDF file as templates, text in boxes with embedded
// subset fonts in a Unicode encoding (so every character of a chemical name is drawn and can be copied as
// text), lines and rectangles for the artwork of the templates. A PoDoFo failure never leaves this class:
// the operation that met it gives 0 or draws nothing, and the file is then not written; so it is when the
// module cannot be loaded.
#pragma once

#include "platform/pdfwriter.h"

#include <memory>

class CPdfDrawing;

enum EPdfRectStyle
{
    PDF_RECT_STROKE = 1,
    PDF_RECT_FILL = 2,
    PDF_RECT_FILL_STROKE = 3
};

class CPdfDocument : public CPdfWriter
{
public:
    CPdfDocument();
    ~CPdfDocument() override;
    CPdfDocument(const CPdfDocument&) = delete;
    CPdfDocument& operator=(const CPdfDocument&) = delete;

    void SetTitle(const wxString& title) override;
    void SetAuthor(const wxString& author) override;
    void SetCreator(const wxString& creator) override;
    void SetDisplayMode(int zoom, int layout, double zoomFactor) override;
    int SetSourceFile(const wxString& path, const wxString& password) override;
    int ImportPage(int page, int box) override;
    void AddPage() override;
    void UseTemplate(int id, double x, double y, double width, double height) override;
    void SetTextColour(unsigned char red, unsigned char green, unsigned char blue) override;
    void SetFont(const wxString& family, int style, double size) override;
    void SetFontSize(double size) override;
    double GetFontSize() const override;
    double GetStringWidth(const wxString& text) override;
    void SetXY(double x, double y) override;
    void TextBox(double width, double height, const wxString& text, int align, int verticalAlign) override;
    bool SaveAsFile(const wxString& path, int* error) override;

    // The artwork of a template: stroke colour and width (millimetres), fill colour, lines and rectangles.
    void SetDrawColour(unsigned char red, unsigned char green, unsigned char blue);
    void SetFillColour(unsigned char red, unsigned char green, unsigned char blue);
    void SetLineWidth(double width);
    void Line(double x1, double y1, double x2, double y2);
    void Rect(double x, double y, double width, double height, int style);

    // Some PoDoFo operation has failed (or there is no module): the file would not hold what was drawn.
    bool HasFailed() const;

private:
    std::unique_ptr<CPdfDrawing> drawing;
};
