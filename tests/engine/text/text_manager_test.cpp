#include "engine/text/text_manager.h"

#include <gmock/gmock.h>

#include "support/sandbox.h"

namespace orvandel {
namespace {

using TextManagerTest = SandboxTest;

TEST_F(TextManagerTest, ReadsQuotedFieldsAndLetsLaterSheetsAnswer) {
    WriteText("DvdPc/common/text/de/general.csv",
              "\xEF\xBB\xBFid,text\r\n1,Größe,second\r\n\r\n2,\"a, \"\"b\"\"\r\nc\"\r\n3,old");
    WriteText("DvdPc/common/text/de/pc.csv", "3,new\n");
    TextManager& texts = TextManager::Instance();
    texts.SetLanguage("DE", "[CP]/Text/DE/");
    ASSERT_TRUE(texts.LoadSheet("General", "GAME") && texts.LoadSheet("PC", "PLATFORM"));

    EXPECT_EQ(texts.GetText(1), "Größe");
    EXPECT_EQ(texts.GetText(1, 2), "second");
    EXPECT_EQ(texts.GetText(2), "a, \"b\"\nc");
    EXPECT_EQ(texts.GetText(3), "new");
    EXPECT_EQ(texts.GetText(4), "#TEXT 4");
    EXPECT_FALSE(texts.HasText(1, 3));

    texts.UnloadSheet("PLATFORM");
    EXPECT_EQ(texts.GetText(3), "old");
}

TEST_F(TextManagerTest, ReportsAMissingOrMalformedSheet) {
    WriteText("DvdPc/open.csv", "1,\"two\nlines\"\n2,\"never closed\n");
    TextManager& texts = TextManager::Instance();

    EXPECT_FALSE(texts.LoadSheet("[PP]/absent", "A", true));
    EXPECT_THAT(TakeReports(), testing::HasSubstr("Couldn't load text sheet '[PP]/absent.csv'!"));
    EXPECT_FALSE(texts.LoadSheet("[PP]/open", "A", true));
    EXPECT_THAT(TakeReports(), testing::HasSubstr("line 3"));
    EXPECT_FALSE(texts.HasText(1));
}

}  // namespace
}  // namespace orvandel
