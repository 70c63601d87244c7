// PoDoFo and qpdf, which only the PDF files need, lie in a module of their own beside the program, loaded
// at the first PDF: the program starts without loading them. The module draws and checks bytes; the
// files are read and written by the program (CPdfDocument).
#pragma once

#include <wx/string.h>

#include <string>

// A PDF file drawn with PoDoFo: the operations of CPdfWriter and the templates' artwork, with the source
// file and the finished file as bytes.
class CPdfDrawing
{
public:
    virtual ~CPdfDrawing() = default;

    virtual void SetTitle(const wxString& title) = 0;
    virtual void SetAuthor(const wxString& author) = 0;
    virtual void SetCreator(const wxString& creator) = 0;
    virtual void SetDisplayMode(int zoom, int layout, double zoomFactor) = 0;
    // The bytes of the source file, checked first (CheckPdfTemplate): its page count, 0 when they are
    // refused or cannot be read (the source before is gone either way). No bytes: no source.
    virtual int SetSource(const std::string& bytes, const std::string& password) = 0;
    virtual int ImportPage(int page, int box) = 0;
    virtual void AddPage() = 0;
    virtual void UseTemplate(int id, double x, double y, double width, double height) = 0;
    virtual void SetTextColour(unsigned char red, unsigned char green, unsigned char blue) = 0;
    virtual void SetFont(const wxString& family, int style, double size) = 0;
    virtual void SetFontSize(double size) = 0;
    virtual double GetFontSize() const = 0;
    virtual double GetStringWidth(const wxString& text) = 0;
    virtual void SetXY(double x, double y) = 0;
    virtual void TextBox(double width, double height, const wxString& text, int align, int verticalAlign) = 0;
    virtual void SetDrawColour(unsigned char red, unsigned char green, unsigned char blue) = 0;
    virtual void SetFillColour(unsigned char red, unsigned char green, unsigned char blue) = 0;
    virtual void SetLineWidth(double width) = 0;
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    virtual void Rect(double x, double y, double width, double height, int style) = 0;
    // The finished file (a document without pages gets one empty page); false when some operation
    // failed or the file could not be built.
    virtual bool Write(std::string& bytes) = 0;
    virtual bool HasFailed() const = 0;
};

// Changes with this header, so that a module of another build is not taken.
const int PDF_MODULE_VERSION = 1;

// What the module gives.
struct CPdfModule
{
    int version;
    CPdfDrawing* (*newDrawing)();
    bool (*checkTemplate)(const std::string& bytes, const std::string& password, std::string* clean, int* pages,
                          std::string* reason);
};

// The module, loaded from beside the program at the first call and kept; null when it is missing, cannot
// be loaded or is of another build.
const CPdfModule* PdfModule();
// The module's file beside the program, named in messages; empty when the PDF code is built in.
wxString PdfModuleFile();
// The module in this file (an absolute path); null when it is missing, cannot be loaded or is of another
// build.
const CPdfModule* LoadPdfModule(const wxString& file);

// The module's side: its one entry, and what it gives.
extern "C" __attribute__((visibility("default"))) const CPdfModule* TessarocPdfModule();
CPdfDrawing* NewPodofoDrawing();
bool CheckPdfTemplateWithQpdf(const std::string& bytes, const std::string& password, std::string* clean, int* pages,
                              std::string* reason);
