#include "baker/charts/career_job.h"

#include <algorithm>

#include "baker/charts/choreographer.h"
#include "baker/charts/gestures.h"
#include "baker/charts/song_record.h"
#include "baker/score/statements.h"
#include "engine/data/cast/cast_document.h"

namespace baker {
namespace {

using orvandel::CastDocument;
using orvandel::FieldNode;

void AddEvent(CastDocument& cast, const char* className, double time, double duration, Side lane, FieldNode what) {
    cast.members.push_back({
        .name = "GestureEvent" + std::to_string(cast.members.size()),
        .className = className,
        .fields = {FieldNode::Numbers("Time", {time}), FieldNode::Numbers("Duration", {duration}),
                   FieldNode::Numbers("EventTrack", {double(static_cast<int>(lane))}), std::move(what)},
    });
}

void WriteEvents(Job& job, const CareerSong& song, const std::string& suffix, const CastDocument& cast) {
    job.Write("common/songs/" + song.stem + "_" + suffix + ".bin", orvandel::EncodeCast(cast));
}

Medals BakeChart(Job& job, const CareerSong& song, Device device, const Location& listedAt) {
    const std::string suffix = device == Device::Mat ? "dancemat" : "controller";
    const Chart chart = Choreograph(song.score, song.difficulty, device);
    if (const std::string fault = FindFault(chart, song.score); !fault.empty()) {
        job.Fail(listedAt, "in the " + suffix + " chart, " + fault);
        return {};
    }
    CastDocument cast;
    for (const Step& step : chart.steps) {
        AddEvent(cast, "ControllerEvent", step.time, step.duration, step.side,
                 FieldNode::Numbers("Type", {double(chart.TypeOf(step))}));
    }
    WriteEvents(job, song, suffix, cast);
    return SetMedals(chart, song.score, song.difficulty);
}

void BakeGestures(Job& job, const CareerSong& song) {
    CastDocument cast;
    for (const GestureCue& cue : ChooseGestures(song.score, song.number)) {
        AddEvent(cast, "GestureEvent", cue.time, cue.duration, Side::Right,
                 FieldNode::Text("GestureName", std::string(cue.name)));
    }
    WriteEvents(job, song, "gesture", cast);
}

std::optional<CareerSong> LoadSong(Job& job, std::span<const Statement> career, int number) {
    const Statement& row = career[number];
    const std::string path = std::string(kSongFolder) + "/" + row.words[0] + kScoreSuffix;
    if (row.words.size() != 2 || !job.Exists(path)) {
        job.Fail(row.where, "expected the name of a score and a level");
        return std::nullopt;
    }
    std::optional<Score> score = LoadScore(job, path);
    if (!score) return std::nullopt;
    const double difficulty = number / std::max(double(career.size()) - 1, 1.0);
    return CareerSong{number, difficulty, row.words[0], row.words[1], std::move(*score)};
}

}  // namespace

std::vector<std::string> FindCareer(const Content& content) {
    return content.List("music", "career.txt");
}

void BakeCareer(Job& job) {
    const std::vector<Statement> career = ReadStatements(job, job.Name());
    FieldNode songs = FieldNode::Group("Songs", {FieldNode::Numbers("Songs_count", {double(career.size())})});
    for (int number = 0; number < std::ssize(career); ++number) {
        const std::optional<CareerSong> song = LoadSong(job, career, number);
        if (!song) return;
        const Medals controller = BakeChart(job, *song, Device::Controller, career[number].where);
        const Medals mat = BakeChart(job, *song, Device::Mat, career[number].where);
        BakeGestures(job, *song);
        songs.children.push_back(MakeSongRecord(*song, controller, mat));
    }
    const CastDocument global = {.members = {{.name = "SongList", .fields = {std::move(songs)}}}};
    job.Write("common/global.bin", orvandel::EncodeCast(global));
}

}  // namespace baker
