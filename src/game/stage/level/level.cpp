#include "game/stage/level/level.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/data/files/file_system.h"
#include "game/services/rules/game_logic.h"
#include "game/stage/level/level_materials.h"
#include "game/stage/level/level_show.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {
namespace {

constexpr std::string_view kCastName = "Level";
constexpr const char* kTrainingLevel = "TR3";

}  // namespace

void Level::DefineShortcuts(const String& levelName) {
    FileSystem& files = FileSystem::Instance();
    files.AddShortcut("[LP]", "[PP]/Common/Levels/" + levelName);
    files.AddShortcut("[PLP]", "[PFP]/Levels/" + levelName);
    files.AddShortcut("[MHP]", "[LP]/Meshes");
    files.AddShortcut("[PMHP]", "[PLP]/Meshes");
}

Level::Level(LevelShow& show) : show(show) {}

Level::~Level() {
    Unload();
}

void Level::Init(GameStateParameters& parameters) {
    if (!parameters.Has("Level")) return;
    name = GameLogic::Instance().trainingFlag ? kTrainingLevel : parameters.GetString("Level");

    Cast* cast = CastManager::Instance().GetTree().GetOrCreateCast(kCastName);
    cast->SetFileName("[LP]/level");
    cast->AddMember(&settings);
    cast->AddMember(&show.GetLevelSettings());
    hasCast = true;
}

void Level::Load(GameStateParameters& /*parameters*/) {
    FileSystem& files = FileSystem::Instance();
    files.AddShortcut("[TP]", "[LP]/Textures");
    if (hasCast) CastManager::Instance().GetTree().Load(kCastName);

    LoadMainGroup();
    if (const String path = "[PMHP]/" + name + "_glow.gimg"; files.FileExists(path)) {
        const ScopedMaterialCallback callback(CreateGlowMaterial);
        glowGroup = std::make_unique<GimgModelGroup>(path);
    }
}

void Level::LoadMainGroup() {
    const ScopedMaterialCallback callback(
        [this](const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader) {
            CreateLevelMaterial(request, material, shader);
            if (auto* lit = dynamic_cast<LevelShaderMaterial*>(material.Get())) {
                litMaterials.emplace_back(lit);
            } else if (auto* screen = dynamic_cast<VideoWallShaderMaterial*>(material.Get())) {
                show.AddVideoWallChannel(*screen);
            }
            return true;
        });
    mainGroup = std::make_unique<GimgModelGroup>("[PMHP]/" + name + ".gimg");
}

void Level::Start(GameStateParameters& /*parameters*/) {
    TakePlacement();
    active = true;
}

void Level::Update(float /*dt*/) {
    if (!active) return;
    if (settings.changed) TakePlacement();

    for (const GimgModelGroup* group : {mainGroup.get(), glowGroup.get()}) {
        if (!group) continue;
        for (const auto& model : group->models) model->transform = transform;
    }
}

void Level::TakePlacement() {
    const Transform& placement = settings.levelPosition.transform;
    transform = Transform(placement.GetTranslation(), placement.GetRotation());
    settings.changed = false;
}

void Level::Unload() {
    if (!hasCast && !mainGroup) return;

    // The list borrows from the groups.
    if (GimgDrawList* drawList = GimgDrawList::Existing()) drawList->Clear();
    mainGroup.reset();
    glowGroup.reset();
    litMaterials.clear();

    for (const char* shortcut : {"[LP]", "[MHP]", "[TP]"}) FileSystem::Instance().RemoveShortcut(shortcut);
    if (hasCast) CastManager::Instance().GetTree().DeleteCast(kCastName);
    hasCast = active = false;
}

void Level::SetLightmapTexture() {
    const Ref<Texture> lightmap = show.GetLevelLightmap();
    for (const Ref<LevelShaderMaterial>& material : litMaterials) material->dynamicLightmap = lightmap;
}

void Level::SubmitForRendering() {
    if (active && mainGroup) mainGroup->Submit();
}

void Level::RenderSortedParts() {
    const RenderState::CullMode frontOnly(Cull::CounterClockwise);
    GimgDrawList::Instance().Draw(GimgDrawList::Pass::Solid);
}

void Level::RenderGlowParts() {
    GimgDrawList::Instance().Draw(GimgDrawList::Pass::Transparent);
}

void Level::RenderGlowLayer() {
    if (!active || !glowGroup) return;
    glowGroup->Submit();
    GimgDrawList::Instance().Draw(GimgDrawList::Pass::Solid);
    GimgDrawList::Instance().Draw(GimgDrawList::Pass::Transparent);
}

}  // namespace tavrolo
