// Damaged order-form templates, as small hand-built PDF files: each is refused before PoDoFo reads it,
// with nothing written; a sound template of the same build is taken, also with its boxes inherited.
#include <gtest/gtest.h>

#include "filebytes.h"
#include "model/document.h"
#include "platform/pdfdocument.h"
#include "platform/pdfmodule.h"
#include "platform/pdftemplate.h"
#include "stock/orderform.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <cstring>
#include <string>
#include <vector>
#include <dlfcn.h>

namespace
{
// A PDF file of these objects (numbered from 1, object 1 the catalogue), with the offsets of its
// cross-reference table counted here so that only what a test breaks on purpose is wrong.
std::string MakePdf(const std::vector<std::string>& objects)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets)
    {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

const std::string k_catalog = "<< /Type /Catalog /Pages 2 0 R >>";
const std::string k_box = "/MediaBox [0 0 595.28 841.89]";

std::string Page(const std::string& extra = k_box)
{
    return "<< /Type /Page /Parent 2 0 R " + extra + " /Contents 5 0 R /Resources << >> >>";
}

const std::string k_contents = "<< /Length 18 >>\nstream\n0 0 m 100 100 l S\nendstream";

// Two pages, each with its own media box.
std::string SoundTemplate()
{
    return MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", Page(), Page(), k_contents});
}

std::string Nested(int levels)
{
    std::string resources;
    for (int i = 0; i < levels; ++i)
        resources += "<< /A ";
    resources += "1";
    for (int i = 0; i < levels; ++i)
        resources += " >>";
    return MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                    "<< /Type /Page /Parent 2 0 R " + k_box + " /Contents 5 0 R /Resources " + resources + " >>",
                    Page(), k_contents});
}

// Contents of a few kilobytes that decode to 40 MB of spaces.
std::string ContentsBomb()
{
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream zlib(memory, 9, wxZLIB_ZLIB);
        const std::string spaces(1024 * 1024, ' ');
        for (int i = 0; i < 40; ++i)
            zlib.Write(spaces.data(), spaces.size());
    }
    std::string data(memory.GetSize(), '\0');
    memory.CopyTo(&data[0], data.size());
    return "<< /Length " + std::to_string(data.size()) + " /Filter /FlateDecode >>\nstream\n" + data + "\nendstream";
}

class PdfTemplate : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = wxFileName::CreateTempFileName("tessaroc-template");
        wxRemoveFile(folder);
        ASSERT_TRUE(wxMkdir(folder));
        output = folder + "/Bon de commande.pdf";
        document.AddDefaultProvider();
        for (const char* provider : {"Valdric", "Chimie Plus"})
        {
            auto* article = new CArticle;
            article->provider = provider;
            article->name = "Acide";
            article->count = 1;
            article->price = 2;
            document.basket.Add(article);
        }
    }

    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    // The order form over a template of these bytes, into a file that held "previous form".
    EOrderFormResult WriteOver(const std::string& templateBytes)
    {
        const wxString templatePath = folder + "/bon de commande 2.pdf";
        WriteFileBytes(templatePath, templateBytes);
        WriteFileBytes(output, "previous form");
        CPdfDocument pdf;
        int error = 0;
        return WriteOrderForm(pdf, document, output, templatePath, "Tessaroc", wxDateTime::Today(), &error);
    }

    wxString folder;
    wxString output;
    CDocument document;
};
}

