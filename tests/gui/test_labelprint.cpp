// What the sheet prints, through the real print path: GTK's print dialog answered with its print-to-file
// printer, the PDF measured with poppler's tools.
#include "guitest.h"
#include "printtest.h"

#include "labels/label.h"
#include "labels/labelformat.h"
#include "labels/labelimages.h"
#include "labels/labellayout.h"
#include "labels/labelslogic.h"
#include "labels/pageview.h"
#include "labels/sheetlayout.h"
#include "model/document.h"
#include "model/productdatabase.h"
#include "tests/model/filebytes.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <algorithm>
#include <regex>
#include <string>

namespace
{
// The first column (or row) from `from` on whose pixels in the band are dark for at least 90 %: the label's
// border, which is the only long straight line of a label.
int FirstDarkLine(const wxImage& image, bool vertical, int from, int to, int bandStart, int bandEnd)
{
    for (int line = from; line < to; ++line)
    {
        int dark = 0;
        for (int along = bandStart; along < bandEnd; ++along)
        {
            const int x = vertical ? line : along;
            const int y = vertical ? along : line;
            if (image.GetRed(x, y) < 128)
                ++dark;
        }
        if (dark * 10 >= (bandEnd - bandStart) * 9)
            return line;
    }
    return -1;
}

// Anything but white paper in the area.
bool HasInkIn(const wxImage& image, const wxRect& area)
{
    const wxRect inside = area.Intersect(wxRect(image.GetSize()));
    for (int y = inside.y; y <= inside.GetBottom(); ++y)
        for (int x = inside.x; x <= inside.GetRight(); ++x)
            if (image.GetRed(x, y) < 250)
                return true;
    return false;
}

int CountOf(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// A box in millimetres of the page.
struct CBox
{
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool IsEmpty() const { return right < left; }
    void Add(double x0, double y0, double x1, double y1)
    {
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    }
    bool Intersects(const CBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// The boxes (mm) of the page's words, by word.
std::vector<std::pair<std::string, CBox>> WordBoxes(const wxString& pdf)
{
    std::vector<std::pair<std::string, CBox>> words;
    const std::string xml = printtest::PdfWordBoxes(pdf);
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    const double mm = 25.4 / 72;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it)
    {
        CBox box;
        box.Add(std::stod((*it)[1]) * mm, std::stod((*it)[2]) * mm, std::stod((*it)[3]) * mm, std::stod((*it)[4]) * mm);
        words.emplace_back((*it)[5], box);
    }
    return words;
}

// The box (mm, at ten pixels a millimetre) of the logo's blue, the only blue of a label.
CBox LogoBox(const wxImage& page)
{
    CBox box;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x)
            if (page.GetBlue(x, y) > page.GetRed(x, y) + 40 && page.GetBlue(x, y) > 60)
                box.Add(x / 10.0, y / 10.0, (x + 1) / 10.0, (y + 1) / 10.0);
    return box;
}

class SheetPrint : public testing::Test
{
protected:
    void SetUp() override
    {
        InitLabelFormats();
        g_labelFormatIndex = 3;
        ASSERT_TRUE(CLabel::LoadTables());
        ASSERT_TRUE(CLabel::LoadPictograms());
        CLabel::LoadLogo();
        acetone = g_productTable.FindRowNoCase(PRODUCT_NAME, wxS("Acétone"));
        ASSERT_GT(acetone, 0);
        frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxPoint(0, 0), wxSize(600, 700));
        view = new CPageView(frame);
        g_pageView = view;
        ASSERT_TRUE(guitest::ShowAndWait(frame));
        pdf = folder.File("feuille.pdf");
        printtest::UseFilePrinterOnly();
    }
    void TearDown() override
    {
        g_pageView = nullptr;
        frame->Destroy();
        guitest::Flush();
        InitLabelFormats();
        g_labelFormatIndex = 3;
        ClearDatabaseImages();
        g_document.school = CSchool();
        g_labelHeader.clear();
    }

    void SetSchool()
    {
        g_document.school.name = wxS("Lycée Marie Curie");
        g_document.school.address = "12 avenue des Sciences\r\n69007 Lyon";
        g_document.school.tel = "04 78 12 34 56";
    }
    void RemovePdf()
    {
        if (wxFileName::FileExists(pdf))
            wxRemoveFile(pdf);
    }
    void Fill(int slot, int row)
    {
        view->slots[slot].SetProduct(row);
    }
    // Prints through the dialog; false when nothing was written.
    bool PrintSheet(int copies = 1)
    {
        printtest::CPrintDialogAnswer answer(pdf, copies);
        view->Print();
        EXPECT_TRUE(answer.answered) << "the print dialog was not answered";
        return printtest::WaitForPdf(pdf);
    }

    wxFrame* frame = nullptr;
    CPageView* view = nullptr;
    int acetone = 0;
    ScratchFolder folder;
    wxString pdf;
};
}

