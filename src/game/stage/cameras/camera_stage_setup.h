#pragma once

#include <vector>

#include "game/stage/cameras/camera_element.h"

namespace tavrolo {

enum class CameraStageMode { Intro = 0, Random = 1, Outro = 2 };

/// The director of a dance: a scripted intro, random cuts while the song runs, and a scripted outro. It borrows its
/// cameras from the `CameraManager` by name; one that is not there leaves it without a camera. Times are in seconds.
class CameraStageSetup : public RenderObject {
public:
    void Serialize(Serializer& serializer) override;

    /// From 0 to 1. Below one half, the next cut comes from the bad lists.
    void SetPerformance(float value) { performance = value; }
    /// Cuts when the shot is over, and moves the current camera.
    void Update(float dt);

    /// A script's first camera films at once, but its time counts only from when the running shot would have ended.
    void StartIntro() { StartScript(CameraStageMode::Intro); }
    void StartOutro() { StartScript(CameraStageMode::Outro); }
    void StartRandom();

    bool HasCurrentCamera() const { return currentCamera != nullptr; }
    CameraElement* GetCurrentCamera() const { return currentCamera; }
    const String& GetCurrentCameraName() const { return currentCameraName; }
    /// For when the element is about to be deleted.
    void ClearCurrentCamera() { currentCamera = nullptr; }

    const Transform& GetCameraTransform() const { return currentCamera ? currentCamera->transform : defaultTransform; }
    float GetFov() const { return currentCamera ? currentCamera->GetFov() : kDefaultFov; }

    float GetIntroDuration() const { return intro.duration; }
    float GetOutroDuration() const { return outro.duration; }

private:
    static constexpr float kDefaultShotTime = 5;

    struct CamTiming {
        /// Empty for a random one.
        String camera;
        /// Stored, but a shot always lasts the maximum.
        float minimumTime = kDefaultShotTime;
        float maximumTime = kDefaultShotTime;
    };

    /// What to cut between at one level of performance.
    struct Rotation {
        void SerializeTimings(Serializer& serializer, const char* quality);

        std::vector<String> cameras{String()};
        /// Never empty.
        std::vector<CamTiming> timings{CamTiming()};
        size_t timingIndex = 0;
    };

    struct ScriptedCamera {
        String camera;
        float time = kDefaultShotTime;
    };

    struct Script {
        void Serialize(Serializer& serializer, const char* title);

        std::vector<ScriptedCamera> shots;
        float duration = 0;
    };

    const Script& GetScript(CameraStageMode which) const { return which == CameraStageMode::Intro ? intro : outro; }
    void StartScript(CameraStageMode newMode);
    void NextScriptedCamera(const Script& script);
    void PickRandomCamera();
    void SetCamera(const String& name);
    void RestartCamera();

    Rotation good, bad;
    Script intro, outro;

    CameraStageMode mode = CameraStageMode::Intro;
    float performance = 0.5f;
    size_t scriptIndex = 0;
    /// What is left of the shot.
    float timer = 0;
    CameraElement* currentCamera = nullptr;
    String currentCameraName;
    Transform defaultTransform;
};

}  // namespace tavrolo
