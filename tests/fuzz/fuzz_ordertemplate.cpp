// The order form's template reader on any bytes: a file the check takes gives every one of its pages
// as a template, and the form drawn over the first two is written; one it refuses gives 0 pages.
#include "platform/pdfdocument.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = FuzzInputFile("template.pdf", data, size);
    CPdfDocument pdf;
    const int pages = pdf.SetSourceFile(path, wxString());
    FUZZ_CHECK(pages >= 0);
    if (pages == 0)
        return 0;
    for (int page = 1; page <= pages && page <= 2; ++page)
    {
        const int id = pdf.ImportPage(page, PDF_PAGE_BOX_ART);
        FUZZ_CHECK(id != 0);
        pdf.AddPage();
        pdf.UseTemplate(id, -1, -1, 0, 0);
    }
    FUZZ_CHECK(pdf.ImportPage(pages + 1, PDF_PAGE_BOX_ART) == 0);
    int error = 0;
    FUZZ_CHECK(pdf.SaveAsFile(FuzzFile("form.pdf"), &error));
    return 0;
}
