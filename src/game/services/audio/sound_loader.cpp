#include "game/services/audio/sound_loader.h"

#include "engine/data/files/file_system.h"
#include "game/services/rules/localization.h"

namespace tavrolo {
namespace {

constexpr const char* kExtensions[] = {"wav", "ogg"};
constexpr SoundCategory kCategories[] = {SoundCategory::VoiceOver, SoundCategory::Effect, SoundCategory::Ambience,
                                         SoundCategory::Music};
constexpr std::uint64_t kLargestSampleOnDemand = 512;

String FolderOf(SoundCategory category) {
    switch (category) {
    case SoundCategory::VoiceOver: return "[CP]/Audio/VO/" + String(Localization::Instance().GetLanguageCode()) + "/";
    case SoundCategory::Effect: return "[CP]/Audio/SFX/";
    case SoundCategory::Ambience: return "[CP]/Audio/Ambience/";
    case SoundCategory::Music: return "[CP]/Audio/MUSIC/";
    default: return {};
    }
}

String FindSoundFile(SoundCategory category, std::string_view stem) {
    for (const char* extension : kExtensions) {
        if (String path = BuildSoundPath(category, extension, stem); !path.empty()) return path;
    }
    return {};
}

std::unique_ptr<AudioPlayerData> CreateSoundData(SoundId id, std::string_view path,
                                                 const SoundDescription& description) {
    std::unique_ptr<AudioPlayerData> sound;
    if (description.stream) {
        sound = std::make_unique<AudioPlayerDataStream>();
    } else {
        sound = std::make_unique<AudioPlayerDataSample>();
    }
    const bool keepLoaded = !description.stream || description.openAtOnce;
    sound->Init(path, id, description.category, description.loopCount, keepLoaded);
    return sound;
}

}  // namespace

String BuildSoundPath(SoundCategory category, std::string_view extension, std::string_view stem) {
    String path = FolderOf(category).Append(stem).Append(".").Append(extension);
    return FileSystem::Instance().FileExists(path) ? path : String();
}

std::unique_ptr<AudioPlayerData> CreateSound(SoundId id, std::string_view stem, const SoundDescription& description) {
    const bool stemIsPath = description.fullPath && !description.isRange;
    return CreateSoundData(id, stemIsPath ? String(stem) : FindSoundFile(description.category, stem), description);
}

std::unique_ptr<AudioPlayerData> CreateSoundOnDemand(SoundId id, std::string_view stem) {
    for (const char* extension : kExtensions) {
        for (const SoundCategory category : kCategories) {
            const String path = BuildSoundPath(category, extension, stem);
            if (path.empty()) continue;
            const bool stream = FileSystem::Instance().FileLength(path) > kLargestSampleOnDemand;
            return CreateSoundData(id, path, {.category = category, .stream = stream});
        }
    }
    return nullptr;
}

}  // namespace tavrolo
