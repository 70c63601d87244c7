// User blocks of the document file: hexadecimal UTF-16 code units and a checksum.
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/userblock.h"

namespace
{
// Holds the same fields as CUser as plain literals, so test cases can be written as aggregates.
struct Account
{
    const wchar_t* name;
    const wchar_t* password;
    int level;
    bool builtIn;
    int colour;
};

CUser MakeUser(const Account& account)
{
    CUser user;
    user.name = account.name;
    user.password = account.password;
    user.level = account.level;
    user.builtIn = account.builtIn;
    user.colour = account.colour;
    return user;
}

// The values decoding falls back to when a block is rejected.
void ExpectDefaultAccount(const CUser& user)
{
    EXPECT_EQ(user.name, "Nouvel utilisateur");
    EXPECT_TRUE(user.password.empty());
    EXPECT_EQ(user.level, 0);
    EXPECT_FALSE(user.builtIn);
    EXPECT_EQ(user.colour, 0);
}
}

TEST(UserBlock, AccountsEncodeToTheirHandWrittenBlocksAndBack)
{
    struct Case
    {
        Account account;
        const char* block;
    };
    // A block is the lines name, password, level, built-in and colour, joined by LF, written as
    // one UTF-16 code unit per four lowercase hex digits, followed by four hex digits of the
    // units' sum.
    const Case cases[] = {
        // "Dupont\n\n1\n0\n2": 13 units summing to 0x0335.
        {{L"Dupont", L"", 1, false, 2},
         "004400750070006f006e0074000a000a0031000a0030000a00320335"},
        {{L"Administrateur", L"", 2, true, 0},
         "00410064006d0069006e006900730074007200610074006500750072000a000a0032000a0031000a00300687"},
        // U+1F9EA (test tube) is the surrogate pair d83e ddea.
        {{L"Marie \U0001F9EA", L"$argon2id$v", 0, false, 5},
         "004d00610072006900650020d83eddea000a0024006100720067006f006e00320069006400240076000a0030"
         "000a0030000a0035bcc7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        const wxString block = EncodeUserBlock(MakeUser(c.account));
        EXPECT_EQ(block, c.block);

        CUser read;
        DecodeUserBlock(c.block, read);
        EXPECT_EQ(read.name, c.account.name);
        EXPECT_EQ(read.password, c.account.password);
        EXPECT_EQ(read.level, c.account.level);
        EXPECT_EQ(read.builtIn, c.account.builtIn);
        EXPECT_EQ(read.colour, c.account.colour);
    }
    // 13 units of four digits plus the four-digit checksum: 13 × 4 + 4 = 56.
    EXPECT_EQ(wxString(cases[0].block).length(), 56u);
}

TEST(UserBlock, TextsDecodeWithTheirFallbacks)
{
    struct Case
    {
        const char* block;
        const wchar_t* text;
    };
    // The checksum of "abc" is 0x61 + 0x62 + 0x63 = 0x126. A length that is not a multiple of
    // four, or a wrong sum, gives an empty text.
    const Case cases[] = {
        {"0061006200630126", L"abc"},
        {"", L""},
        {"0061006200630", L""},              // 13 characters
        {"0061006200630127", L""},           // checksum differs
        {"006100620063zzzz", L"abc"},        // a checksum group that is no number is ignored
        {"0061zzzz006200c3", L"ab"},         // so is a text group
        {"0061 062+0630126", L"abc"},        // groups read as the toolkit's base-16 conversion reads them
        {"0000", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(DecodeUserText(c.block), wxString(c.text));
    }
    EXPECT_EQ(EncodeUserText("abc"), "0061006200630126");
}

TEST(UserBlock, ABlockThatDoesNotDecodeGivesTheDefaultAccount)
{
    // "00440075007000630335" decodes as "Dupc", whose sum 0x14C is not 0x335, so the checksum
    // check rejects it.
    for (const char* block : {"", "0061006200630", "00440075007000630335", "0044zz"})
    {
        SCOPED_TRACE(block);
        CUser user;
        DecodeUserBlock(block, user);
        ExpectDefaultAccount(user);
    }
}

TEST(UserBlock, MissingLinesKeepDefaultsAndFurtherLinesAreIgnored)
{
    CUser shortBlock;
    // Only three lines are present, so built-in and colour keep their defaults.
    DecodeUserBlock(EncodeUserText("Paul\n\n2"), shortBlock);
    EXPECT_EQ(shortBlock.name, "Paul");
    EXPECT_EQ(shortBlock.level, 2);
    EXPECT_FALSE(shortBlock.builtIn);
    EXPECT_EQ(shortBlock.colour, 0);

    CUser longBlock;
    // "7 " sets built-in, "3x" reads as colour 3, and the lines after the fifth are ignored.
    DecodeUserBlock(EncodeUserText("Paul\nsecret\n1\n7 \n3x\nextra\n9"), longBlock);
    EXPECT_EQ(longBlock.password, "secret");
    EXPECT_EQ(longBlock.level, 1);
    EXPECT_TRUE(longBlock.builtIn);
    EXPECT_EQ(longBlock.colour, 3);
}
