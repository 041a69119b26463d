#include "baker/workshop.h"
#include "engine/data/files/data_file_system.h"
#include "engine/data/files/file_system.h"
#include "engine/data/image/tga.h"
#include "engine/text/font_configuration.h"
#include "engine/text/text_manager.h"
#include "platform/system/folders.h"

namespace {

using namespace orvandel;

/// Mounts the pack that the build has baked.
class GameDataTest : public WorkshopTest {
protected:
    void SetUp() override {
        FileSystem::Instance().SetRoot(platform::ExecutableFolder());
        FileSystem::Instance().AddDevice(std::make_unique<DataFileDevice>(), 1);
        DataFileSystem::Instance().Initialize();
        ASSERT_TRUE(DataFileSystem::Instance().Open("[PP]/data/data.dat"));
    }
};

TEST_F(GameDataTest, HoldsWhatStartUpAsksFor) {
    for (const String picture : {"Cursor/Cursor", "Cursor/CursorArrow", "Cursor/LeftRightArrow", "Cursor/CursorCross",
                                 "Startup/common/splash/logo", "Startup/common/splash/ostrellogo",
                                 "Startup/common/splash/Quenmarlogo", "Menu/Textures/background"}) {
        EXPECT_TRUE(LoadTga("[CP]/" + picture + ".tga")) << picture;
    }
    for (const String language : {"EN", "FR", "IT", "DE", "ES", "NL", "PO", "RU", "HU", "CZ", "L1", "L5"}) {
        TextManager::Instance().SetLanguage(language, "[CP]/Text/" + language + "/");
        for (const char* sheet : {"General", "PC_360"}) EXPECT_TRUE(TextManager::Instance().LoadSheet(sheet, sheet));
    }
}

TEST_F(GameDataTest, FontsHaveKerningAndGlyphsWhereTheySay) {
    const FontConfiguration fonts = FontConfiguration::Load("[PP]/Common/Fonts/fonts_pc.xml").value();
    EXPECT_EQ(fonts.GetFont("menuButton").name, "menuButton");
    for (const char* name : {"default", "menuButton"}) {
        const FontFace& face = fonts.GetFace(fonts.GetFont(name));
        EXPECT_LT(face.GetKerning(u'A', u'V'), 0);
        for (const auto& [character, solidCentre] :
             {std::pair{u'I', true}, {u'O', false}, {u'Ж', true}, {u'Ő', false}}) {
            const Glyph& glyph = face.glyphs.at(character);
            const Image page = LoadTga(fonts.GetPagePaths()[glyph.page]).value();
            const Color32 centre = page.GetPixel(static_cast<int>(glyph.cell.x + glyph.cell.width / 2),
                                                 static_cast<int>(glyph.cell.y + glyph.cell.height / 2));
            EXPECT_EQ(centre.R() >= 128, solidCentre) << name << " " << int{character};
        }
    }
}

TEST_F(GameDataTest, ABakeFromNothingGivesTheSameBytes) {
    for (const char* source :
         {"kit/palette.xml", "kit/art.xml", "kit/night.xml", "kit/brand.xml", "kit/typefaces.xml",
          "text/characters.txt", "common/fonts/fonts_pc.fonts.xml", "common/startup/common/splash/splash.svg"}) {
        Borrow(source);
    }
    ASSERT_EQ(Bake(), "");
    ASSERT_GT(result.files, 0u);
    for (const std::string& path : baker::FilesBelow(PathOf("baked"))) {
        EXPECT_TRUE(FileSystem::Instance().ReadFile("[PP]/" + path) == ReadFile("baked/" + path)) << path;
    }
}

}  // namespace
