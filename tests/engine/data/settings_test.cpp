#include "engine/data/settings/settings.h"

#include <gmock/gmock.h>

#include "support/sandbox.h"

namespace orvandel {
namespace {

using testing::HasSubstr;
using Arguments = std::vector<std::string>;

constexpr std::string_view kConfig = R"(<Config>
<Window width="800" scale="1.5" vSync="true" title="a &amp; b"/>
<Common><GameState name="Splash"><Extra level="2">text</Extra></GameState></Common>
</Config>)";

class SettingsTest : public SandboxTest {
protected:
    Settings& settings = Settings::Instance();
};

TEST_F(SettingsTest, LaterDocumentsWinValueByValue) {
    ASSERT_TRUE(settings.LoadText(kConfig, "first"));
    ASSERT_TRUE(settings.LoadText(R"(<Config><Window width="1024"/></Config>)", "second"));

    EXPECT_EQ(settings.GetInt("Window/width"), 1024);
    EXPECT_EQ(settings.GetFloat("Window/scale"), 1.5f);
    EXPECT_TRUE(settings.GetBool("Window/vSync"));
    EXPECT_EQ(settings.GetInt("Window/scale", -1), -1);
    EXPECT_EQ(settings.GetString("Window/Missing/title"), "");
    EXPECT_EQ(settings.Enumerate("Window", "*").at(0).attributes.size(), 1u);
    EXPECT_EQ(settings.Enumerate("Window", "*", true).size(), 2u);
    EXPECT_EQ(settings.Enumerate("Common", "*/Extra").at(0).GetInt("level"), 2);
}

TEST_F(SettingsTest, TheCommandLineJoinsAndOverridesDocumentsLoadedLater) {
    ASSERT_TRUE(settings.ApplyCommandLine(Arguments{"-reset", "--set", "Common/GameState/Song=a=b/c", "--set",
                                                    "Window/vSync=false", "--set", "Debug/Random/seed=5"}));
    ASSERT_TRUE(settings.LoadText(kConfig, "config"));

    const XmlElement state = settings.Enumerate("Common/GameState", "*").at(0);
    EXPECT_EQ(state.GetString("name"), "Splash");
    EXPECT_EQ(state.GetString("Song"), "a=b/c");
    EXPECT_FALSE(settings.GetBool("Window/vSync", true));
    EXPECT_EQ(settings.GetInt("Debug/Random/seed"), 5);
}

TEST_F(SettingsTest, AMalformedOverrideGetsTheUsage) {
    for (const char* assignment : {"A/b", "b=1", "/b=1", "A/=1", "A//b=1", "=A/b", ""}) {
        EXPECT_FALSE(settings.ApplyCommandLine(Arguments{"--set", assignment})) << assignment;
        EXPECT_THAT(TakeReports(), HasSubstr("usage: --set"));
    }
    EXPECT_FALSE(settings.ApplyCommandLine(Arguments{"--set"}));
    EXPECT_THAT(TakeReports(), HasSubstr("usage: --set"));
}

TEST_F(SettingsTest, XmlSurvivesPrintingButNotBeingCutShort) {
    WriteText("DvdPc/a.xml", XmlReader::Parse(kConfig, "config")->Print());
    const XmlElement root = XmlReader::Load("[PP]/a.xml").value().root;
    EXPECT_EQ(root.Find("Window")->GetString("title"), "a & b");
    EXPECT_EQ(root.Find("Window")->line, 2);
    EXPECT_EQ(root.Find("Common/GameState/Extra")->text, "text");

    for (size_t length = 0; length < kConfig.size(); ++length) {
        EXPECT_FALSE(settings.LoadText(kConfig.substr(0, length), "cut.xml")) << length;
        EXPECT_THAT(TakeReports(), HasSubstr("cut.xml:"));
    }
}

}  // namespace
}  // namespace orvandel
