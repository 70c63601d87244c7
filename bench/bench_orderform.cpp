// The order form of a basket of that many articles (2,000 by default) over one provider for every 50, written through the program's writer and
// PDF facade, beside PoDoFo alone writing the same pages: the same template pages, fonts and texts at the
// same places (recorded from the writer once, untimed), without laying out or measuring anything. Both run
// in turn in the same process; prints the median, the fastest and the slowest of each and their ratio.
// Run from build/bin (the template lies there): ./bench_orderform [articles] [folder for the files]
#include "../tests/model/recordingpdf.h"
#include "bench/benchtiming.h"
#include "model/document.h"
#include "platform/pdfdocument.h"
#include "platform/programfile.h"
#include "stock/orderform.h"

#include <podofo/podofo.h>

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace
{
int g_articles = 2000;
int g_providers = 40;
const int k_rounds = 15;
const double k_pointsPerMm = 72.0 / 25.4;

void FillBasket(CDocument& document)
{
    document.AddDefaultUser();
    document.AddDefaultProvider();
    document.school.name = wxS("Lycée Marie Curie");
    document.school.address = "12 avenue des Sciences\n69007 Lyon";
    document.school.address2 = "Intendance\nBP 12\n69007 Lyon";
    document.school.id = "0691234X";
    const wxString words[] = {wxS("Bécher"), "Erlenmeyer", "Pipette", wxS("Acide sulfurique H₂SO₄"), "Burette",
                              wxS("Éprouvette"), wxS("α-naphtol"), wxS("Thermomètre"), "Sulfate de cuivre",
                              "Entonnoir"};
    for (int p = 1; p < g_providers; ++p)
    {
        if (p % 2)
            continue;
        auto* provider = new CProvider;
        provider->name = wxString::Format("Fournisseur %02d", p);
        provider->address = "Zone industrielle\n69000 Lyon";
        provider->tel = "04 00 00 00 00";
        provider->email = "commandes@example.com";
        provider->clientCode = wxString::Format("C%04d", p);
        document.providers.Add(provider);
    }
    for (int i = 0; i < g_articles; ++i)
    {
        auto* article = new CArticle;
        const int p = i % g_providers;
        article->provider = p == 0 ? wxString("Valdric") : wxString::Format("Fournisseur %02d", p);
        article->name = wxString::Format("%s %d ml", words[i % 10], 50 + i % 450);
        article->reference = wxString::Format("R%05d", i * 37 % 100000);
        article->count = 1 + i % 12;
        article->price = (i % 500) / 10.0 + 0.25;
        document.basket.Add(article);
    }
    document.UpdateBasketTotal();
}

PoDoFo::PdfString ToPdf(const wxString& text)
{
    return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(text.utf8_str().data()));
}

// PoDoFo alone: the recorded pages and texts, each text drawn at its box's corner.
void WriteWithPoDoFo(const CRecordingPdf& recorded, const wxString& templatePath, const wxString& path)
{
    using namespace PoDoFo;
    PdfMemDocument document;
    PdfMemDocument source;
    source.Load(templatePath.utf8_str().data());
    const unsigned int offset =
        static_cast<unsigned int>(document.GetObjects().GetSize() + document.GetObjects().GetFreeObjects().size());
    document.Append(source, false);
    std::vector<std::unique_ptr<PdfXObject>> forms;
    for (int page = 0; page < source.GetPageCount(); ++page)
    {
        forms.push_back(std::make_unique<PdfXObject>(source.GetPage(page)->GetMediaBox(), &document, "Tpl"));
        document.FillXObjectFromPage(forms.back().get(), source.GetPage(page), false, offset);
    }
    PdfFont* regular = document.CreateFontSubset("Liberation Sans", false, false, false,
                                                 PdfEncodingFactory::GlobalIdentityEncodingInstance());
    PdfFont* bold = document.CreateFontSubset("Liberation Sans", true, false, false,
                                              PdfEncodingFactory::GlobalIdentityEncodingInstance());
    const double height = 297 * k_pointsPerMm;
    PdfPainter painter;
    size_t text = 0;
    for (size_t page = 0; page < recorded.templates.size(); ++page)
    {
        PdfPage* pdfPage = document.CreatePage(PdfRect(0, 0, 210 * k_pointsPerMm, height));
        painter.SetPage(pdfPage);
        const int id = recorded.templates[page];
        if (id >= 1 && id <= static_cast<int>(forms.size()))
            painter.DrawXObject(0, 0, forms[id - 1].get());
        for (; text < recorded.texts.size() && recorded.texts[text].page == static_cast<int>(page); ++text)
        {
            const CRecordedText& drawn = recorded.texts[text];
            PdfFont* font = drawn.style == PDF_FONT_BOLD ? bold : regular;
            font->SetFontSize(static_cast<float>(drawn.size));
            painter.SetFont(font);
            painter.SetColor(((drawn.colour >> 16) & 255) / 255.0, ((drawn.colour >> 8) & 255) / 255.0,
                             (drawn.colour & 255) / 255.0);
            painter.DrawText(drawn.x * k_pointsPerMm, height - (drawn.y + drawn.height / 2) * k_pointsPerMm,
                             ToPdf(drawn.text));
        }
        painter.FinishPage();
    }
    document.Write(path.utf8_str().data());
}

struct Figures
{
    double median;
    double fastest;
    double slowest;
};

Figures Summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return Figures{times[times.size() / 2], times.front(), times.back()};
}

double TimeMs(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    g_articles = BenchArgument(argc, argv, 1, 2000);
    g_providers = std::max(1, g_articles / 50);
    const wxString folder = argc > 2 ? wxString::FromUTF8(argv[2]) : wxString("/tmp");
    const wxString templatePath = ProgramFile("bon de commande 2.pdf");
    const wxString ours = folder + "/bench-orderform.pdf";
    const wxString alone = folder + "/bench-podofo.pdf";

    CDocument document;
    FillBasket(document);
    CRecordingPdf recorded;
    WriteOrderForm(recorded, document, ours, templatePath, "Tessaroc", wxDateTime::Today(), nullptr);
    PoDoFo::PdfError::EnableDebug(false);
    PoDoFo::PdfError::EnableLogging(false);

    std::vector<double> writer;
    std::vector<double> library;
    int failures = 0;
    for (int round = 0; round < k_rounds; ++round)
    {
        writer.push_back(TimeMs([&] {
            CPdfDocument pdf;
            if (WriteOrderForm(pdf, document, ours, templatePath, "Tessaroc", wxDateTime::Today(), nullptr) !=
                ORDER_FORM_WRITTEN)
                ++failures;
        }));
        library.push_back(TimeMs([&] { WriteWithPoDoFo(recorded, templatePath, alone); }));
    }
    const Figures a = Summarise(writer);
    const Figures b = Summarise(library);
    std::printf("%d articles, %d providers, %zu pages, %zu texts; %d rounds, each writer in turn\n", g_articles,
                g_providers, recorded.templates.size(), recorded.texts.size(), k_rounds);
    std::printf("order form (writer + facade): median %7.1f ms  (fastest %7.1f, slowest %7.1f)\n", a.median,
                a.fastest, a.slowest);
    std::printf("PoDoFo alone, same pages:     median %7.1f ms  (fastest %7.1f, slowest %7.1f)\n", b.median,
                b.fastest, b.slowest);
    std::printf("ratio of medians %.2f (fastest to fastest %.2f, slowest to slowest %.2f)\n", a.median / b.median,
                a.fastest / b.fastest, a.slowest / b.slowest);
    if (failures)
        std::printf("%d writes failed\n", failures);
    return failures ? 1 : 0;
}
