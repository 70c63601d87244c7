// The stock import on any bytes: what it takes is exported, imported again and exported again
// to the same bytes; the basket of the same articles exports too.
#include "model/document.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString input = FuzzInputFile("in.csv", data, size);
    const wxString first = FuzzFile("first.csv");
    const wxString second = FuzzFile("second.csv");
    const wxString basket = FuzzFile("basket.csv");

    CDocument doc;
    if (!doc.ImportStock(input))
        return 0;
    FUZZ_CHECK(doc.ExportStock(first));
    CDocument again;
    FUZZ_CHECK(again.ImportStock(first));
    FUZZ_CHECK(again.stock.GetCount() == doc.stock.GetCount());
    FUZZ_CHECK(again.ExportStock(second));
    FUZZ_CHECK(ReadFuzzFile(first) == ReadFuzzFile(second));

    for (const CArticle* article : doc.stock)
        doc.basket.Add(new CArticle(*article));
    doc.UpdateBasketTotal();
    FUZZ_CHECK(doc.ExportBasket(basket));
    return 0;
}
