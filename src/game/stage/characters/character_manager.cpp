#include "game/stage/characters/character_manager.h"

#include <algorithm>

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/resources/vertex_types.h"
#include "engine/render/shaders/shader_manager.h"

namespace tavrolo {
namespace {

// A nearer near plane makes depths greater, which puts a glowing copy behind the body that it surrounds.
constexpr float kGlowDepthBias = -0.01f;
constexpr float kLeastOutlinedDepth = 0.3f;
constexpr const char* kCentreOfGravity = "bjCOG";

/// The pixels that a box in view space covers; none when it is behind the camera.
FloatRect ProjectToWindow(const BoundingBox& box) {
    const Matrix4x4& projection = RenderEngine::Instance().GetProjection();
    BoundingBox range;
    for (int corner = 0; corner < 8 && !box.IsEmpty(); ++corner) {
        const Vector4 clip = projection * Vector4(box.GetCorner(corner), 1);
        if (clip.w > 0) range.Merge(Vector3(ClampFloat(-1, clip.x / clip.w, 1), ClampFloat(-1, clip.y / clip.w, 1), 0));
    }
    if (range.IsEmpty()) return {};

    // Rows grow downwards.
    const RenderDevice& device = RenderDevice::Instance();
    const auto width = static_cast<float>(device.GetWidth()), height = static_cast<float>(device.GetHeight());
    const float left = (range.minimum.x + 1) / 2 * width, right = (range.maximum.x + 1) / 2 * width;
    const float top = (1 - (range.maximum.y + 1) / 2) * height, bottom = (1 - (range.minimum.y + 1) / 2) * height;
    return {left, top, right - left, bottom - top};
}

}  // namespace

Transform CharacterManager::CharacterRenderRecord::GetTransform(const Character& character) const {
    Transform transform = character.GetModel()->transform;
    if (mirrored) {
        // A true reflection only for a dancer who faces along z, as all of them do.
        const Vector3 at = transform.GetTranslation();
        transform.SetTranslation({at.x, at.y, 2 * kMirrorPlaneZ - at.z});
        transform.SetScale({1, 1, -1});
    }
    return transform;
}

float CharacterManager::CharacterRenderRecord::Locate(const Character& character) {
    const CustomizableModel& model = *character.GetModel();
    const Matrix4x4 world = GetTransform(character).GetMatrix();
    const Matrix4x4& view = RenderEngine::Instance().GetView();

    if (bone < 0) bone = model.GetModelData().FindBone(kCentreOfGravity);
    const Matrix4x4 centreOfGravity = model.GetWorldPose()->GetBoneTransform(bone);
    position = world.TransformPoint(centreOfGravity.GetTranslation());
    screenRect = ProjectToWindow(model.boundingBox.Transform(view * world));
    return view.TransformPoint(position).z;
}

CharacterManager::Outline CharacterManager::OutlineAt(float depth) {
    // Under a pixel wide, a distant outline fades instead of thinning.
    const float size = 2 / std::pow(depth, 0.3f);
    return {size, ClampInt(TruncateToInt(std::round(size * 255)), 0, 255)};
}

float CharacterManager::GlowGrowthAt(float depth) {
    return 1 - ClampFloat(0, 1 / depth, 1);
}

void CharacterManager::CreateMaterials() {
    textureColorMaterial = MakeRef<TextureColorShaderMaterial>();
    textureColorShader = ShaderManager::Instance().GetShader("TextureColorShader");
    quadDeclaration = ImmediateVertex::Declaration();
    camera = std::make_unique<DepthBiasPerspectiveCamera>();
}

void CharacterManager::CreateOutlineMaterial() {
    outlineMaterial = MakeRef<CharacterOutlineShaderMaterial>();
    outlineShader = ShaderManager::Instance().GetShader("CharacterOutlineShader");
    blobShadowTexture = TextureManager::Instance().LoadTextureOrMissing("[PP]/Common/Effects/Textures/blobShadow.tga");
}

void CharacterManager::ReleaseMaterials() {
    RemoveCharacters();
    textureColorMaterial.Reset();
    textureColorShader.Reset();
    quadDeclaration.reset();
    camera.reset();
    outlineMaterial.Reset();
    outlineShader.Reset();
    blobShadowTexture.Reset();
}

Character* CharacterManager::AddCharacter(std::unique_ptr<Character> character, bool mirrored) {
    if (!character || GetCharacterCount() + (mirrored ? 2 : 1) > kMaxEntries) return nullptr;
    Character* added = dancers.emplace_back(std::move(character)).get();
    const CustomizableModel* model = added->GetModel();
    const int bone = model ? model->GetModelData().FindBone(kCentreOfGravity) : -1;
    characters.push_back(added);
    records.push_back({.bone = bone});
    if (mirrored) {
        characters.push_back(added);
        records.push_back({.bone = bone, .mirrored = true});
    }
    return added;
}

void CharacterManager::RemoveCharacters() {
    drawOrder.clear();
    depths.clear();
    records.clear();
    characters.clear();
    dancers.clear();
}

Character* CharacterManager::GetCharacter(int entry) const {
    return HasEntry(entry) ? characters[entry] : nullptr;
}

void CharacterManager::SetLimbParticles(int entry, bool on) {
    if (HasEntry(entry)) characters[entry]->limbTrails.enabled = on;
}

void CharacterManager::SetGlowColor(int entry, const ColorF& color) {
    if (HasEntry(entry)) records[entry].glowColor = color;
}

Vector3 CharacterManager::GetPosition(int entry) const {
    return HasEntry(entry) ? records[entry].position : Vector3();
}

Character* CharacterManager::GetDancer(int dancer) const {
    return dancer >= 0 && dancer < GetDancerCount() ? dancers[dancer].get() : nullptr;
}

int CharacterManager::GetEntryOfDancer(int dancer) const {
    const auto entry = std::ranges::find(characters, GetDancer(dancer));
    return entry != characters.end() ? static_cast<int>(entry - characters.begin()) : -1;
}

void CharacterManager::SetAnimationClock(float seconds) {
    for (const auto& dancer : dancers) dancer->SetAnimationClock(seconds);
}

void CharacterManager::SetPaused(bool paused) {
    for (const auto& dancer : dancers) dancer->SetPaused(paused);
}

void CharacterManager::SyncCamera(const PerspectiveCamera& sceneCamera) {
    if (!camera) return;
    static_cast<PerspectiveCamera&>(*camera) = sceneCamera;
    camera->depthBias = kGlowDepthBias;
}

void CharacterManager::Update(float dt) {
    for (const auto& dancer : dancers) dancer->Update(dt, stage.trails);

    depths.assign(records.size(), 0);
    drawOrder.clear();
    for (int i = 0; i < GetCharacterCount(); ++i) {
        if (!characters[i]->GetModel()) continue;
        depths[i] = records[i].Locate(*characters[i]);
        if (depths[i] >= kLeastOutlinedDepth) drawOrder.push_back(i);
    }
    std::ranges::sort(drawOrder, std::greater(), [this](int i) { return depths[i]; });

    if (!camera) return;
    camera->Update(dt);
    // A frame without `SyncCamera` must not move the near plane again.
    camera->depthBias = 0;
}

}  // namespace tavrolo
