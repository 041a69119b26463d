#include "game/dance/hud/advanced_gesture_dance_bar.h"

#include "engine/render/immediate_batch.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/hud/masked_vertex.h"
#include "game/dance/judging/dancing_settings.h"
#include "game/dance/judging/input_event.h"
#include "game/services/song/song.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {
namespace {

constexpr float kScale = 0.8f;
constexpr UVector2 kBallRow = PPoint(100, 20);
constexpr float kBallDip = 20;
constexpr float kBallRestOfBeat = 0.1f;
constexpr float kCountdownBeats = 3;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kBoardColourSeconds = 2;
constexpr float kFlashSeconds = 1 / 3.0f;
constexpr float kStarTurnsPerSecond = 12;
constexpr float kBeamOpacity = 0.9f;

/// The frames that each stretch of the bonus power fills, from the lowest up.
constexpr int kFramesPerStretch[] = {3, 3, 4, 5};

}  // namespace

AdvancedGestureDanceBar::Pictures::Pictures() {
    const auto load = [](const char* name) { return LoadPicture(String("DeluxeGestureDanceBar/") + name + ".tga"); };
    wingsEmpty = load("wings_empty");
    wingsColored = load("wings_colored");
    wingsGolden = load("wings_golden");
    glowRing = load("glowring");
    beam = load("beam");
    fadeLines = load("fadelines");
    fadeMask = load("fademask");
    for (size_t i = 0; i < badges.size(); ++i) {
        badges[i] = LoadPicture(String::CreateFormatted("ScoreDisplay/multiplier%zu.TGA", i + 2));
    }
    for (size_t i = 0; i < wings.size(); ++i) {
        wings[i] = LoadPicture(String::CreateFormatted("DeluxeGestureDanceBar/wings_%zu.tga", i + 1));
    }
    ballGreen = load("ball_green");
    ballRed = load("ball_red");
    ballGlow = load("ball_glow");
    for (size_t i = 0; i < stars.size(); ++i) {
        stars[i] = LoadPicture(String::CreateFormatted("DeluxeGestureDanceBar/stars_%zu.tga", i + 1));
    }
}

AdvancedGestureDanceBar::AdvancedGestureDanceBar()
    : maskMaterial(MakeRef<MaskTextureMaterial>()),
      maskShader(ShaderManager::Instance().GetShader("MaskTextureShader")),
      dancer(std::make_unique<HudDancer>()) {
    SetSize(GetTextureSize(pictures.wingsEmpty.Get()));
    SetScale({kScale, kScale});
    dancer->area = Standing(dancerPosition, dancerSize);
}

AdvancedGestureDanceBar::AdvancedGestureDanceBar(const AdvancedGestureDanceBar& other)
    : GestureDanceBar(other),
      shownFeedback(other.shownFeedback),
      shownFeedbackHold(other.shownFeedbackHold),
      pictures(other.pictures),
      maskMaterial(MakeRef<MaskTextureMaterial>()),
      maskShader(other.maskShader),
      dancer(std::make_unique<HudDancer>()),
      center(other.center),
      dancerPosition(other.dancerPosition),
      dancerSize(other.dancerSize),
      bar(other.bar),
      wings(other.wings),
      dot1(other.dot1),
      dot2(other.dot2),
      beamPosition(other.beamPosition),
      ringPosition(other.ringPosition),
      multiplierPosition1(other.multiplierPosition1),
      multiplierPosition2(other.multiplierPosition2),
      barModifier(other.barModifier),
      goldGlow(other.goldGlow),
      time(other.time),
      sinceChange(other.sinceChange),
      timeToNext(other.timeToNext),
      blinkTime(other.blinkTime),
      colourTime(other.colourTime),
      multiplierPulseTime(other.multiplierPulseTime),
      badgeAlpha(other.badgeAlpha),
      badgeScale(other.badgeScale),
      beatCountdown(other.beatCountdown),
      shownMultiplier(other.shownMultiplier) {
    dancer->area = other.dancer->area;
    dancer->translation = other.dancer->translation;
}