TEST_F(SheetPrint, LabelsLieAtTheirMarginsFromThePaperEdgeInBothOrientations)
{
    const struct
    {
        const char* format;
        double left, top;
        const char* pageSize;
    } cases[] = {
        {"Valdric 95 x 135 mm", 10, 13.5, "595.276 x 841.89 pts (A4)"},
        {"Valdric 135 x 95 mm", 10, 17, "841.89 x 595.276 pts (A4)"},
        {"Avery 105 x 35 mm", 0.5, 8.5, "595.276 x 841.89 pts (A4)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        g_labelFormatIndex = FindLabelFormat(c.format);
        ASSERT_GE(g_labelFormatIndex, 0);
        CLabelFormat& format = g_labelFormats[g_labelFormatIndex];
        format.left = c.left;
        format.top = c.top;
        Fill(0, acetone);
        RemovePdf();
        ASSERT_TRUE(PrintSheet());

        const std::string info = printtest::PdfInfo(pdf);
        EXPECT_NE(std::string::npos, info.find("Pages:           1\n")) << info;
        EXPECT_NE(std::string::npos, info.find(std::string("Page size:       ") + c.pageSize)) << info;

        // Ten pixels a millimetre: the border within a fifth of a millimetre of the margins.
        const wxImage page = printtest::PdfPage(pdf, 254);
        ASSERT_TRUE(page.IsOk());
        const int top = static_cast<int>(c.top * 10), left = static_cast<int>(c.left * 10);
        const int width = static_cast<int>(format.labelWidth * 10), height = static_cast<int>(format.labelHeight * 10);
        const int x = FirstDarkLine(page, true, 0, left + width / 2, top + height / 4, top + height * 3 / 4);
        const int y = FirstDarkLine(page, false, 0, top + height / 2, left + width / 4, left + width * 3 / 4);
        EXPECT_NEAR(c.left, x / 10.0, 0.2);
        EXPECT_NEAR(c.top, y / 10.0, 0.2);
    }
}

TEST_F(SheetPrint, OnlyTheFilledSlotsOfTheGridPrintAsText)
{
    // Slot 15 lies outside the grid of the 1 x 2 format and keeps its label, unprinted.
    const int ethanol = g_productTable.FindRowNoCase(PRODUCT_NAME, wxS("Éthanol"));
    const int sulphur = g_productTable.FindRowNoCase(PRODUCT_NAME, "Soufre");
    ASSERT_GT(ethanol, 0);
    ASSERT_GT(sulphur, 0);
    Fill(0, acetone);
    Fill(1, ethanol);
    Fill(15, sulphur);
    g_labelFormatIndex = FindLabelFormat("Valdric 185 x 135 mm");
    ASSERT_TRUE(PrintSheet());
    const std::string text = printtest::PdfText(pdf);
    EXPECT_EQ(1, CountOf(text, u8"ACÉTONE")) << text;
    EXPECT_EQ(1, CountOf(text, u8"ÉTHANOL")) << text;
    EXPECT_EQ(0, CountOf(text, "SOUFRE")) << text;
    // The statements are text, not pictures.
    EXPECT_NE(std::string::npos, text.find(u8"vapeurs très")) << text;
    EXPECT_EQ(std::string::npos, text.find("Etiquetage CE\n\n\n")) << "no outline or page frame prints";
    EXPECT_EQ("Soufre", view->slots[15].name);

    // The larger format prints it again.
    g_labelFormatIndex = FindLabelFormat("Avery 105 x 35 mm");
    RemovePdf();
    ASSERT_TRUE(PrintSheet());
    EXPECT_EQ(1, CountOf(printtest::PdfText(pdf), "SOUFRE"));
    // An empty slot away from the filled ones leaves its paper white (no outline prints); a filled one does not.
    const wxImage page = printtest::PdfPage(pdf, 254);
    ASSERT_TRUE(page.IsOk());
    const CLabelFormat& format = CurrentLabelFormat();
    const auto slotArea = [&format](int column, int row) {
        // Ten pixels a millimetre, half a millimetre more on every side.
        const wxRealPoint origin = SlotOrigin(format, column, row);
        return wxRect(static_cast<int>(origin.x * 10) - 5, static_cast<int>(origin.y * 10) - 5,
                      static_cast<int>(format.labelWidth * 10) + 10, static_cast<int>(format.labelHeight * 10) + 10);
    };
    EXPECT_FALSE(HasInkIn(page, slotArea(1, 3)));
    EXPECT_TRUE(HasInkIn(page, slotArea(1, 7)));
}

TEST_F(SheetPrint, CopiesAreThePrintSystemsAndTheChosenPrinterStays)
{
    Fill(3, acetone);
    ASSERT_TRUE(PrintSheet(3));
    const std::string info = printtest::PdfInfo(pdf);
    EXPECT_NE(std::string::npos, info.find("Pages:           3\n")) << info;
    EXPECT_EQ(printtest::FilePrinterName(), view->printData.GetPrinterName());
    EXPECT_EQ(wxPAPER_A4, view->printData.GetPaperId());
    EXPECT_EQ(0, view->printOffsetX);
    EXPECT_EQ(0, view->printOffsetY);
}

TEST_F(SheetPrint, CustomLabelPrintsTheSchoolItWasMadeWith)
{
    CLabel& label = view->slots[0];
    label.SetProduct(acetone);
    label.name = wxS("Solution d'acétone à 10 %");
    label.quantity = "250 mL";
    label.custom = true;
    label.schoolName = wxS("Lycée Marie Curie");
    label.schoolAddress = "1 rue des Sciences\n75005 Paris";
    label.schoolTel = "01 23 45 67 89";
    // Another document open since: the label keeps its own school.
    g_document.school.name = "Autre";
    ASSERT_TRUE(PrintSheet());
    const std::string text = printtest::PdfText(pdf);
    EXPECT_NE(std::string::npos, text.find(u8"SOLUTION D'ACÉTONE À 10 %")) << text;
    EXPECT_NE(std::string::npos, text.find("250 mL")) << text;
    EXPECT_NE(std::string::npos, text.find(u8"Lycée Marie Curie 1 rue des Sciences 75005 Paris")) << text;
    EXPECT_NE(std::string::npos, text.find(u8"Tél.: 01 23 45 67 89")) << text;
    EXPECT_EQ(std::string::npos, text.find("Autre")) << text;
    g_document.school = CSchool();
}

TEST_F(SheetPrint, CancelledDialogPrintsNothing)
{
    Fill(0, acetone);
    {
        printtest::CPrintDialogAnswer answer(pdf, 1, false);
        view->Print();
        EXPECT_TRUE(answer.answered);
    }
    guitest::Flush();
    EXPECT_FALSE(wxFileName::FileExists(pdf));
}

// n-Hexane on each of the ten formats: its statements step down in size before any is left out; on the
// formats that cannot hold them all even at 5 points, whole precautionary statements are left out from
// the end and the user is asked before printing. Every hazard statement and every precautionary
// statement kept prints whole, nothing ends with an ellipsis, and the header is the school's.
TEST_F(SheetPrint, NoStatementIsLostOnAnyFormat)
{
    SetSchool();
    const int hexane = g_productTable.FindRowNoCase(PRODUCT_NAME, "n-Hexane");
    ASSERT_GT(hexane, 0);
    guitest::CMessageBoxAnswerer answerer(wxYES);
    int incomplete = 0;
    for (int i = 0; i < LABEL_FORMAT_COUNT; ++i)
    {
        g_labelFormatIndex = i;
        Fill(0, hexane);
        const CLabel& label = view->slots[0];
        ASSERT_EQ(7u, label.hazardStatements.size());
        ASSERT_EQ(7u, label.precautionaryStatements.size());
        const CLabelFit fit = label.FitCurrentFormat();
        SCOPED_TRACE(testing::Message() << CurrentLabelFormat().name << ": " << fit.statements.points << " pt, "
                                        << fit.statements.dropped << " left out");
        answerer.messages.clear();
        RemovePdf();
        ASSERT_TRUE(PrintSheet());
        const std::string text = printtest::PdfDrawnText(pdf);
        EXPECT_FALSE(fit.statements.overflows);
        EXPECT_GE(fit.statements.points, k_smallestLabelPoints);
        for (const wxString& statement : label.hazardStatements)
            EXPECT_NE(std::string::npos, text.find(printtest::SqueezedBlanks(Utf8(statement)))) << statement << "\n" << text;
        const size_t kept = label.precautionaryStatements.size() - static_cast<size_t>(fit.statements.dropped);
        for (size_t p = 0; p < label.precautionaryStatements.size(); ++p)
        {
            const std::string statement = printtest::SqueezedBlanks(Utf8(label.precautionaryStatements[p]));
            EXPECT_EQ(p < kept, text.find(statement) != std::string::npos) << statement << "\n" << text;
        }
        EXPECT_EQ(std::string::npos, text.find(u8"\u2026")) << text;
        EXPECT_TRUE(fit.headerFits);
        EXPECT_NE(std::string::npos, text.find(u8"Lycée Marie Curie 12 avenue des Sciences 69007 Lyon")) << text;
        EXPECT_NE(std::string::npos, text.find(u8"Tél.: 04 78 12 34 56")) << text;
        EXPECT_EQ(std::string::npos, text.find("04 65 71 38 20")) << text;
        if (fit.IsComplete())
            EXPECT_TRUE(answerer.Texts().empty());
        else
        {
            ++incomplete;
            EXPECT_EQ(std::vector<wxString>{IncompleteSheetQuestion(wxArrayString(1, &label.name),
                                                                    CurrentLabelFormat().name)},
                      answerer.Texts());
        }
    }
    // The two formats that ended the statements with "…" cannot hold them all at 5 points either.
    EXPECT_GE(incomplete, 2);

    // "Non" prints nothing.
    g_labelFormatIndex = FindLabelFormat("Avery 105 x 35 mm");
    Fill(0, hexane);
    ASSERT_FALSE(view->slots[0].FitCurrentFormat().IsComplete());
    RemovePdf();
    {
        guitest::CMessageBoxAnswerer no(wxNO);
        view->Print();
        EXPECT_EQ(1u, no.Texts().size());
    }
    guitest::Flush();
    EXPECT_FALSE(wxFileName::FileExists(pdf));
}

// With a column of pictograms the header and the logo share the band: the header's words lie beside the
// logo, never over it.
TEST_F(SheetPrint, HeaderLiesBesideTheLogo)
{
    SetSchool();
    ASSERT_TRUE(g_logoBitmap.IsOk());
    for (const char* product : {"n-Hexane", "Permanganate de potassium"})
    {
        SCOPED_TRACE(product);
        g_labelFormatIndex = FindLabelFormat("Valdric 95 x 135 mm");
        const int row = g_productTable.FindRowNoCase(PRODUCT_NAME, product);
        ASSERT_GT(row, 0);
        Fill(0, row);
        RemovePdf();
        ASSERT_TRUE(PrintSheet());
        const CBox logo = LogoBox(printtest::PdfPage(pdf, 254, false));
        ASSERT_FALSE(logo.IsEmpty());
        // The logo's place: the top of the text block, right of the column of pictograms.
        EXPECT_GT(logo.left, 10 + 2 + 29);
        EXPECT_LT(logo.top, 13.5 + 2 + 14);
        CBox header;
        int words = 0;
        for (const auto& word : WordBoxes(pdf))
        {
            for (const char* part : {u8"Lycée", "Marie", "Curie", "12", "avenue", "des", "Sciences", "69007", "Lyon",
                                     u8"Tél.:", "04", "78", "34", "56"})
                if (word.first == part && word.second.top < logo.bottom + 10)
                {
                    ++words;
                    header.Add(word.second.left, word.second.top, word.second.right, word.second.bottom);
                    EXPECT_FALSE(word.second.Intersects(logo)) << word.first;
                }
        }
        EXPECT_GE(words, 14);
        EXPECT_FALSE(header.Intersects(logo));
        EXPECT_GE(header.left, logo.right);
    }
}

// Nothing set and no school: the standard header stays empty, with no example address.
TEST_F(SheetPrint, HeaderIsTheSettingElseTheSchoolElseNothing)
{
    const int hexane = g_productTable.FindRowNoCase(PRODUCT_NAME, "n-Hexane");
    Fill(0, hexane);
    ASSERT_TRUE(PrintSheet());
    std::string text = printtest::PdfDrawnText(pdf);
    EXPECT_EQ(std::string::npos, text.find(u8"Tél.")) << text;
    EXPECT_EQ(std::string::npos, text.find("04 65 71 38 20")) << text;
    std::string before = text.substr(0, text.find("N-HEXANE"));
    before.erase(std::remove(before.begin(), before.end(), ' '), before.end());
    EXPECT_EQ("TESSAROC", before) << "the watermark, then the name: " << text;

    SetSchool();
    g_labelHeader = wxS("Laboratoire de chimie\nUrgence: 04 00 00 00 01");
    RemovePdf();
    ASSERT_TRUE(PrintSheet());
    text = printtest::PdfDrawnText(pdf);
    EXPECT_NE(std::string::npos, text.find("Laboratoire de chimie Urgence: 04 00 00 00 01")) << text;
    EXPECT_EQ(std::string::npos, text.find("Marie Curie")) << text;
}

TEST_F(SheetPrint, ALabelWithoutAPictogramPrintsOnlyOnAnExplicitYes)
{
    // A Base folder of its own: the shipped pictograms, the flame's file cut short.
    ScratchFolder base;
    wxArrayString images;
    wxDir::GetAllFiles(PictogramFolder(), &images, "*.jpg", wxDIR_FILES);
    ASSERT_FALSE(images.empty());
    ASSERT_TRUE(wxFileName::Mkdir(base.File("Pictogrammes")));
    for (const wxString& image : images)
        ASSERT_TRUE(wxCopyFile(image, base.File("Pictogrammes/" + wxFileName(image).GetFullName())));
    const std::string flame = ReadFileBytes(base.File("Pictogrammes/GHS02.jpg"));
    base.Write("Pictogrammes/GHS02.jpg", flame.substr(0, flame.size() / 3));
    EXPECT_FALSE(LoadPictogramsFrom(base.File("Pictogrammes")));
    const wxString question = wxS("Des étiquettes de la planche seraient imprimées sans un ou plusieurs de leurs "
                                  "pictogrammes de danger, dont les images n'ont pas pu être lues (fichiers absents "
                                  "ou endommagés)\u00A0:\nBase/Pictogrammes/GHS02.jpg\n\nVoulez-vous imprimer la "
                                  "planche quand même?");
    Fill(0, acetone);
    Fill(8, acetone);
    {
        // No, or the question closed: nothing is printed, the print dialog does not come.
        guitest::CMessageBoxAnswerer no(wxNO);
        printtest::CPrintDialogAnswer answer(pdf);
        view->Print();
        guitest::Flush();
        EXPECT_EQ(std::vector<wxString>{question}, no.Texts()) << "one question, each file named once";
        EXPECT_FALSE(answer.answered);
    }
    EXPECT_FALSE(wxFileName::FileExists(pdf));
    {
        guitest::CMessageBoxAnswerer yes(wxYES);
        ASSERT_TRUE(PrintSheet());
        EXPECT_EQ(1u, yes.Texts().size());
    }
    EXPECT_EQ(2, CountOf(printtest::PdfText(pdf), u8"ACÉTONE"));

    // Whole images again: printed without a question.
    ASSERT_TRUE(CLabel::LoadPictograms());
    guitest::CMessageBoxAnswerer none;
    ASSERT_TRUE(PrintSheet());
    EXPECT_TRUE(none.Texts().empty());
}
