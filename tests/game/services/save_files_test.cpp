#include <bit>
#include <cmath>
#include <filesystem>

#include <gmock/gmock.h>

#include "game/services/rules/game_settings.h"
#include "game/services/save/game_data.h"
#include "game/services/save/save_stream.h"
#include "game/services/stocked_services.h"

namespace tavrolo {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::HasSubstr;

constexpr char kProfile[] = "data/kestrava/profile.dat";
constexpr char kShared[] = "data/kestrava/shared.dat";

/// The format written out a second time, sharing nothing with the stream. The name hashes were worked out separately.
class HandMadeFile {
public:
    void Number(uint32_t value) { fields.push_back(LittleEndian(value, 4)); }
    void Flags(std::string_view digits) {
        for (const char digit : digits) fields.push_back({digit == '1'});
    }
    void Text(std::u16string_view text) {
        Bytes field = {static_cast<uint8_t>(text.size() + 1), static_cast<uint8_t>(254 - text.size())};
        for (const char16_t unit : text) Append(field, LittleEndian(unit, 2));
        Append(field, {0, 0});
        fields.push_back(field);
    }

    void EndSection(uint16_t hash) {
        Append(sections, LittleEndian(0xFADE + (uint64_t{hash} << 16) + (Checksum(sectionStart) << 32), 8));
        for (; sectionStart < fields.size(); ++sectionStart) Append(sections, fields[sectionStart]);
        Append(sections, LittleEndian(0xFFFF - hash, 4));
    }

    Bytes WithoutFiller() const {
        Bytes file = LittleEndian(0xDEADBEEF + (Checksum(0) << 32), 8);
        Append(file, sections);
        Append(file, {0x10, 0x41, 0x52, 0x21});
        return file;
    }

    Bytes Whole() const {
        Bytes file = WithoutFiller();
        file.resize(40928);
        return file;
    }

private:
    static Bytes LittleEndian(uint64_t value, int size) {
        Bytes bytes;
        for (; size > 0; --size, value /= 256) bytes.push_back(value % 256);
        return bytes;
    }

    static void Append(Bytes& bytes, const Bytes& more) {
        for (const uint8_t byte : more) bytes.push_back(byte);
    }

    uint64_t Checksum(size_t firstField) const {
        uint64_t byteSum = 0, sumOfSums = 1;
        for (size_t i = firstField; i < fields.size(); ++i) {
            for (const uint8_t byte : fields[i]) byteSum += byte;
            sumOfSums += byteSum;
        }
        return byteSum % 65521 * 65536 + sumOfSums % 65521;
    }

    std::vector<Bytes> fields;
    size_t sectionStart = 0;
    Bytes sections;
};

/// Fresh careers, but for the one that `PlayALittle` changes.
HandMadeFile Profile(uint32_t gender = 1, uint32_t hairMesh = 4, uint32_t hairColor = 2) {
    HandMadeFile file;
    for (int slot = 0; slot < 8; ++slot) {
        const bool played = slot == 2;
        file.Flags(played ? "1011" : "0111");
        file.Text(played ? u"Zo\u0119" : u"");
        file.Number(played ? gender : 0);
        for (int i = 0; i < 12; ++i) file.Number(played && i == 2 ? hairMesh : played && i == 3 ? hairColor : 0);
        for (int part = 0; part < 6; ++part) file.Flags(played && part == 5 ? "00010000" : "00000000");
        for (int song = 0; song < 20; ++song) {
            for (int category = 0; category < 3; ++category)
                file.Number(played && song == 7 && category == 1 ? 4321 : -1);
            file.Flags(played && song == 9 ? "1" : "0");
        }
        file.Flags(played ? "00000000001" : "00000000000");
        file.Number(played);
    }
    file.EndSection(0x6E1B);
    return file;
}

HandMadeFile Shared(float sfxVolume = 0.5f) {
    HandMadeFile file;
    for (const float volume : {0.25f, sfxVolume, 1.0f}) file.Number(std::bit_cast<uint32_t>(volume));
    file.EndSection(0x0803);
    const uint16_t hashes[] = {0x3305, 0x7C5A, 0x017A};
    for (int list = 0; list < 3; ++list) {
        for (int entry = 0; entry < 600; ++entry) {
            const bool played = list == 1 && entry == (3 * 4 + 2) * 10;
            file.Text(played ? u"Duo" : u"----");
            file.Number(played ? 777 : 0);
        }
        file.EndSection(hashes[list]);
    }
    return file;
}

class SaveFilesTest : public StockedServicesTest {
protected:
    SaveStatus Open() {
        data.OpenSaveGameManager();
        EXPECT_TRUE(data.UpdateSaveGameManager());
        return data.GetSaveStatus();
    }