AdvancedGestureDanceBar::~AdvancedGestureDanceBar() = default;

void AdvancedGestureDanceBar::Serialize(Serializer& serializer) {
    GestureDanceBar::Serialize(serializer);
    SerializeInGroup(serializer, "center", center);
    SerializeInGroup(serializer, "dancerPosition", dancerPosition);
    SerializeInGroup(serializer, "dancerSize", dancerSize);
    SerializeInGroup(serializer, "wings", wings);
    SerializeInGroup(serializer, "bar", bar);
    SerializeInGroup(serializer, "dot1", dot1);
    SerializeInGroup(serializer, "dot2", dot2);
    serializer.Field("barModifier", barModifier);
    SerializeInGroup(serializer, "beamPosition", beamPosition);
    SerializeInGroup(serializer, "ringPosition", ringPosition);
    SerializeInGroup(serializer, "multiplierPosition1", multiplierPosition1);
    SerializeInGroup(serializer, "multiplierPosition2", multiplierPosition2);
    SerializeInGroup(serializer, "Dancer", *dancer);
}

void AdvancedGestureDanceBar::ResetEffects() {
    GestureDanceBar::ResetEffects();
    time = 0;
    sinceChange = 1;
    timeToNext = std::numeric_limits<float>::max();
    shownMultiplier = multiplier;
    currentEvent = nullptr;
    multiplierPulseTime = 0;
    badgeAlpha = 0;
    beatCountdown = 0;
    badgeScale = 1;
    blinkTime = 0;
    colourTime = 2;
    dancer->Reset();
}

void AdvancedGestureDanceBar::ResetFeedback() {
    sinceChange = 0;
    colourTime = 0;
}

int AdvancedGestureDanceBar::GetWingFrame() const {
    static const DancingSettings kDefaults;
    const auto& thresholds = (settings ? *settings : kDefaults).thresholds;
    const float b = bonusPower;
    if (b >= 1) return kWingFrames;

    // Each stretch between two thresholds, and the last up to 1, fills its own frames. An empty stretch fills none.
    int first = 0;
    for (size_t stretch = 0; stretch < std::size(kFramesPerStretch); ++stretch) {
        const float from = thresholds[stretch];
        const float to = stretch + 1 < thresholds.size() ? thresholds[stretch + 1] : 1;
        const bool last = stretch + 1 == std::size(kFramesPerStretch);
        if ((b <= to || last) && (stretch == 0 || b > from)) {
            const int within = to > from ? TruncateToInt(kFramesPerStretch[stretch] * (b - from) / (to - from)) : 0;
            return ClampInt(first + within, 0, kWingFrames);
        }
        first += kFramesPerStretch[stretch];
    }
    return 0;
}

URect AdvancedGestureDanceBar::Standing(const UVector2& offset, const UVector2& size) const {
    return AlignRectToAnchor({center + offset, size}, Align::Bottom);
}

void AdvancedGestureDanceBar::FitLayout() {
    URect bounds = AlignRectToAnchor({{}, GetTextureSize(pictures.wingsEmpty.Get())}, Align::Bottom);
    bounds.Union(AlignRectToAnchor({dancerPosition, dancerSize}, Align::Bottom));
    bounds.Union(AlignRectToAnchor({{}, kBallRow}, Align::Top));
    center = bounds.position * -1;
    if (!(GetSize() == bounds.size)) SetSize(bounds.size);
}

void AdvancedGestureDanceBar::FollowSong() {
    const Song& song = Song::Instance();
    const float now = song.GetEventClock();
    currentEvent = nullptr;
    timeToNext = std::numeric_limits<float>::max();
    for (const SongEvent* event : song.GetEvents()) {
        const auto* input = dynamic_cast<const InputEvent*>(event);
        if (!input) continue;
        if (input->time > now) {
            timeToNext = input->time - now;
            break;
        }
        currentEvent = input;
    }

    const float beat = song.GetSecondsPerBeat();
    beatCountdown = beat > 0 && timeToNext < kCountdownBeats * beat ? std::fmod(timeToNext, beat) / beat : 0;
}

