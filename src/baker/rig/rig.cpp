#include "baker/rig/rig.h"

#include "baker/markup/markup.h"

namespace baker {
namespace {

constexpr char kSource[] = "figures/rig.xml";

// One name for all, so that any figure can play any clip.
constexpr char kModelName[] = "dancer";

// The game finds these by name, to follow the dancer's centre and to trail its hands and feet. Without one it would
// follow nothing, so a rig must have them all.
constexpr std::string_view kLookedUpBones[] = {"bjCOG",          "bjLeftCalf",  "bjRightCalf",
                                               "bjLeftFoot",     "bjRightFoot", "bjLeftForeArm",
                                               "bjRightForeArm", "bjLeftHand",  "bjRightHand"};

void AddBones(Job& job, const Element& holder, int parent, const Vector3& parentAt, Skeleton& skeleton) {
    for (const Element& bone : holder.children) {
        bone.AllowOnly(job, {"name", "at"});
        const std::vector<double> xyz = bone.Numbers(job, "at", 3);
        const Vector3 at(static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2]));
        skeleton.bones.push_back({bone.Require(job, "name"), parent, {at - parentAt, {}}});
        AddBones(job, bone, static_cast<int>(skeleton.bones.size()) - 1, at, skeleton);
    }
}

}  // namespace

std::optional<Skeleton> LoadRig(Job& job, std::string_view name) {
    const std::optional<Element> root = LoadMarkup(job, kSource);
    if (!root) return {};
    for (const Element& rig : root->children) {
        if (rig.Get("name") != name) continue;
        Skeleton skeleton = {kModelName, {}};
        AddBones(job, rig, kNoBone, {}, skeleton);
        for (const std::string_view bone : kLookedUpBones) {
            if (skeleton.Find(bone) == kNoBone)
                job.Fail(rig.where, "the game needs a bone called " + std::string(bone));
        }
        return job.Failed() ? std::nullopt : std::optional(skeleton);
    }
    job.Fail(root->where, "there is no rig called " + std::string(name));
    return {};
}

}  // namespace baker
