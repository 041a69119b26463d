#include "baker/charts/song_record.h"

#include <algorithm>

namespace baker {
namespace {

using orvandel::FieldNode;

constexpr int kFirstTitleText = 12000;
constexpr int kStarLevels = 5;

FieldNode Number(const std::string& key, double value) {
    return FieldNode::Numbers(key, {value});
}

/// The stage is lit by phase. Builds and bridges count as verses; a fifth verse or chorus carries on the phase before.
FieldNode Phases(const Score& score) {
    constexpr char kLastLetter = 'D';
    FieldNode phases = FieldNode::Group("Phases", {Number("Intro_StartTime", 0)});
    char verse = 'A';
    char chorus = 'A';
    for (const Section& section : score.sections) {
        const auto begin = [&](const std::string& phase) {
            phases.children.push_back(Number(phase + "_StartTime", score.StartOf(section)));
        };
        if (section.role == SectionRole::Outro || section.role == SectionRole::Ending) {
            begin("Outro");
            break;
        }
        if (section.role == SectionRole::Chorus) {
            if (chorus <= kLastLetter) begin(std::string("Chorus") + chorus++);
        } else if (section.role != SectionRole::Intro && verse <= kLastLetter) {
            begin(std::string("Verse") + verse++);
        }
    }
    return phases;
}

FieldNode MedalRow(const std::string& key, const Medals& medals) {
    return FieldNode::Group(key, {
                                     Number("point Medal Bronze", medals.bronze),
                                     Number("point Medal Silver", medals.silver),
                                     Number("point Medal Gold", medals.gold),
                                     Number("Bad perform - lower than", medals.bronze),
                                     Number("Neutral perform - lower than", medals.silver),
                                     Number("Good perform - lower than", medals.gold),
                                 });
}

}  // namespace

FieldNode MakeSongRecord(const CareerSong& song, const Medals& controller, const Medals& mat) {
    const int stars = std::min(static_cast<int>(song.difficulty * kStarLevels), kStarLevels - 1);
    // A keyboard plays either chart.
    const Medals& keyboard = controller.gold < mat.gold ? controller : mat;
    return FieldNode::Group("Songs_" + std::to_string(song.number),
                            {
                                FieldNode::Text("Name", song.stem + ".wav"),
                                Number("BeatPerMinute", song.score.tempo),
                                FieldNode::Text("AssociatedLevel", song.level),
                                FieldNode::Text("TextIdForSongName", std::to_string(kFirstTitleText + song.number)),
                                FieldNode::Text("DanceChoreographyFemale", song.stem + "_female.snw"),
                                FieldNode::Text("DanceChoreographyMale", song.stem + "_male.snw"),
                                Number("Song complexity", stars),
                                Phases(song.score),
                                FieldNode::Group("Points and Medals PC",
                                                 {MedalRow("Controller 1", keyboard),
                                                  MedalRow("Controller 2", controller), MedalRow("Controller 3", mat)}),
                                FieldNode::Group("Song Level", {Number("Song Star Level", stars)}),
                                FieldNode::Text("Song Preview File", "preview_" + song.stem + ".wav"),
                            });
}

}  // namespace baker
