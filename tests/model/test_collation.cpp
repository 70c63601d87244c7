// The order of names that every list and sort of the program shares.
#include <gtest/gtest.h>

#include "platform/collation.h"

#include <vector>

// The sorts compare keys made once per name: they must say what the comparison of the names says,
// and the order must be total, or a sort is no strict weak order.
TEST(NameOrder, KeysAgreeWithTheComparisonAndTheOrderIsTotal)
{
    const std::vector<wxString> names = {
        "", "a", "A", wxS("à"), wxS("À"), "abricot", "Abricot", "eau", wxS("Éther"), wxS("éther"), "ether",
        wxS("Œillet"), "oeillet", "Oeillet", "Zinc", "zinc", "Zinc ", "10 ml", "9 ml", wxS("Bécher 250 ml"),
        wxString(L"tab\tname"), wxString(L"\u4e2d\u6587")};
    std::vector<CNameKey> keys;
    for (const wxString& name : names)
        keys.emplace_back(name);
    for (size_t i = 0; i < names.size(); ++i)
    {
        for (size_t j = 0; j < names.size(); ++j)
        {
            SCOPED_TRACE(names[i].utf8_string() + " / " + names[j].utf8_string());
            const int order = CompareNames(names[i], names[j]);
            EXPECT_EQ(order == 0, i == j);
            EXPECT_EQ(order, -CompareNames(names[j], names[i]));
            EXPECT_EQ(keys[i].Compare(keys[j]), order);
        }
    }
}

TEST(NameOrder, CaseIgnoredAccentsAndLigaturesAmongTheirLetters)
{
    const struct
    {
        const wchar_t* before;
        const wchar_t* after;
    } cases[] = {
        {L"\u00e9thanol", L"Zinc"},        // é among the e's, not after z
        {L"abricot", L"\u00c9ther"},
        {L"Ethanol", L"\u00e9thanol"},    // the plain letter before the accented one
        {L"\u00e9thanol", L"\u00c9ther"}, // then the letters that follow decide
        {L"oeil", L"\u0152illet"},        // œ as oe
        {L"\u0152illet", L"Ortie"},
        {L"balance", L"BALANCES"},        // case ignored
    };
    for (const auto& test : cases)
    {
        EXPECT_LT(CompareNames(test.before, test.after), 0) << wxString(test.before).utf8_string() << " < "
                                                              << wxString(test.after).utf8_string();
    }
}
