// The CSV table on any bytes: written and read back, it keeps its cells (less the empty ones at
// the ends of rows and of the table), and a second writing gives the same bytes.
#include "model/table.h"
#include "tests/fuzz/fuzzsupport.h"

#include <vector>

namespace
{
std::vector<std::vector<wxString>> Cells(CTable& table)
{
    std::vector<std::vector<wxString>> rows(table.GetNumberRows());
    for (int row = 0; row < table.GetNumberRows(); ++row)
    {
        for (int col = 0; col < table.GetNumberCols(); ++col)
            rows[row].push_back(table.GetValue(row, col));
        while (!rows[row].empty() && rows[row].back().empty())
            rows[row].pop_back();
    }
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    return rows;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString input = FuzzInputFile("in.csv", data, size);
    const wxString first = FuzzFile("first.csv");
    const wxString second = FuzzFile("second.csv");
    const wxString third = FuzzFile("third.csv");

    CTable table;
    table.LoadCSV(input); // a quote never closed still fills the table
    FUZZ_CHECK(table.SaveCSV(first));
    CTable again;
    FUZZ_CHECK(again.LoadCSV(first));
    FUZZ_CHECK(Cells(again) == Cells(table));

    FUZZ_CHECK(again.SaveCSV(second));
    CTable last;
    FUZZ_CHECK(last.LoadCSV(second));
    FUZZ_CHECK(last.SaveCSV(third));
    FUZZ_CHECK(ReadFuzzFile(second) == ReadFuzzFile(third));
    return 0;
}
