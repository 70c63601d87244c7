#include "platform/pdfdocument.h"
#include "platform/pdfmodule.h"
#include "platform/pdftemplate.h"

#include <podofo/podofo.h>

#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace PoDoFo;

namespace
{
const double k_pointsPerMm = 72.0 / 25.4;
const double k_pageWidth = 210;
const double k_pageHeight = 297;

PdfString ToPdfString(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return PdfString(reinterpret_cast<const pdf_utf8*>(utf8.data()));
}

// The fonts the program asks for by their Windows names, and what stands in for them.
wxString SystemFamily(const wxString& family)
{
    if (family.CmpNoCase("Arial") == 0)
        return "Liberation Sans";
    return family;
}

struct Colour
{
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator!=(const Colour& other) const
    {
        return red != other.red || green != other.green || blue != other.blue;
    }
};

Colour MakeColour(unsigned char red, unsigned char green, unsigned char blue)
{
    return Colour{red / 255.0, green / 255.0, blue / 255.0};
}

// A font and the advance widths of the characters drawn with it, in ems.
struct FontEntry
{
    PdfFont* font = nullptr;
    double ascent = 0.9;
    double descent = -0.2;
    std::unordered_map<wxUint32, double> widths;
};
}

// The drawing of the module: PoDoFo's document, with the state of the current page and font.
class CPodofoDrawing : public CPdfDrawing
{
public:
    CPodofoDrawing();
    ~CPodofoDrawing() override;
    CPodofoDrawing(const CPodofoDrawing&) = delete;
    CPodofoDrawing& operator=(const CPodofoDrawing&) = delete;

    void SetTitle(const wxString& title) override;
    void SetAuthor(const wxString& author) override;
    void SetCreator(const wxString& creator) override;
    void SetDisplayMode(int zoom, int layout, double zoomFactor) override;
    int SetSource(const std::string& bytes, const std::string& password) override;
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
    void SetDrawColour(unsigned char red, unsigned char green, unsigned char blue) override;
    void SetFillColour(unsigned char red, unsigned char green, unsigned char blue) override;
    void SetLineWidth(double width) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Rect(double x, double y, double width, double height, int style) override;
    bool Write(std::string& bytes) override;
    bool HasFailed() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

struct CPodofoDrawing::Impl
{
    // Runs a PoDoFo call; a failure of any kind is noted and the call gives its fallback.
    template <typename Call>
    bool Guard(Call call)
    {
        try
        {
            call();
            return true;
        }
        catch (const PdfError&)
        {
        }
        catch (const std::exception&)
        {
        }
        failed = true;
        return false;
    }

    double PdfY(double y) const { return (k_pageHeight - y) * k_pointsPerMm; }

    void FinishPage()
    {
        if (page)
            painter.FinishPage();
        page = nullptr;
    }

    // The colours and stroke width go into each page's content once they differ from what it holds.
    void ApplyFill(const Colour& colour)
    {
        if (!fillValid || pageFill != colour)
        {
            painter.SetColor(colour.red, colour.green, colour.blue);
            pageFill = colour;
            fillValid = true;
        }
    }

    void ApplyStroke()
    {
        if (!strokeValid)
        {
            painter.SetStrokingColor(drawColour.red, drawColour.green, drawColour.blue);
            painter.SetStrokeWidth(lineWidth * k_pointsPerMm);
            strokeValid = true;
        }
    }

    double CharWidth(FontEntry& entry, wxUniChar c)
    {
        const wxUint32 code = c.GetValue();
        auto found = entry.widths.find(code);
        if (found != entry.widths.end())
            return found->second;
        double width = 0;
        // The font's encoding holds 16-bit codes only.
        if (code <= 0xFFFF)
        {
            PdfFontMetrics* metrics = const_cast<PdfFontMetrics*>(entry.font->GetFontMetrics());
            const float size = metrics->GetFontSize();
            metrics->SetFontSize(1000);
            width = metrics->UnicodeCharWidth(static_cast<unsigned short>(code)) / 1000.0;
            metrics->SetFontSize(size);
        }
        entry.widths.emplace(code, width);
        return width;
    }

