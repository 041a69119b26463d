#include "game/dance/hud/hud_dancer.h"

#include "engine/data/object/serializer.h"
#include "engine/foundation/log.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/services/song/song.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "game/stage/shaders/materials.h"
#include "game/stage/shaders/shader_utility.h"

namespace tavrolo {
namespace {

constexpr const char* kSkeleton = "[CP]/Characters/meshes/dummySkeleton.snw";
constexpr const char* kFigure = "[CP]/Characters/meshes/femaleDummy.snw";
constexpr const char* kBoard = "[CP]/Characters/meshes/balanceBoard.snw";
// The dummy is seen small, so it takes the low-resolution pictures.
constexpr const char* kTextures = "[CP]/Characters/Textures/Lo/";
constexpr const char* kClipFormat = "[CP]/Characters/anims/gestures/gesture%02d.snw";
// Stands in for a move that has no clip of its own.
constexpr int kFallbackClip = 7;
constexpr int kIdleClip = 0;

constexpr float kFadePerSecond = 4;

String ClipPath(int number) {
    return String::CreateFormatted(kClipFormat, number);
}

Quaternion FacingTheCamera() {
    return Quaternion(kAxisY, kPi);
}

}  // namespace

HudDancer::HudDancer() {
    // Mirrored, so that the dummy raises its right hand when the player raises theirs.
    camera.transform.SetScale({-1, 1, 1});

    SinewResourceManager& resources = SinewResourceManager::Instance();
    for (int slot = 0; slot < GestureManager::kSlotCount; ++slot) {
        const String own = ClipPath(slot + 1);
        clips.push_back({resources.FileExists(own) ? own : ClipPath(kFallbackClip)});
    }
    clips.push_back({ClipPath(kIdleClip)});

    const ModelData skeleton = resources.LoadModel(kSkeleton);
    if (!skeleton) return;
    model = Load(skeleton, kFigure, dancerMaterials);
    board = Load(skeleton, kBoard, boardMaterials);
    if (!model || !board) {
        model.reset();
        board.reset();
        return;
    }
    for (Clip& clip : clips) {
        clip.animation = resources.LoadAnimation(clip.path);
        if (!clip.animation) {
            model.reset();
            return;
        }
    }
    // The board never moves: it only needs its bones placed once.
    board->Advance(0);
    Place();
}

HudDancer::~HudDancer() = default;

std::unique_ptr<AnimatedModel> HudDancer::Load(const ModelData& skeleton, std::string_view meshFile,
                                               Materials& materials) {
    const Ref<SinewFile> file = SinewResourceManager::Instance().LoadFile(meshFile);
    if (!file || file->GetMeshCount() == 0) return nullptr;

    const ScopedMaterialCallback callback(
        [&](const MaterialRequest& request, Ref<ShaderMaterial>& result, Ref<Shader>& shader) {
            auto material = MakeRef<HudDancerShaderMaterial>(LoadDiffuseMap(request, kTextures));
            materials.push_back(material);
            result = std::move(material);
            shader = ShaderManager::Instance().GetShader("HudDancerShader");
            return true;
        });
    auto figure = skeleton.InstantiateAnimated();
    for (int i = 0; i < file->GetMeshCount(); ++i) {
        const MeshData mesh = file->GetMeshData(i);
        figure->AddMesh(mesh.Instantiate(), mesh);
        figure->boundingBox.Merge(skeleton.ComputeMeshBounds(mesh));
    }
    return figure;
}

void HudDancer::Serialize(Serializer& serializer) {
    {
        const Serializer::Group group(serializer, "Area");
        area.Serialize(serializer);
    }
    serializer.Field("Translation", translation);
    if (model) Place();
}

void HudDancer::Reset() {
    if (model) model->RemoveAllControls();
    for (Clip& clip : clips) {
        clip.weight = clip.targetWeight = 0;
        clip.control = nullptr;
    }
    current = -1;
}

HudDancer::Clip* HudDancer::ClipOf(int slot) {
    return slot >= 0 && slot < GestureManager::kSlotCount ? &clips[slot] : slot == -1 ? &clips.back() : nullptr;
}

const HudDancer::Clip* HudDancer::ClipOf(int slot) const {
    return const_cast<HudDancer*>(this)->ClipOf(slot);
}

float HudDancer::GetWeight(int slot) const {
    const Clip* clip = ClipOf(slot);
    return clip && clip->control ? clip->weight : 0;
}

float HudDancer::GetSpeed(int slot) const {
    const Clip* clip = ClipOf(slot);
    return clip && clip->control ? clip->control->GetSpeed() : 0;
}

const String& HudDancer::GetClipPath(int slot) const {
    static const String kNone;
    const Clip* clip = ClipOf(slot);
    return clip ? clip->path : kNone;
}

void HudDancer::Start(Clip& clip, float speed) {
    if (clip.control) model->RemoveControl(clip.control);
    clip.control = model->AddControl(clip.animation);
    if (!clip.control) return;
    clip.control->SetLoopCount(AnimationControl::kLoopForever);
    clip.control->SetSpeed(speed);
    clip.control->SetWeight(clip.weight);
    clip.targetWeight = 1;
}

void HudDancer::Update(float dt) {
    if (!model) return;
    model->Advance(dt);
    camera.Update(dt);

    const GestureManager& gestures = GestureManager::Instance();
    const int slot = gestures.GetActiveSlot();
    if (slot != current) {
        if (Clip* old = ClipOf(current); old && current != -1 && old->control) old->targetWeight = 0;
        if (Clip* next = ClipOf(slot); next && slot != -1) {
            Start(*next, 1);
            // One loop lasts as many beats as the settings give the move. Bad settings mean one beat.
            const float beats = gestures.GetSettingValue(slot) > 0 ? gestures.GetSettingValue(slot) : 1;
            const float secondsPerBeat = Song::Instance().GetSecondsPerBeat();
            if (next->control && secondsPerBeat > 0) {
                next->control->SetSpeed(next->control->GetLocalDuration() / beats / secondsPerBeat);
            }
        }
        current = slot;
    }

    Clip& idle = clips.back();
    if (slot == -1 && !idle.control) {
        Start(idle, 1);
    } else if (slot != -1 && idle.control) {
        idle.targetWeight = 0;
    }

    for (Clip& clip : clips) {
        clip.weight += ClampFloat(-kFadePerSecond * dt, clip.targetWeight - clip.weight, kFadePerSecond * dt);
        if (!clip.control) continue;
        if (clip.weight > 0) {
            clip.control->SetWeight(clip.weight);
        } else {
            model->RemoveControl(clip.control);
        }
    }

    for (const auto& material : dancerMaterials) {
        material->overlayColor = dancerOverlay;
        material->flashColor = dancerFlash;
    }
    for (const auto& material : boardMaterials) {
        material->overlayColor = boardOverlay;
        material->flashColor = boardFlash;
    }
    Place();
}

void HudDancer::Place() {
    model->transform = Transform(showBoard ? boardTranslation : translation, FacingTheCamera());
    board->transform = Transform(boardTranslation, FacingTheCamera());
}

void HudDancer::Render(MenuRenderer& renderer) {
    if (!model || renderer.ModulateColor(ColorF::kWhite).a < 1) return;

    RenderDevice& device = RenderDevice::Instance();
    const FloatRect screen =
        IntersectRects(renderer.TransformRect(area.ToPixels()),
                       {0, 0, static_cast<float>(device.GetWidth()), static_cast<float>(device.GetHeight())});
    // Even, so that the figure's pixels do not fall between the screen's.
    const auto raised = [](float value) { return (TruncateToInt(std::ceil(value)) + 1) & ~1; };
    const int left = raised(screen.x);
    const int top = raised(screen.y);
    const int width = (TruncateToInt(std::floor(screen.Right())) - left) & ~1;
    const int height = (TruncateToInt(std::floor(screen.Bottom())) - top) & ~1;
    if (width <= 0 || height <= 0) return;

    device.Flush();
    device.PushViewport({left, top, width, height});
    camera.aspect = static_cast<float>(width) / static_cast<float>(height);
    camera.Update(0);
    device.Clear(ClearFlags::Depth, Color32::kBlack, 1);
    {
        const ScopedCamera view(camera);
        const RenderState::ZEnable depthTest(true);
        const RenderState::ZWriteEnable depthWrite(true);
        // The mirror turns the faces round.
        const RenderState::CullMode cull(Cull::Clockwise);
        if (showBoard) board->Render(GetDefaultRenderer());
        model->Render(GetDefaultRenderer());
    }
    device.Flush();
    device.PopViewport();
}

}  // namespace tavrolo
