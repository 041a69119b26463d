#include "game/tools/teststates/render_test_state.h"

#include "engine/data/files/file_system.h"
#include "engine/data/messages/message_server.h"
#include "engine/input/input_controller.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_state.h"
#include "engine/render/immediate_batch.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "engine/text/debug_text.h"
#include "game/services/input/game_action.h"
#include "game/stage/models/model.h"
#include "game/stage/models/model_data.h"
#include "game/stage/models/sinew_file.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "game/stage/shaders/dynamic_lightmap.h"
#include "game/stage/shaders/shader_utility.h"

namespace tavrolo {
namespace {

constexpr const char* kMeshFile = "[CP]\\Characters\\meshes\\female\\xbox\\top01.snw";
constexpr const char* kTextureFolder = "[CP]/Characters\\Textures\\Xbox\\";
constexpr const char* kStandInColor = "Girl_yellow_jumper.tga";
constexpr const char* kStandInNormal = "Statue_NRM.tga";
constexpr const char* kRamp = "[PP]\\Common\\Effects\\Textures\\Ramp.tga";
constexpr Vector3 kCameraStart{0, 0, -0.5f};
constexpr float kCameraSpeed = 2;
constexpr Color32 kSceneBackground{80, 80, 80, 0};

constexpr const char* kLevelShortcuts[][2] = {
    {"[LP]", "[PP]/Common/Levels/TestLevel"}, {"[MHP]", "[LP]/Meshes"},  {"[TP]", "[LP]/Textures"},
    {"[PRP]", "[PP]/Common/Props/"},          {"[PMP]", "[PRP]/Meshes"}, {"[PTP]", "[PRP]/Textures"},
};

struct LightSetup {
    Vector3 towards;
    Color32 color;
    const char* ramp;
    bool enabled;
};

/// Each `towards` points at its light: the key light stands above and to the right of the camera.
constexpr LightSetup kLights[] = {
    {{1, 1, -1}, {255, 255, 255, 255}, "[PP]\\Common\\Effects\\Textures\\light_ramp_128x128_spec0.tga", true},
    {{-1, 0, 0}, {0, 255, 0, 255}, "[PP]\\Common\\Effects\\Textures\\light_ramp_128x128_spec1.tga", false},
    {{1, 0, 0}, {71, 126, 207, 100}, "[PP]\\Common\\Effects\\Textures\\light_ramp_128x128_spec2.tga", false},
};

bool IsHeld(InputId action) {
    return InputController::Instance().GetValue(action) != 0;
}

/// The vertex of the outline's passes.
struct QuadVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 texCoord;
};

}  // namespace

RenderTestState::Maps RenderTestState::ChooseMaps(const MaterialShaderAssembly::Description& description,
                                                  const String& folder) {
    Maps maps;
    for (const MaterialShaderAssembly::Parameter& parameter : description.parameters) {
        if (!parameter.kind.StartsWith("Texture")) continue;
        const String* file = parameter.value.Get<String>();
        if (!file) continue;
        String name = *file;
        name.ReplaceNoCase("timg", "tga", 0, false);
        if (parameter.usage.StartsWith("diffusemap") || parameter.usage.StartsWith("color")) {
            maps.color = folder + name;
        } else if (parameter.usage.StartsWith("normalmap") || parameter.usage.StartsWith("bump")) {
            maps.normal = folder + name;
        }
    }
    if (maps.color.empty()) maps.color = folder + kStandInColor;
    if (maps.normal.empty()) maps.normal = folder + kStandInNormal;
    return maps;
}

Vector2 RenderTestState::DepthRange(const BoundingBox& box, const Matrix4x4& view) {
    if (box.IsEmpty()) return {};
    const float depth = view.TransformPoint(box.GetCenter()).z;
    const float reach = (box.maximum - box.minimum).Length();
    return {MaxFloat(depth - reach, 0), MaxFloat(depth + reach, 0)};
}

RenderTestState::RenderTestState()
    : materialCallback([this](const MaterialShaderAssembly::Description& description, Ref<ShaderMaterial>& material,
                              Ref<Shader>& shader) { return CreateCharacterMaterial(description, material, shader); }) {
}

