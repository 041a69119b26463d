#include "baker/moves/move_jobs.h"

#include "baker/core/files.h"
#include "baker/markup/markup.h"
#include "baker/moves/animator.h"
#include "baker/moves/choreography.h"
#include "baker/snw/snw_writer.h"

namespace baker {
namespace {

void WriteClip(Job& job, const std::string& name, Clip clip, const Location& where) {
    clip.name = name;
    Scene scene;
    scene.clips.push_back(std::move(clip));
    WriteSnw(job, "common/characters/anims/" + name + ".snw", scene, where);
}

void BakeListedClip(Job& job, const MoveBook& book, const Element& entry) {
    if (entry.name != "clip" && entry.name != "loop") job.Fail(entry.where, "expected clip or loop");
    entry.AllowOnly(job, {"name", "rig", "tempo", "moves"});
    const std::string name = entry.Require(job, "name");
    const double tempo = entry.Number(job, "tempo");
    if (tempo <= 0) job.Fail(entry.where, "the tempo must be above 0");
    const std::optional<Routine> routine = book.ReadRoutine(job, entry.Require(job, "moves"), entry.where);
    const std::optional<Puppet> puppet = Puppet::Load(job, entry.Require(job, "rig"));
    if (job.Failed()) return;
    WriteClip(job, name, Animate(*puppet, *routine, static_cast<float>(60 / tempo), entry.name == "loop"), entry.where);
}

}  // namespace

void BakeDance(Job& job) {
    const std::string song = StemOf(job.Name());
    const std::optional<Score> score = LoadScore(job, job.Name());
    const std::optional<MoveBook> book = MoveBook::Load(job);
    const std::optional<Routine> dance = score && book ? ChoreographSong(job, *book, *score, song) : std::nullopt;
    if (!dance) return;

    // Both dance the same, so that a mixed group keeps together.
    for (const char* rig : {"female", "male"}) {
        const std::optional<Puppet> puppet = Puppet::Load(job, rig);
        if (!puppet) return;
        const auto secondsPerBeat = static_cast<float>(score->SecondsPerBeat());
        WriteClip(job, song + "_" + rig, Animate(*puppet, *dance, secondsPerBeat, false), {job.Name()});
    }
}

std::vector<std::string> FindClipLists(const Content& content) {
    return content.List("moves", ".clips.xml");
}

void BakeClipList(Job& job) {
    const std::optional<Element> list = LoadMarkup(job, job.Name());
    const std::optional<MoveBook> book = MoveBook::Load(job);
    if (!list || !book) return;
    for (const Element& entry : list->children) {
        if (!job.Failed()) BakeListedClip(job, *book, entry);
    }
}

}  // namespace baker