TEST_F(PdfTemplate, DamagedTemplatesAreRefusedAndNothingIsWritten)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } damaged[] = {
        // One page whose tree says two: PoDoFo believes /Count and hands out a page that is not there.
        {"count 2 over one page",
         MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R] /Count 2 >>", Page(), "null", k_contents})},
        {"count 1 over two pages",
         MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 1 >>", Page(), Page(), k_contents})},
        // Resources nested a few thousand levels hang PoDoFo for minutes; deeper ones crash it.
        {"resources nested 3000 levels", Nested(3000)},
        {"resources nested 100000 levels", Nested(100000)},
        {"resources nested 40 levels", Nested(40)},
        // The page tree names itself among its kids.
        {"page tree loop", MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >>", Page(), Page(),
                                    k_contents})},
        {"page tree loop through a child",
         MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", Page(),
                  "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>", k_contents})},
        // PoDoFo follows /Parent up the tree for a page's inherited keys.
        {"a parent that is a number",
         MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", Page(),
                  "<< /Type /Page /Parent 2 " + k_box + " /Contents 5 0 R >>", k_contents})},
        {"one page twice", MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 2 >>", Page(), "null",
                                    k_contents})},
        // One form only: the other providers' pages would be loose text.
        {"one page", MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", Page(), "null", k_contents})},
        {"no media box", MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", Page(""), Page(""),
                                  k_contents})},
        {"a page a mile wide", MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                        Page("/MediaBox [0 0 1e9 842]"), Page(), k_contents})},
        {"contents that are not a stream",
         MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", Page(), Page(), "(text)"})},
        {"contents that expand past the limit",
         MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", Page(), Page(), ContentsBomb()})},
        {"cross-reference table off by one", [] {
             std::string bytes = SoundTemplate();
             bytes.insert(9, " ");
             return bytes;
         }()},
        {"not a PDF", "%PDF-1.4 not really\n"},
        {"empty", ""},
    };
    for (const auto& test : damaged)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(WriteOver(test.bytes), ORDER_FORM_NO_TEMPLATE);
        EXPECT_EQ(ReadFileBytes(output), "previous form");
    }
    // The previous file and the template, nothing else.
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files);
    EXPECT_EQ(files.size(), 2u);
}

TEST_F(PdfTemplate, ChecksSayWhatIsWrong)
{
    const struct
    {
        std::string bytes;
        int pages;
        const char* reason;
    } cases[] = {
        {SoundTemplate(), 2, ""},
        {MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R] /Count 2 >>", Page(), "null", k_contents}), 0,
         "/Count is not the number of pages under it"},
        {Nested(3000), 0, "the file reads with warnings"},
        {Nested(40), 0, "objects nested too deep"},
        {Nested(20), 2, ""},
        {MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", Page(), Page(), ContentsBomb()}), 0,
         "page contents too large"},
        {MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >>", Page(), Page(), k_contents}), 0,
         "page tree node met twice (a loop or a shared node)"},
        {MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", Page(), "null", k_contents}), 1, ""},
    };
    for (const auto& test : cases)
    {
        std::string clean;
        int pages = -1;
        std::string reason;
        EXPECT_EQ(CheckPdfTemplate(test.bytes, "", &clean, &pages, &reason), test.pages > 0) << reason;
        EXPECT_EQ(pages, test.pages);
        EXPECT_EQ(reason, test.reason);
        EXPECT_EQ(clean.empty(), test.pages == 0);
    }
}

TEST_F(PdfTemplate, SoundTemplatesAreDrawnUnderTheForms)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } sound[] = {
        {"own boxes", SoundTemplate()},
        // The media box inherited from the page tree, which PoDoFo does not look up where it copies a page.
        {"inherited box", MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 " + k_box + " >>",
                                   Page(""), Page(""), k_contents})},
        // A box whose numbers are references, which PoDoFo does not follow.
        {"box of references", MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                       Page("/MediaBox [0 0 6 0 R 842]"), Page(), k_contents, "595"})},
        {"nested tree", MakePdf({k_catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                 "<< /Type /Pages /Parent 2 0 R /Kids [6 0 R] /Count 1 >>", Page(), k_contents,
                                 "<< /Type /Page /Parent 3 0 R " + k_box + " /Contents 5 0 R >>"})},
    };
    for (const auto& test : sound)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(WriteOver(test.bytes), ORDER_FORM_WRITTEN);
        EXPECT_EQ(ReadFileBytes(output).substr(0, 5), "%PDF-");
    }
}

// The PDF code is loaded from its file beside the program; anything else in its place is refused, and the
// order form is then not written.
TEST_F(PdfTemplate, OnlyThePdfModuleItselfIsLoaded)
{
    ASSERT_FALSE(PdfModuleFile().empty());
    EXPECT_NE(LoadPdfModule(PdfModuleFile()), nullptr);
    EXPECT_EQ(PdfModule(), LoadPdfModule(PdfModuleFile()));

    const wxString notALibrary = folder + "/libtessaroc_pdf.so";
    WriteFileBytes(notALibrary, "\x7f" "ELF but not one");
    Dl_info libc = {};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::strlen), &libc), 0);
    for (const wxString& file : {folder + "/missing.so", notALibrary, wxString(libc.dli_fname)})
    {
        SCOPED_TRACE(file.utf8_string());
        EXPECT_EQ(LoadPdfModule(file), nullptr);
    }
}
