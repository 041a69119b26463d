#include "engine/foundation/string.h"

#include <gmock/gmock.h>

#include "engine/foundation/string_tokenizer.h"

namespace orvandel {
namespace {

using testing::ElementsAre;

TEST(String, CountsInCharactersNotBytes) {
    const String text = "Größe/Жук€";
    EXPECT_EQ(text.Length(), 10);
    EXPECT_EQ(text.GetChar(6), u'Ж');
    EXPECT_EQ(text.GetChar(10), 0);
    EXPECT_EQ(text.Find("Жук"), 6);
    EXPECT_EQ(text.FindNoCase("жУК", 2), 6);
    EXPECT_EQ(text.FindChar(u'€', 99), 9);
    EXPECT_EQ(text.ReverseFindChar(u'/', 99), 5);
    EXPECT_EQ(text.ReverseFindChar(u'/', 4), -1);
    EXPECT_EQ(text.Mid(2, 2), "öß");
    EXPECT_EQ(text.Mid(8, 99), "к€");
    EXPECT_EQ(text.Mid(3, 0), "");
    EXPECT_EQ(text.Right(2), "к€");
    EXPECT_EQ(text.CompareAt("Жук", 6), 0);
    EXPECT_EQ(text.ToWide(), u"Größe/Жук€");
    EXPECT_EQ(String(u"Größe/Жук€"), text);
}

TEST(String, MapsCaseAndLeavesOtherBytesAlone) {
    EXPECT_EQ(String("árvíztűrő ёж łžÿ ß÷").ToUpper(), "ÁRVÍZTŰRŐ ЁЖ ŁŽŸ ß÷");
    EXPECT_EQ(String("ÁRVÍZTŰRŐ ЁЖ \xFF\xC3").ToLower(), "árvíztűrő ёж \xFF\xC3");
    EXPECT_EQ(String("abc").CompareNoCase("ABCD"), -1);
    EXPECT_EQ(String("b").CompareNoCase("ABCD"), 1);
}

TEST(String, ReplacesWithoutRescanningTheReplacement) {
    String text = "xx é *NUM* and *num*";
    EXPECT_EQ(text.ReplaceNoCase("*num*", "<*num*>"), 5);
    EXPECT_EQ(text, "xx é <*num*> and <*num*>");
    EXPECT_EQ(text.Replace("x", "", 0, false), 0);
    EXPECT_EQ(text.Replace("X", "y"), -1);
    EXPECT_EQ(text, "x é <*num*> and <*num*>");
}

TEST(String, FormatsAtAnyLength) {
    for (const std::size_t length : {0u, 510u, 511u, 512u, 9000u}) {
        const std::string filler(length, 'a');
        EXPECT_EQ(String::CreateFormatted("%s%d", filler.c_str(), 7), filler + "7");
    }
}

TEST(String, ParsesSplitsAndRenames) {
    bool read = false;
    EXPECT_EQ(StringToInt(" -12\n", &read), -12);
    EXPECT_TRUE(read);
    EXPECT_EQ(StringToInt("99999999999", &read), 0);
    EXPECT_FALSE(read);
    EXPECT_THAT(String(";1;;23;").Split(";"), ElementsAre("1", "23"));
    EXPECT_EQ(ReplaceExtension("a.b/c.tga", "a2"), "a.b/c.a2");
    EXPECT_EQ(ReplaceExtension("a.b/c", "a2"), "a.b/c.a2");

    StringTokenizer tokens("song//3\n", "/");
    EXPECT_EQ(tokens.RemainingCount(), 2);
    EXPECT_EQ(tokens.Next(), "song");
    EXPECT_EQ(tokens.NextInt(), 3);
    EXPECT_EQ(tokens.Next(), "");
}

}  // namespace
}  // namespace orvandel