RenderTestState::~RenderTestState() = default;

void RenderTestState::Init(GameStateParameters&) {
    FileSystem& files = FileSystem::Instance();
    for (const auto& [shortcut, target] : kLevelShortcuts) files.AddShortcut(shortcut, target);

    outlineMaterial = MakeRef<CharacterOutlineShaderMaterial>();
    outlineShader = ShaderManager::Instance().GetShader("CharacterOutlineShader");
    quadDeclaration = VertexFormat{kPositionElement, kNormalElement, kTexCoord0Element}.CreateDeclaration();

    cameraController = std::make_unique<FreeFlyController>();
    cameraController->SetSpeed(kCameraSpeed);
    cameraController->SetPosition(kCameraStart);
    SetUpLights();
    ShaderUtility::SetTexturePath("[TP]/");

    MaterialShaderAssembly::PushCallback(materialCallback);
    if (const Ref<SinewFile> file = SinewResourceManager::Instance().LoadFile(kMeshFile)) {
        auto model = std::make_unique<Model>();
        for (int i = 0; i < file->GetMeshCount(); ++i) {
            if (const MeshData mesh = file->GetMeshData(i)) model->meshes.push_back(mesh.Instantiate());
        }
        if (const ModelData skeleton = file->GetModelCount() > 0 ? file->GetModelData(0) : ModelData()) {
            for (int i = 0; i < skeleton.GetMeshCount(); ++i)
                model->boundingBox.Merge(skeleton.ComputeMeshBounds(skeleton.GetMeshData(i)));
        }
        // Figures are modelled facing +Z, and dancers are turned to face the cameras.
        model->transform.SetRotation(Quaternion(kAxisY, kPi));
        models.push_back(std::move(model));
    }
    MaterialShaderAssembly::RemoveCallback(materialCallback);

    GetPerspectiveCamera().transform = Transform(kCameraStart);
    // No depth of its own: it draws against the window's.
    sceneTarget = RenderTarget::RenderTargetWithWindow(RenderDevice::Instance().GetMainWindow());
    Update(1.0f / 60);
}

void RenderTestState::SetUpLights() {
    lightmap = std::make_unique<DynamicLightmap>();
    lightmap->Init();
    lightmap->materialColor = ColorF(1.0f, 1.0f, 1.0f, 0.0f);
    for (size_t slot = 0; slot < std::size(kLights); ++slot) {
        const LightSetup& setup = kLights[slot];
        DynamicLightmapLight& light = lightmap->lights[slot];
        light.direction = -setup.towards;
        light.color = ColorF(setup.color);
        lightmap->SetRampTexture(static_cast<int>(slot), setup.ramp);
        light.enabled = setup.enabled;
    }
}

bool RenderTestState::CreateCharacterMaterial(const MaterialShaderAssembly::Description& description,
                                              Ref<ShaderMaterial>& material, Ref<Shader>& shader) {
    const Maps maps = ChooseMaps(description, FileSystem::Instance().ResolvePath(kTextureFolder));
    TextureManager& textures = TextureManager::Instance();

    auto character = MakeRef<CharacterShaderMaterial>();
    character->texture = textures.LoadTexture(maps.color);
    character->normalMap = textures.LoadTexture(maps.normal);
    character->colorRamp = textures.LoadTexture(kRamp, TextureLoad::Plain);
    if (character->colorRamp) character->colorRamp->SetAddressing(AddressMode::Clamp);

    materials.push_back(character);
    material = character;
    shader = ShaderManager::Instance().GetShader("CharacterShader");
    return true;
}

void RenderTestState::Exit() {
    models.clear();
    materials.clear();
    cameraController.reset();
    if (lightmap) lightmap->Release();
    lightmap.reset();
    sceneTarget.reset();
    quadDeclaration.reset();
    outlineMaterial.Reset();
    outlineShader.Reset();
}

