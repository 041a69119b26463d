#include "game/stage/level/level_view.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/data/files/disk_file_device.h"
#include "engine/data/files/file_system.h"
#include "engine/frame/sinew_startup.h"
#include "engine/render/render_engine.h"
#include "game/stage/audience/audience_manager.h"
#include "game/stage/cameras/camera_manager.h"
#include "game/stage/level/register_classes.h"
#include "game/stage/shaders/game_shaders.h"

using namespace tavrolo;

void HouseLights::AddVideoWallChannel(TexturedMaterial& screen) {
    screen.texture = MakeRef<Texture>(SolidImage(1, 1, {90, 40, 130}));
}

LevelViewTest::~LevelViewTest() {
    CastManager::Instance().GetTree().DeleteCast("Cameras");
}

void LevelViewTest::LoadBakedLevel(const String& name) {
    StartGame({});
    lights.lightmap.lights[0] = {{0.5f, 0.5f, 0.5f, 0.3f}, Vector3(0.3f, -1, 1).Normalized(), nullptr, true};
    lights.lightmap.SetRampTexture(0, "[CP]/Effects/Textures/light_ramp_128x128_spec0.tga");
    LoadLevel(name);
}

void LevelViewTest::StartGame(EngineOptions options) {
    options.bakedData = true;
    InitializeSinew();
    StartEngine(options);
    RegisterGameShaders();
    RegisterLevelClasses();

    FileSystem& files = FileSystem::Instance();
    files.AddShortcut("[PFP]", "DvdPc/pc");
    files.SetRoot(PathOf(""));
    files.AddDevice(std::make_unique<DiskFileDevice>(files), 2);

    lights.lightmap.Init();
    lights.lightmap.clear = true;
    lights.lightmap.clearColor = {0.3f, 0.3f, 0.35f};
    camera.autoAspect = true;
}

void LevelViewTest::LoadLevel(const String& name) {
    GameStateParameters parameters("LevelView");
    Level::DefineShortcuts(name);
    level.Init(parameters.SetString("Level", name));
    level.Load(parameters);
    props = LoadProps(name);

    CastTree& casts = CastManager::Instance().GetTree();
    Cast* cameras = casts.GetOrCreateCast("Cameras");
    cameras->SetFileName("[LP]/cameras");
    director.SetName("Camera Stage Setup");
    cameras->AddMember(&director);
    std::vector<String> unread;
    casts.Load("Cameras", &unread);
    for (const String& field : unread) ADD_FAILURE() << "nothing reads " << field;

    level.Start(parameters);
    Advance(0);
}

void LevelViewTest::Advance(float seconds) {
    level.Update(seconds);
    for (const auto& prop : props) prop->Update(seconds);
    AudienceManager::Instance().Update(seconds);
    for (CameraElement* element : CameraManager::Instance().GetCameras()) element->Update(seconds);
}

Image LevelViewTest::Shoot(std::string_view name, std::string_view cameraName) {
    const CameraElement* element = CameraManager::Instance().FindCamera(cameraName);
    if (element) return ShootFrom(name, element->transform, element->GetFov());
    ADD_FAILURE() << "there is no camera " << cameraName;
    return {};
}

Image LevelViewTest::Shoot(std::string_view name, const Vector3& eye, const Vector3& target, float fov) {
    return ShootFrom(name, Transform(eye, LookRotation((target - eye).Normalized())), fov);
}

Image LevelViewTest::ShootFrom(std::string_view name, const Transform& placement, float fov) {
    camera.transform = placement;
    camera.fov = fov;
    camera.Update(0);
    return Screenshot(name, [this] { DrawScene(); });
}

void LevelViewTest::DrawScene() {
    const ScopedCamera scene(camera);
    lights.lightmap.Render();
    level.SetLightmapTexture();
    AudienceManager::Instance().PrepareInstances(lights);

    level.SubmitForRendering();
    level.RenderSortedParts();
    AudienceManager::Instance().Submit();
    for (const auto& prop : props) prop->Submit();
    level.RenderGlowParts();
}