    void PlayALittle() {
        career.inUse = career.danceMatHowToPlayShown = true;
        career.customizationPending = false;
        career.customization.SetName("Zo\u0119");
        career.customization.SetGender(Gender::Male);
        career.customization.SetMesh(Slot::Hair, 4);
        career.customization.SetColor(Slot::Hair, 2);
        career.customization.SetMeshFlag(Slot::Shoes, 3, true);
        career.SetBestScore(7, ControlCategory::Controller, 4321);
        career.SetCompleted(9);
        career.CountCustomizationChange();
        settings.SetMusicVolume(0.25f);
        settings.SetSfxVolume(0.5f);
        coop.Insert(ControlCategory::DanceMat, 4, 777, "Duo");
    }

    void ExpectFile(const char* path, const HandMadeFile& expected) {
        Bytes written = ReadFile(path);
        EXPECT_EQ(written.size(), 40928u);
        written.resize(expected.WithoutFiller().size());
        EXPECT_EQ(written, expected.WithoutFiller()) << path;
    }

    GameData& data = GameData::Instance();
    GameSettings& settings = GameSettings::Instance();
    CareerRecord& career = data.GetCareerRecord(2);
    HighScoresData& coop = data.GetHighScores(GameMode::MultiplayerCoop);
};

TEST(SaveStreamTest, TheChecksumDependsOnWhereFieldsEnd) {
    EXPECT_EQ(SaveStream::UpdateChecksum(Bytes{'a', 'b', 'c'}, 1), 0x01260127u);
    EXPECT_EQ(SaveStream::UpdateChecksum(Bytes{'b', 'c'}, SaveStream::UpdateChecksum(Bytes{'a'}, 1)), 0x01260188u);
}

TEST(SaveStreamTest, OnlyUnusedBytesMayChange) {
    const auto run = [](Bytes file, bool write, const char* section = "Odd") {
        SaveStream stream;
        String text = "A";
        write ? stream.OpenForWrite(file) : stream.OpenForRead(file);
        stream.BeginSection(section);
        stream.SerializeString(text);
        stream.EndSection();
        write ? stream.CloseWrite() : stream.CloseRead();
        return stream.HasError() ? Bytes{} : file;
    };
    const Bytes sound = run(Bytes(34), true);
    ASSERT_FALSE(sound.empty());

    for (size_t i = 0; i < sound.size(); ++i) {
        Bytes changed = sound;
        changed[i] ^= 0x40;
        const bool unused = i == 10 || i == 11 || i == 24 || i == 25 || i >= 30;
        EXPECT_EQ(run(changed, false).empty(), !unused) << i;
        EXPECT_EQ(run(Bytes(sound.begin(), sound.begin() + i), false).empty(), i < 30) << i;
        EXPECT_EQ(run(Bytes(i), true).empty(), i < 30) << i;
    }
    EXPECT_TRUE(run(sound, false, "Other").empty());
}

TEST_F(SaveFilesTest, BothFilesAreWrittenByteForByte) {
    ASSERT_EQ(Open(), SaveStatus::Ok);
    EXPECT_EQ(ReadFile(kProfile).size(), 40928u);
    PlayALittle();

    ASSERT_TRUE(data.SaveProfile() && data.SaveShared());

    ExpectFile(kProfile, Profile());
    ExpectFile(kShared, Shared());
}

TEST_F(SaveFilesTest, HandMadeFilesLoad) {
    WriteFile(kProfile, Profile().Whole());
    WriteFile(kShared, Shared().Whole());
    career.customization.SetQuality(Quality::Low);

    ASSERT_EQ(Open(), SaveStatus::Ok);

    EXPECT_EQ(career.customization.GetName(), "Zo\u0119");
    EXPECT_EQ(career.customization.GetQuality(), Quality::Low);
    EXPECT_EQ(career.GetBestScore(7), 4321);
    EXPECT_EQ(settings.GetSfxVolume(), 0.5f);
    EXPECT_EQ(coop.GetTable(ControlCategory::DanceMat, 4)[0].name, "Duo");
    ASSERT_TRUE(data.SaveProfile());
    ExpectFile(kProfile, Profile());

    EXPECT_TRUE(data.CloseSaveGameManager());
    EXPECT_FALSE(career.inUse);
}

TEST_F(SaveFilesTest, ADamagedFileIsKeptUntilItIsRepairedAndSparesTheOther) {
    Bytes damaged = Shared().Whole();
    damaged[52] ^= 1;
    WriteFile(kProfile, Profile().Whole());
    WriteFile(kShared, damaged);

    EXPECT_EQ(Open(), SaveStatus::FilesRejected);
    EXPECT_THAT(TakeReports(), HasSubstr("shared.dat"));
    EXPECT_TRUE(data.HasDamagedFile());
    EXPECT_EQ(settings.GetMusicVolume(), 1.0f);
    EXPECT_EQ(ReadFile(kShared), damaged);

    EXPECT_TRUE(data.RepairDamagedFiles());
    EXPECT_FALSE(data.HasDamagedFile());
    EXPECT_EQ(Open(), SaveStatus::Ok);
    EXPECT_TRUE(career.inUse);
}

TEST_F(SaveFilesTest, ValuesOutOfRangeAreDamageDespiteASoundChecksum) {
    const std::pair<const char*, HandMadeFile> cases[] = {
        {kProfile, Profile(3)},       {kProfile, Profile(1, 8)}, {kProfile, Profile(1, -1)},
        {kProfile, Profile(1, 4, 3)}, {kShared, Shared(NAN)},    {kShared, Shared(1.5f)},
    };
    for (const auto& [path, file] : cases) {
        WriteFile(path, file.Whole());
        EXPECT_EQ(Open(), SaveStatus::FilesRejected);
        EXPECT_THAT(TakeReports(), HasSubstr("damaged"));
        EXPECT_FALSE(career.inUse);
        EXPECT_EQ(settings.GetSfxVolume(), 1.0f);
        EXPECT_TRUE(data.RepairDamagedFiles());
    }
}

TEST_F(SaveFilesTest, NothingTheGameSavesIsLaterTakenForDamage) {
    Open();
    PlayALittle();
    career.customization.SetColor(Slot::Shoes, 99);
    settings.SetSfxVolume(1.0001f);
    ASSERT_TRUE(data.SaveProfile() && data.SaveShared());
    EXPECT_EQ(Open(), SaveStatus::Ok);

    Wardrobe::Instance().Deinit();
    EXPECT_EQ(Open(), SaveStatus::Ok);
    EXPECT_EQ(career.customization.GetMesh(Slot::Hair), 4);
}

TEST_F(SaveFilesTest, DataThatDoesNotFitLeavesTheOldFiles) {
    Open();
    const Bytes profile = ReadFile(kProfile), shared = ReadFile(kShared);
    career.customization.SetName(std::string(255, 'x'));
    for (int i = 0; i < 200; ++i) coop.Insert(ControlCategory::DanceMat, i % 20, 1, std::string(40, 'x'));

    EXPECT_FALSE(data.SaveProfile());
    EXPECT_FALSE(data.SaveShared());

    EXPECT_THAT(TakeReports(), HasSubstr("does not fit"));
    EXPECT_EQ(ReadFile(kProfile), profile);
    EXPECT_EQ(ReadFile(kShared), shared);
}

TEST_F(SaveFilesTest, SavingSucceedsWithoutAManagerAndFailsWithoutAFolder) {
    EXPECT_TRUE(data.SaveProfile() && data.Load(SaveFile::Shared));
    EXPECT_FALSE(std::filesystem::exists(PathOf("data")));

    Open();
    std::filesystem::remove_all(PathOf("data"));
    WriteText("data", "a file in the folder's place");
    EXPECT_FALSE(data.SaveProfile());
    EXPECT_EQ(data.GetSaveStatus(), SaveStatus::FolderUnusable);
    EXPECT_THAT(TakeReports(), HasSubstr("profile.dat"));
}

}  // namespace
}  // namespace tavrolo