void RenderTestState::Update(float dt) {
    using namespace GameAction;
    const InputController& input = InputController::Instance();
    const float rx = input.GetValue(kRenderTestRotateX) * dt;
    const float ry = input.GetValue(kRenderTestRotateY) * dt;

    if (IsHeld(kRenderTestRotateObject)) {
        for (const auto& model : models) {
            const Quaternion q = model->transform.GetRotation();
            const Quaternion inverse = q.Inverted();
            const Quaternion a(inverse.Rotate(kAxisY), rx);
            const Quaternion b(inverse.Rotate(kAxisX), ry);
            model->transform.SetRotation((q * (a * b)).Normalized());
            model->UpdateMeshes(dt);
        }
    } else if (IsHeld(kRenderTestMoveObject)) {
        for (const auto& model : models) {
            model->transform.SetTranslation(model->transform.GetTranslation() + Vector3(rx, 0, ry));
            model->UpdateMeshes(dt);
        }
    } else {
        cameraController->Update(dt);
        GetPerspectiveCamera().transform = cameraController->GetTransform();
    }

    BoundingBox bounds;
    for (const auto& model : models) {
        model->UpdateMeshes(dt);
        bounds.Merge(model->boundingBox.Transform(model->transform.GetMatrix()));
    }
    UpdateCameras(dt);
    const Vector2 range = DepthRange(bounds, GetPerspectiveCamera().GetView());
    near = range.x;
    far = range.y;

    const ScopedCamera camera(GetPerspectiveCamera());
    lightmap->UpdateCamera(dt);
}

void RenderTestState::Render() {
    {
        const ScopedCamera camera(GetPerspectiveCamera());
        lightmap->Render();
    }
    for (const Ref<CharacterShaderMaterial>& material : materials) {
        material->lightMap = lightmap->GetTexture();
        material->depthRange = {near, far};
    }

    RenderDevice& device = RenderDevice::Instance();
    {
        sceneTarget->Bind();
        device.BeginScene();
        device.Clear(ClearFlags::All, kSceneBackground);
        const ScopedCamera camera(GetPerspectiveCamera());
        const RenderState::AlphaBlendEnable alphaIsDepth(false);
        for (const auto& model : models) model->Submit();
        device.EndScene();
        sceneTarget->Unbind();
    }

    const Vector3 eye = GetPerspectiveCamera().transform.GetMatrix().TransformPoint({});
    const float distance = eye.Length();
    outlineMaterial->outlineSize = distance > 0 ? 1 / distance : 1;

    RenderWindow& window = device.GetMainWindow();
    window.Bind();
    device.BeginScene();
    device.Clear(ClearFlags::All, Color32::kWhite);
    const ScopedCamera camera(GetOrthogonalCamera());
    const auto width = static_cast<float>(device.GetWidth());
    const auto height = static_cast<float>(device.GetHeight());
    {
        const RenderState::AlphaBlendEnable opaque(false);
        DrawTexturedRect(0, 0, width, height, Color32::kWhite, sceneTarget->GetTexture().Get());
    }

    // Two sides of the figure are inked, towards +x and towards +y.
    outlineMaterial->texture = sceneTarget->GetTexture();
    constexpr Vector3 kNormal = kAxisX;
    const QuadVertex strip[] = {
        {{0, 0, 0}, kNormal, {0, 0}},
        {{width, 0, 0}, kNormal, {1, 0}},
        {{0, height, 0}, kNormal, {0, 1}},
        {{width, height, 0}, kNormal, {1, 1}},
    };
    using enum CharacterOutlineShaderMaterial::Direction;
    for (const auto direction : {Right, Down}) {
        outlineMaterial->direction = direction;
        ImmediateBatch::Draw(*outlineShader, outlineMaterial.Get(), *quadDeclaration, PrimitiveType::TriangleStrip,
                             strip);
    }

    constexpr Color32 kYellow{255, 255, 0, 255};
    DrawDebugText(String::CreateFormatted("%f %f", near, far), 20, 20, kYellow);
    DrawDebugText(String::CreateFormatted("%f", outlineMaterial->outlineSize), 20, 36, kYellow);
    device.EndScene();
    window.RequestResolve();
}

}  // namespace tavrolo
