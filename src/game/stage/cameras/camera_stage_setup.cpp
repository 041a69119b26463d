#include "game/stage/cameras/camera_stage_setup.h"

#include <algorithm>

#include "engine/foundation/log.h"
#include "engine/foundation/random.h"
#include "game/stage/cameras/camera_manager.h"

namespace tavrolo {
namespace {

constexpr float kGoodPerformance = 0.5f;

/// A stored count of 0 is followed by one entry all the same.
template <class Entry>
void SerializeCount(Serializer& serializer, const String& key, std::vector<Entry>& list) {
    list.resize(std::max<size_t>(1, serializer.Count(key, list.size())));
}

/// Any but `current`, unless there is no other. The list must not be empty.
const String& PickAnother(const std::vector<String>& names, const String& current) {
    const auto differs = [&](const String& name) { return name != current; };
    if (names.size() == 1 || std::none_of(names.begin(), names.end(), differs)) return names.front();
    for (;;) {
        const String& name = names[RandomGenerator::NextIntRange(0, static_cast<int>(names.size()))];
        if (differs(name)) return name;
    }
}

}  // namespace

void CameraStageSetup::Rotation::SerializeTimings(Serializer& serializer, const char* quality) {
    const Serializer::Group group(serializer, String::CreateFormatted("%s Cam Timings", quality));
    SerializeCount(serializer, String::CreateFormatted("%s Cam Timing Count", quality), timings);
    for (size_t i = 0; i < timings.size(); ++i) {
        const String prefix = String::CreateFormatted("Timing %s %zu ", quality, i);
        serializer.Field(prefix + "CamName", timings[i].camera);
        serializer.Field(prefix + "Minimum Time", timings[i].minimumTime);
        serializer.Field(prefix + "Maximum Time", timings[i].maximumTime);
    }
}

void CameraStageSetup::Script::Serialize(Serializer& serializer, const char* title) {
    const Serializer::Group group(serializer, String::CreateFormatted("%s Camera Setup", title));
    SerializeCount(serializer, String::CreateFormatted("%s Cams Count", title), shots);
    float sum = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        serializer.Field(String::CreateFormatted("%s %zu Cam", title, i), shots[i].camera);
        serializer.Field(String::CreateFormatted("%s %zu Time", title, i), shots[i].time);
        sum += shots[i].time;
    }
    if (serializer.IsReading()) duration = sum;
}

void CameraStageSetup::Serialize(Serializer& serializer) {
    serializer.List("Good Random Cameras", good.cameras);
    serializer.List("Bad Random Cameras", bad.cameras);
    good.SerializeTimings(serializer, "Good");
    bad.SerializeTimings(serializer, "Bad");
    intro.Serialize(serializer, "Intro");
    outro.Serialize(serializer, "Outro");
}

void CameraStageSetup::Update(float dt) {
    timer -= dt;
    if (timer <= 0) {
        const CameraElement* previous = currentCamera;
        if (mode == CameraStageMode::Random) {
            PickRandomCamera();
        } else {
            NextScriptedCamera(GetScript(mode));
        }
        if (currentCamera != previous) RestartCamera();
    }
    if (currentCamera) currentCamera->Update(dt);
}

void CameraStageSetup::StartRandom() {
    mode = CameraStageMode::Random;
    currentCameraName.clear();
    PickRandomCamera();
    RestartCamera();
}

void CameraStageSetup::StartScript(CameraStageMode newMode) {
    const Script& script = GetScript(newMode);
    if (script.shots.empty()) {
        PickRandomCamera();
    } else {
        mode = newMode;
        scriptIndex = 0;
        SetCamera(script.shots.front().camera);
    }
    RestartCamera();
}

void CameraStageSetup::NextScriptedCamera(const Script& script) {
    if (scriptIndex >= script.shots.size()) return;
    const ScriptedCamera& shot = script.shots[scriptIndex++];
    SetCamera(shot.camera);
    timer = shot.time;
}

void CameraStageSetup::PickRandomCamera() {
    Rotation& rotation = performance >= kGoodPerformance ? good : bad;
    rotation.timingIndex = (rotation.timingIndex + 1) % rotation.timings.size();
    const CamTiming& timing = rotation.timings[rotation.timingIndex];

    if (timing.camera.empty() && rotation.cameras.empty()) {
        SetCamera({});
        return;
    }
    SetCamera(timing.camera.empty() ? PickAnother(rotation.cameras, currentCameraName) : timing.camera);
    timer = timing.maximumTime;
}

void CameraStageSetup::SetCamera(const String& name) {
    currentCamera = CameraManager::Instance().FindCamera(name);
    currentCameraName = currentCamera ? name : String();
    if (!currentCamera) LoadStepHook("Trying to find cameraElement %s, but not found\n", name.CStr());
}

void CameraStageSetup::RestartCamera() {
    if (currentCamera) currentCamera->Restart(false);
}

}  // namespace tavrolo