void AdvancedGestureDanceBar::AnimateBadge(float dt) {
    BonusBadge badge{badgeAlpha, badgeScale, goldGlow, shownMultiplier, multiplierPulseTime, std::fmod(time, 1.0f)};
    badge.Update(dt, multiplier, bonusActive);
    badgeAlpha = badge.alpha;
    badgeScale = badge.scale;
    goldGlow = badge.goldGlow;
    shownMultiplier = badge.shownMultiplier;
    multiplierPulseTime = badge.pulseSecondsLeft;
}

void AdvancedGestureDanceBar::DriveDancer(float dt) {
    const Gesture* running = GestureManager::Instance().GetActiveGesture(player);
    dancer->showBoard = running && running->UsesBalanceBoard();

    blinkTime += dt;
    if (std::fmod(blinkTime, kBlinkSeconds) <= kBlinkSeconds / 2) {
        dancer->dancerOverlay = dancer->boardOverlay = ColorF::kWhite;
    } else {
        dancer->dancerOverlay = feedbackColor;
        dancer->boardOverlay =
            settings && colourTime < kBoardColourSeconds ? settings->activateBalanceBoardColor : feedbackColor;
    }
    const float flash = MaxFloat(0, 1 - sinceChange / kFlashSeconds);
    dancer->dancerFlash = ColorF(flash, flash, flash, 0.0f);
    dancer->boardFlash = ColorF(0.0f, 0.0f, 0.0f, 0.0f);
    dancer->Update(dt);
}

void AdvancedGestureDanceBar::Update(float dt) {
    FitLayout();
    time += dt;
    sinceChange += dt;
    colourTime += dt;
    FollowSong();
    FollowFeedback(dt, shownFeedback, shownFeedbackHold);
    AnimateBadge(dt);
    DriveDancer(dt);
}

void AdvancedGestureDanceBar::Draw(MenuRenderer& renderer) {
    renderer.DrawImage(Standing({}, GetTextureSize(pictures.wingsEmpty.Get())), pictures.wingsEmpty.Get());
    DrawWings(renderer);
    if (goldGlow > 0) DrawStars(renderer);
    DrawBall(renderer);
    DrawBadge(renderer);
    DrawRing(renderer);
    dancer->area = Standing(dancerPosition, dancerSize);
    dancer->Render(renderer);
    DrawBeam(renderer);
}

void AdvancedGestureDanceBar::DrawMasked(MenuRenderer& renderer, const URect& rect, Texture* picture, Texture* mask,
                                         float opacity, float scroll) const {
    if (!maskShader || !picture || !mask) return;
    const PixelQuad corners = CornersOf(rect.ToPixels());
    const PixelQuad places = CornersOf({0, 0, 1, 1});
    const VertexColor color(Color32(renderer.ModulateColor(White(opacity))));
    std::array<MaskedVertex, 4> quad;
    // A strip: top left, top right, bottom left, bottom right.
    constexpr int kOrder[] = {0, 1, 3, 2};
    for (size_t i = 0; i < quad.size(); ++i) {
        const int corner = kOrder[i];
        const Vector2 pixel = renderer.TransformPoint(corners[corner]);
        const Vector2 place = places[corner];
        quad[i] = {{pixel.x - 0.5f, pixel.y - 0.5f, 0}, color, {place.x, place.y + scroll}, place};
    }
    maskMaterial->texture = picture;
    maskMaterial->mask = mask;
    const RenderState::Blending blending;
    const RenderState::CullMode bothSides(Cull::None);
    ImmediateBatch::Draw(*maskShader, maskMaterial.Get(), MaskedVertex::Declaration(), PrimitiveType::TriangleStrip,
                         quad);
}