    PdfMemDocument document;
    std::unique_ptr<PdfMemDocument> source;
    bool sourceAppended = false;
    unsigned int objectOffset = 0;
    std::vector<std::unique_ptr<PdfXObject>> templates;
    PdfPainter painter;
    PdfPage* page = nullptr;
    bool failed = false;

    std::map<std::pair<wxString, int>, FontEntry> fonts;
    FontEntry* font = nullptr;
    double fontSize = 12;
    Colour textColour;
    Colour fillColour;
    Colour drawColour;
    double lineWidth = 0.2;
    Colour pageFill;
    bool fillValid = false;
    bool strokeValid = false;
    double x = 0;
    double y = 0;

    int zoom = PDF_ZOOM_DEFAULT;
    double zoomFactor = 100;
    bool continuous = false;
};

CPodofoDrawing::CPodofoDrawing() : impl(new Impl)
{
    // PoDoFo writes its debugging and log lines to the standard streams otherwise.
    PdfError::EnableDebug(false);
    PdfError::EnableLogging(false);
}

CPodofoDrawing::~CPodofoDrawing()
{
    impl->Guard([this] { impl->FinishPage(); });
}

bool CPodofoDrawing::HasFailed() const
{
    return impl->failed;
}

void CPodofoDrawing::SetTitle(const wxString& title)
{
    impl->Guard([&] { impl->document.GetInfo()->SetTitle(ToPdfString(title)); });
}

void CPodofoDrawing::SetAuthor(const wxString& author)
{
    impl->Guard([&] { impl->document.GetInfo()->SetAuthor(ToPdfString(author)); });
}

void CPodofoDrawing::SetCreator(const wxString& creator)
{
    impl->Guard([&] { impl->document.GetInfo()->SetCreator(ToPdfString(creator)); });
}

void CPodofoDrawing::SetDisplayMode(int zoom, int layout, double zoomFactor)
{
    impl->zoom = zoom;
    impl->zoomFactor = zoomFactor;
    impl->continuous = layout == PDF_LAYOUT_CONTINUOUS;
}

int CPodofoDrawing::SetSource(const std::string& bytes, const std::string& password)
{
    Impl& d = *impl;
    d.source.reset();
    d.sourceAppended = false;
    // A source that the check refuses is the caller's to report, not a failure of this file: PoDoFo never
    // sees it.
    std::string clean;
    int pages = 0;
    if (bytes.empty() || !CheckPdfTemplateWithQpdf(bytes, password, &clean, &pages, nullptr))
        return 0;
    try
    {
        auto source = std::make_unique<PdfMemDocument>();
        source->LoadFromBuffer(clean.data(), static_cast<long>(clean.size()));
        if (source->GetPageCount() != pages)
            return 0;
        d.source = std::move(source);
    }
    catch (const PdfError&)
    {
        return 0;
    }
    catch (const std::exception&)
    {
        return 0;
    }
    return pages;
}

int CPodofoDrawing::ImportPage(int page, int)
{
    Impl& d = *impl;
    if (!d.source || page < 1 || page > d.source->GetPageCount())
        return 0;
    int id = 0;
    d.Guard([&] {
        const PdfPage* sourcePage = d.source->GetPage(page - 1);
        if (!sourcePage || !sourcePage->GetObject()->GetDictionary().HasKey("MediaBox"))
            throw std::runtime_error("no such page");
        // The source's objects come once; each page becomes a form that refers to them.
        if (!d.sourceAppended)
        {
            d.objectOffset =
                static_cast<unsigned int>(d.document.GetObjects().GetSize() + d.document.GetObjects().GetFreeObjects().size());
            d.document.Append(*d.source, false);
            d.sourceAppended = true;
        }
        // The form keeps the page's content where it stood on the page, clipped to the art box (which is
        // the media box when the page gives none).
        auto form = std::make_unique<PdfXObject>(sourcePage->GetArtBox(), &d.document, "Tpl");
        d.document.FillXObjectFromPage(form.get(), sourcePage, false, d.objectOffset);
        d.templates.push_back(std::move(form));
        id = static_cast<int>(d.templates.size());
    });
    return id;
}

void CPodofoDrawing::AddPage()
{
    Impl& d = *impl;
    d.Guard([&] {
        d.FinishPage();
        d.page = d.document.CreatePage(PdfRect(0, 0, k_pageWidth * k_pointsPerMm, k_pageHeight * k_pointsPerMm));
        d.painter.SetPage(d.page);
        d.fillValid = false;
        d.strokeValid = false;
    });
}

void CPodofoDrawing::UseTemplate(int id, double x, double y, double width, double height)
{
    Impl& d = *impl;
    if (!d.page || id < 1 || id > static_cast<int>(d.templates.size()))
        return;
    d.Guard([&] {
        PdfXObject* form = d.templates[id - 1].get();
        const PdfRect box = form->GetPageSize();
        double scaleX = 1;
        double scaleY = 1;
        if (width > 0 && box.GetWidth() > 0)
            scaleX = width * k_pointsPerMm / box.GetWidth();
        if (height > 0 && box.GetHeight() > 0)
            scaleY = height * k_pointsPerMm / box.GetHeight();
        if (width > 0 && !(height > 0))
            scaleY = scaleX;
        if (height > 0 && !(width > 0))
            scaleX = scaleY;
        double left = 0;
        double bottom = 0;
        if (x >= 0 && y >= 0)
        {
            // The template's top-left corner at (x, y).
            left = x * k_pointsPerMm - box.GetLeft() * scaleX;
            bottom = d.PdfY(y) - (box.GetBottom() + box.GetHeight()) * scaleY;
        }
        d.painter.DrawXObject(left, bottom, form, scaleX, scaleY);
    });
}

void CPodofoDrawing::SetTextColour(unsigned char red, unsigned char green, unsigned char blue)
{
    impl->textColour = MakeColour(red, green, blue);
}

void CPodofoDrawing::SetFont(const wxString& family, int style, double size)
{
    Impl& d = *impl;
    d.fontSize = size;
    const bool bold = (style & PDF_FONT_BOLD) != 0;
    const auto key = std::make_pair(family.Lower(), bold ? PDF_FONT_BOLD : PDF_FONT_REGULAR);
    auto found = d.fonts.find(key);
    if (found == d.fonts.end())
    {
        FontEntry entry;
        d.Guard([&] {
            entry.font = d.document.CreateFontSubset(SystemFamily(family).utf8_str().data(), bold, false, false,
                                                     PdfEncodingFactory::GlobalIdentityEncodingInstance());
            if (!entry.font)
                throw std::runtime_error("no font");
            const PdfFontMetrics* metrics = entry.font->GetFontMetrics();
            entry.ascent = metrics->GetPdfAscent() / 1000.0;
            entry.descent = metrics->GetPdfDescent() / 1000.0;
        });
        found = d.fonts.emplace(key, std::move(entry)).first;
    }
    d.font = found->second.font ? &found->second : nullptr;
}

void CPodofoDrawing::SetFontSize(double size)
{
    impl->fontSize = size;
}

double CPodofoDrawing::GetFontSize() const
{
    return impl->fontSize;
}

double CPodofoDrawing::GetStringWidth(const wxString& text)
{
    Impl& d = *impl;
    if (!d.font)
        return 0;
    double ems = 0;
    for (wxUniChar c : text)
        ems += d.CharWidth(*d.font, c);
    return ems * d.fontSize / k_pointsPerMm;
}

void CPodofoDrawing::SetXY(double x, double y)
{
    impl->x = x;
    impl->y = y;
}

void CPodofoDrawing::TextBox(double width, double height, const wxString& text, int align, int verticalAlign)
{
    Impl& d = *impl;
    if (!d.page || !d.font || text.empty())
        return;
    FontEntry& entry = *d.font;
    const double emMm = d.fontSize / k_pointsPerMm;
    const std::vector<CPdfTextLine> lines = LayoutTextBox(
        text, width, height, emMm, align, verticalAlign, [&](wxUniChar c) { return d.CharWidth(entry, c) * emMm; });
    if (lines.empty())
        return;
    d.Guard([&] {
        entry.font->SetFontSize(static_cast<float>(d.fontSize));
        d.painter.SetFont(entry.font);
        d.ApplyFill(d.textColour);
        // The glyphs' extent, from ascent to descent, is centred in the line.
        const double baseline = emMm / 2 + (entry.ascent + entry.descent) / 2 * emMm;
        for (const CPdfTextLine& line : lines)
            d.painter.DrawText((d.x + line.x) * k_pointsPerMm, d.PdfY(d.y + line.top + baseline),
                               ToPdfString(line.text));
    });
}

void CPodofoDrawing::SetDrawColour(unsigned char red, unsigned char green, unsigned char blue)
{
    impl->drawColour = MakeColour(red, green, blue);
    impl->strokeValid = false;
}

void CPodofoDrawing::SetFillColour(unsigned char red, unsigned char green, unsigned char blue)
{
    impl->fillColour = MakeColour(red, green, blue);
}

void CPodofoDrawing::SetLineWidth(double width)
{
    impl->lineWidth = width;
    impl->strokeValid = false;
}

void CPodofoDrawing::Line(double x1, double y1, double x2, double y2)
{
    Impl& d = *impl;
    if (!d.page)
        return;
    d.Guard([&] {
        d.ApplyStroke();
        d.painter.DrawLine(x1 * k_pointsPerMm, d.PdfY(y1), x2 * k_pointsPerMm, d.PdfY(y2));
    });
}

void CPodofoDrawing::Rect(double x, double y, double width, double height, int style)
{
    Impl& d = *impl;
    if (!d.page)
        return;
    d.Guard([&] {
        if (style & PDF_RECT_FILL)
            d.ApplyFill(d.fillColour);
        if (style & PDF_RECT_STROKE)
            d.ApplyStroke();
        d.painter.Rectangle(x * k_pointsPerMm, d.PdfY(y + height), width * k_pointsPerMm, height * k_pointsPerMm);
        if (style == PDF_RECT_FILL_STROKE)
            d.painter.FillAndStroke();
        else if (style & PDF_RECT_FILL)
            d.painter.Fill();
        else
            d.painter.Stroke();
    });
}

bool CPodofoDrawing::Write(std::string& bytes)
{
    Impl& d = *impl;
    PdfRefCountedBuffer buffer;
    pdf_long length = 0;
    const bool built = d.Guard([&] {
        d.FinishPage();
        if (d.document.GetPageCount() == 0)
            d.document.CreatePage(PdfRect(0, 0, k_pageWidth * k_pointsPerMm, k_pageHeight * k_pointsPerMm));
        if (d.continuous)
            d.document.SetPageLayout(ePdfPageLayoutOneColumn);
        if (d.zoom == PDF_ZOOM_REAL)
        {
            // The first page at its real size (or the factor given), from its top-left corner.
            PdfArray open;
            open.push_back(d.document.GetPage(0)->GetObject()->Reference());
            open.push_back(PdfName("XYZ"));
            open.push_back(PdfVariant::NullValue);
            open.push_back(PdfVariant::NullValue);
            open.push_back(PdfVariant(d.zoomFactor / 100.0));
            d.document.GetCatalog()->GetDictionary().AddKey(PdfName("OpenAction"), open);
        }
        PdfOutputDevice device(&buffer);
        d.document.Write(&device);
        length = device.GetLength();
    });
    if (!built || d.failed)
        return false;
    bytes.assign(buffer.GetBuffer(), static_cast<size_t>(length));
    return true;
}

CPdfDrawing* NewPodofoDrawing()
{
    return new CPodofoDrawing;
}

const CPdfModule* TessarocPdfModule()
{
    static const CPdfModule module = {PDF_MODULE_VERSION, &NewPodofoDrawing, &CheckPdfTemplateWithQpdf};
    return &module;
}
