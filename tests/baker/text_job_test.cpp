#include "baker/workshop.h"
#include "engine/text/text_manager.h"

namespace {

class TextJobTest : public WorkshopTest {
protected:
    TextJobTest() {
        Borrow("text/characters.txt");
        // Russian is a translation; the spare language after the line break carries English.
        Author("text/languages.txt", "en ru\nl1");
        Author("text/ru/general/a.csv", "1,Раз\n2,Два\n");
        Author("text/en/general/a.csv", "# Note\r\n1,Ready, \"steady\"\r\n\r\n2,\"\"\"Two\"\"\nlines \"\n");
    }

    std::string Text(const std::string& language, int id) {
        auto& texts = orvandel::TextManager::Instance();
        texts.SetLanguage(language, "baked/common/text/" + language + "/");
        texts.LoadSheet("General", "sheet");
        return texts.GetText(id);
    }
};

TEST_F(TextJobTest, GathersTopicsAndFillsSpareLanguagesWithEnglish) {
    ASSERT_EQ(Bake(), "");
    EXPECT_EQ(Text("ru", 1), "Раз");
    EXPECT_EQ(Text("en", 2), "\"Two\"\nlines ");
    EXPECT_EQ(Text("l1", 1), "Ready, \"steady\"");

    Author("text/en/general/b.csv", "3,Three");
    Author("text/ru/general/b.csv", "3,Три\n");
    ASSERT_EQ(Bake(), "");
    EXPECT_EQ(Text("ru", 3), "Три");
    EXPECT_EQ(Text("l1", 3), "Three");
}

TEST_F(TextJobTest, ATranslationWithoutTextsFails) {
    Author("text/languages.txt", "en ru de\nl1");
    EXPECT_EQ(Bake(), "content/text/languages.txt:1: de has no texts in content/text/de\n");
}

TEST_F(TextJobTest, Mistakes) {
    const std::pair<const char*, const char*> cases[] = {
        {"1,a", "en/general/a.csv:4: text 2 is missing from content/text/ru"},
        {"1,a\n2,b\n3,c", "ru/general/a.csv:3: text 3 is missing from content/text/en"},
        {"1,\"a\nb\"\n2,b\n1,c", "ru/general/a.csv:4: text 1 is already at content/text/ru/general/a.csv:1"},
        {"1,a\n2,舞", "ru/general/a.csv:2: no glyph for 舞 (U+821E)"},
        {"1,a\n2,\"open", "ru/general/a.csv:2: expected"},
        {"1,a\n2 b", "ru/general/a.csv:2: expected"},
    };
    for (const auto& [rows, expected] : cases) {
        Author("text/ru/general/a.csv", rows);
        EXPECT_THAT(Bake(), testing::StartsWith(std::string("content/text/") + expected));
    }
    Author("text/xx/general/a.csv", "");
    EXPECT_THAT(Bake(), testing::StartsWith("content/text/xx/general/a.csv: texts belong in"));
}

TEST_F(TextJobTest, ATranslationKeepsWhatCodeAndLayoutRead) {
    Author("text/en/general/a.csv", "1,[color 1 2 3]Press[/color] %d of %5.1f, XX *NUM*[br]now\n2,100%% of XXL");
    const std::pair<const char*, bool> cases[] = {
        {"*NUM* XX: [color 1 2 3]Drücke[/color] %d von %5.1f", true},
        {"[color 1 2 3]Drücke[/color] %d von %5.1f,[br]XX[br]*NUM*", true},
        {"[color 1 2 3]Drücke[/color] %5.1f von %d, XX *NUM*", false},
        {"[color 1 2 4]Drücke[/color] %d von %5.1f, XX *NUM*", false},
        {"[color 1 2 3]Drücke %d von %5.1f, XX *NUM*", false},
        {"[color 1 2 3]Drücke[/color] %d von %5.1f, XXL *NUM*", false},
        {"[color 1 2 3]Drücke[/color] %d von %5.1f, XX *ZAHL*", false},
    };
    for (const auto& [text, keeps] : cases) {
        Author("text/ru/general/a.csv", std::string("1,") + text + "\n2,100 % от XXL");
        EXPECT_EQ(Bake(), keeps ? ""
                                : "content/text/ru/general/a.csv:1: text 1 must keep the mark-up and placeholders of "
                                  "English: %d %5.1f *NUM* XX [/color] [color 1 2 3]\n")
            << text;
    }
}

}  // namespace