void AdvancedGestureDanceBar::DrawWings(MenuRenderer& renderer) const {
    const int frame = GetWingFrame();
    if (frame <= 0) return;
    const float opacity = bonusActive ? std::sin(3 * kPi * time) * 0.15f + 0.85f : 1;
    const Ref<Texture>& fill = bonusActive ? pictures.wingsGolden : pictures.wingsColored;
    DrawMasked(renderer, Standing({}, GetTextureSize(pictures.wingsEmpty.Get())), fill.Get(),
               pictures.wings[frame - 1].Get(), opacity);
}

void AdvancedGestureDanceBar::DrawStars(MenuRenderer& renderer) const {
    const auto& stars = pictures.stars;
    const URect rect = Standing(wings, GetTextureSize(stars[0].Get()));
    const auto frames = static_cast<float>(stars.size());
    const float spot = std::fmod(kStarTurnsPerSecond * time, frames);
    for (size_t k = 0; k < stars.size(); ++k) {
        float d = spot - static_cast<float>(k);
        if (d > frames / 2) d -= frames;
        if (d < -frames / 2) d += frames;
        const float lit = d <= 0 || d >= 3 ? 0 : d <= 1 ? 1 : 1 - (d - 1) / 2;
        if (lit > 0) renderer.DrawImage(rect, stars[k].Get(), White(lit * goldGlow));
    }
}

void AdvancedGestureDanceBar::DrawBall(MenuRenderer& renderer) const {
    const Song& song = Song::Instance();
    const float beat = song.GetSecondsPerBeat();
    const float f = beat > 0 ? ClampFloat(0, song.GetTimeInBeat() / beat, 1) : 0;
    float g = MaxFloat(0, f - kBallRestOfBeat) / (1 - kBallRestOfBeat);
    if (song.GetBeatCount() % 2 == 0) g = 1 - g;
    const UVector2 ball = center + LerpUVector2(dot1, dot2, g) + PPoint(0, kBallDip * std::sin(g * kPi));

    if (f < kBallRestOfBeat) DrawCentered(renderer, pictures.ballGlow.Get(), ball, White(1 - f / kBallRestOfBeat));
    DrawCentered(renderer, pictures.ballGreen.Get(), ball, ColorF::kWhite);
    DrawCentered(renderer, pictures.ballRed.Get(), ball, White(std::abs(shownFeedback)));
}

void AdvancedGestureDanceBar::DrawBadge(MenuRenderer& renderer) const {
    if (badgeAlpha <= 0 || multiplier < 1 || multiplier > std::ssize(pictures.badges)) return;
    const UVector2& offset = side == Side::Left ? multiplierPosition1 : multiplierPosition2;
    DrawCentered(renderer, pictures.badges[multiplier - 1].Get(), center + offset, White(badgeAlpha), badgeScale);
}

void AdvancedGestureDanceBar::DrawRing(MenuRenderer& renderer) const {
    Texture* ring = pictures.glowRing.Get();
    const URect rect = Standing(ringPosition, GetTextureSize(ring));
    if (beatCountdown > 0) renderer.DrawImage(rect, ring, White(beatCountdown));

    const float flare = MaxFloat(0, 1 - sinceChange);
    if (flare <= 0) return;
    const float grown = 1 + 0.5f * MaxFloat(0, sinceChange);
    const UVector2 middle = rect.position + rect.size * 0.5f;
    const UVector2 size(rect.size.x * grown, rect.size.y * (0.9f * grown));
    renderer.DrawImage({middle - size * 0.5f, size}, ring, White(flare));
}

void AdvancedGestureDanceBar::DrawBeam(MenuRenderer& renderer) const {
    const float opacity = kBeamOpacity * MaxFloat(0, 1 - sinceChange);
    if (opacity <= 0) return;
    renderer.DrawImage(Standing(beamPosition, GetTextureSize(pictures.beam.Get())), pictures.beam.Get(),
                       White(opacity));
    DrawMasked(renderer, Standing(beamPosition, GetTextureSize(pictures.fadeMask.Get())), pictures.fadeLines.Get(),
               pictures.fadeMask.Get(), opacity, sinceChange);
}

}  // namespace tavrolo
