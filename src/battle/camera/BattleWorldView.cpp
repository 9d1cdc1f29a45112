/*
 * Paints the running battle as simple coloured shapes underneath the UI snapshot. Install
 * registers a callback that, for each snapshot, picks a camera, starts a shared renderer on the
 * frame, draws the scene and then darkens the result as the camera's screen effects ask. The
 * drawing functions take their objects from Parts, a cached scene search, and DrawFighters also
 * reads the roster each time to tell the sides apart. Besides that cache, the times at which
 * bodies were first drawn dead carry over from frame to frame.
 */
#include "battle/camera/BattleWorldView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/DistantAttack.h"
#include "battle/actors/Person.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/effects/EffectManager.h"
#include "battle/effects/ScreenEffects.h"
#include "battle/maps/BlobShadowManager.h"
#include "battle/maps/Door.h"
#include "battle/maps/Room.h"
#include "battle/maps/OpenAndCloseTrig.h"
#include "battle/team/PlayerView.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/ObjectCounts.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/UiSnapshot.h"

namespace Orvex::Data {

namespace {

using platform::Color;
using platform::ShapeLook;

// The sides as a player tells them apart at a glance.
constexpr Color HeroColor{0.25f, 0.52f, 0.98f, 1.0f};
constexpr Color CompanionColor{0.30f, 0.80f, 0.45f, 1.0f};
constexpr Color AllyColor{0.45f, 0.80f, 0.95f, 1.0f};
constexpr Color RivalColor{0.95f, 0.55f, 0.15f, 1.0f};
constexpr Color MonsterColor{0.86f, 0.24f, 0.22f, 1.0f};
constexpr Color BossColor{0.62f, 0.22f, 0.85f, 1.0f};
constexpr Color ShotColor{1.0f, 0.92f, 0.35f, 1.0f};
constexpr Color DoorColor{0.98f, 0.70f, 0.20f, 0.85f};
constexpr Color AreaColor{0.35f, 0.85f, 0.95f, 0.75f};
constexpr float DeathFall = 0.6f;  // seconds a dying body takes to lie down

// A dead body's fall, by the time it was first drawn dead.
struct Fallen {
    // Only compared as a key, never read through, so an entry may outlive its person until the
    // next pass.
    const Person* person;
    float since;
};
std::vector<Fallen>& FallenBodies() {
    static std::vector<Fallen> fallen;
    return fallen;
}

float FallOf(const Person& person, std::vector<Fallen>& seen) {
    if (!person.isDie())
        return 0;
    const float now = platform::Time::time();
    auto& fallen = FallenBodies();
    auto found = std::find_if(fallen.begin(), fallen.end(),
                              [&](const Fallen& f) { return f.person == &person; });
    const float since = found != fallen.end() ? found->since : now;
    seen.push_back({&person, since});
    return std::clamp((now - since) / DeathFall, 0.0f, 1.0f);
}

// An effect's colour by what its name says it shows, else one of its own.
Color EffectColor(std::string_view name) {
    // Tests run from top to bottom and the first match wins, so a name with both hit and Burn gets
    // the hit colour. Matching is case-sensitive; a cut-off part such as ppear fits both Appear
    // and appear.
    auto has = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
    if (has("die"))
        return {0.55f, 0.12f, 0.12f, 1.0f};
    if (has("recover"))
        return {0.35f, 0.95f, 0.45f, 1.0f};
    if (has("hit"))
        return {1.0f, 0.62f, 0.20f, 1.0f};
    if (has("tun"))
        return {1.0f, 0.90f, 0.25f, 1.0f};
    if (has("Freeze"))
        return {0.65f, 0.85f, 1.0f, 1.0f};
    if (has("Burn"))
        return {1.0f, 0.40f, 0.10f, 1.0f};
    if (has("Shield") || has("Invincible"))
        return {0.40f, 0.95f, 0.95f, 1.0f};
    if (has("levelUp"))
        return {1.0f, 0.85f, 0.40f, 1.0f};
    if (has("ppear") || has("portal"))
        return {0.75f, 0.50f, 1.0f, 1.0f};
    if (has("Projector"))
        return {1.0f, 0.30f, 0.25f, 1.0f};
    // FNV-1a over the name: the same effect keeps its colour in every run, which std::hash does
    // not promise. The cast to an unsigned byte keeps characters above 127 from being
    // sign-extended.
    std::uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // Each channel takes one byte of the hash into the range 0.5 to 1.0, so these colours stay
    // bright: byte 0 gives 0.5, byte 102 gives 0.7, byte 255 gives 1.0.
    return {0.5f + static_cast<float>(hash & 0xff) / 510.0f,
            0.5f + static_cast<float>((hash >> 8) & 0xff) / 510.0f,
            0.5f + static_cast<float>((hash >> 16) & 0xff) / 510.0f, 1.0f};
}

struct Sides {
    const Person* hero = nullptr;
    std::vector<const Person*> heroes, companions, rivals;
    std::vector<const Person*> bosses;
};

Sides ReadSides() {
    Sides sides;
    const BattleRoster& roster = BattleServices::Roster();
    if (roster.ControllPlayer != nullptr)
        sides.hero = roster.ControllPlayer->person;
    auto add = [](std::vector<const Person*>& to, const RosterPlayer* player) {
        if (player == nullptr)
            return;
        for (const Person* support : player->Supports) {
            if (support != nullptr)
                to.push_back(support);
        }
    };
    for (const RosterPlayer* player : roster.AllPlayers) {
        if (player == nullptr)
            continue;
        sides.heroes.push_back(player->person);
        add(sides.companions, player);
    }
    for (const RosterPlayer* player : roster.FriendPlayers) {
        if (player != nullptr) {
            sides.heroes.push_back(player->person);
            add(sides.companions, player);
        }
    }
    if (roster.VSPlayer != nullptr) {
        // The rival's supports go into the same list as the rival, so they share its colour
        // instead of the companions' one.
        sides.rivals.push_back(roster.VSPlayer->person);
        add(sides.rivals, roster.VSPlayer);
    }
    for (const RosterMonster& monster : roster.CurrentMonsters) {
        if (monster.person != nullptr && monster.type == RosterMonster::MonsterType::boss)
            sides.bosses.push_back(monster.person);
    }
    return sides;
}

// What the view draws of the scene, found by one search and kept until an object is made or ends:
// a battle frame mostly moves what is there, and a search walks every object of the scene (the
// UI's among them). Inactive ones are kept too and skipped as they are drawn, so turning an object
// on or off needs no new search.
struct SceneParts {
    int lastId = -1;
    unsigned long long ended = ~0ull;
    std::vector<Person*> persons;
    std::vector<DistantShotGo*> shots;
    std::vector<DistantShotGoParabolic*> arcs;
    std::vector<DistantShotGoSkill*> skillShots;
    std::vector<Door*> doors;
    std::vector<OpenAndCloseTrig*> areas;
    std::vector<EffectManager*> effects;
    std::vector<PlayerCamera*> rigs;
    std::vector<PlayerView*> views;
};

// Two counters tell whether the cache still holds: the last instance id moves when an object is
// made, the destroyed count when one ends. Neither notices the other's event, so both are
// compared. The lists are refilled in place, so a reference from an earlier call shows the new
// contents.
const SceneParts& Parts() {
    static SceneParts parts;
    const int lastId = platform::LastInstanceId();
    const unsigned long long ended = platform::EngineObject::DestroyedCount();
    if (parts.lastId == lastId && parts.ended == ended)
        return parts;
    using platform::GameObject;
    parts.lastId = lastId;
    parts.ended = ended;
    parts.persons = GameObject::FindObjectsOfType<Person>(true);
    parts.shots = GameObject::FindObjectsOfType<DistantShotGo>(true);
    parts.arcs = GameObject::FindObjectsOfType<DistantShotGoParabolic>(true);
    parts.skillShots = GameObject::FindObjectsOfType<DistantShotGoSkill>(true);
    parts.doors = GameObject::FindObjectsOfType<Door>(true);
    parts.areas = GameObject::FindObjectsOfType<OpenAndCloseTrig>(true);
    parts.effects = GameObject::FindObjectsOfType<EffectManager>(true);
    parts.rigs = GameObject::FindObjectsOfType<PlayerCamera>(true);
    parts.views = GameObject::FindObjectsOfType<PlayerView>(true);
    return parts;
}

bool Active(const platform::Component* part) {
    return part->GetGameObject()->ActiveInHierarchy();
}

bool In(const std::vector<const Person*>& list, const Person* person) {
    return std::find(list.begin(), list.end(), person) != list.end();
}

void DrawFighters(platform::WorldRenderer& renderer) {
    const Sides sides = ReadSides();
    BlobShadowManager* shadows = BlobShadowManager::Instance();
    // Collects the dead bodies drawn in this pass and replaces the old list at the end, which
    // drops persons that are gone. One hidden for a frame drops out too, and its fall starts again
    // from 0 when it is shown.
    std::vector<Fallen> seen;
    for (Person* person : Parts().persons) {
        platform::GameObject* object = person->GetGameObject();
        if (person->IsHide || person->IsBeingDestroyed() || !object->ActiveInHierarchy())
            continue;
        const platform::Transform& at = *person->GetTransform();
        ShapeLook body;
        body.kind = ShapeLook::Kind::Body;
        body.facing = true;
        float shadow = 2;
        if (person->IsMonster) {
            shadow = BlobShadowManager::MonsterShadowSize(*object);
            const bool boss = In(sides.bosses, person);
            body.color = boss ? BossColor : MonsterColor;
            // Width follows the shadow: a shadow of 2 gives a body 1.0 wide, or 1.5 for a boss. A
            // projector found further down changes the disc, not this width.
            body.size = {std::max(0.6f, shadow * 0.5f), boss ? 2.8f : 1.5f, 0};
            if (boss)
                body.size.x *= 1.5f;
        } else {
            const bool companion = In(sides.companions, person);
            // The first match wins, with the controlled hero ahead of the lists. Whoever matches
            // none, such as a friend player's own person, is coloured as an ally.
            body.color = person == sides.hero       ? HeroColor
                         : In(sides.rivals, person) ? RivalColor
                         : companion                ? CompanionColor
                                                    : AllyColor;
            body.size =
                companion ? platform::Vector3(0.7f, 1.4f, 0) : platform::Vector3(0.9f, 1.9f, 0);
        }
        // As tall as the body the hits and head bars measure.
        if (person->PhysicsHeight > 0.3f)
            body.size.y = person->PhysicsHeight;
        float opacity = person->IsMonster ? 0.5f : 0.6f;
        // A projector registered for this transform overrides the default size and opacity. A
        // visible one is drawn at 0.2 opacity at least; a hidden one gives 0, which leaves out the
        // disc below.
        if (BlobShadowProjector* projector =
                shadows != nullptr ? shadows->ProjectorOf(&at) : nullptr) {
            shadow = projector->ShadowSize();
            opacity = projector->IsVisible() ? std::max(0.2f, projector->Opacity()) : 0;
        }
        body.flash = person->IsShowingHitEffect() ? 0.75f : 0;
        body.fall = FallOf(*person, seen);
        // The disc fades as the body falls: with opacity 0.6 and a fall of 0.5 its alpha is 0.6 *
        // 0.8 * 0.5 = 0.24. Once the fall reaches 1 the disc is left out, while the body is still
        // drawn.
        if (opacity > 0 && body.fall < 1) {
            ShapeLook disc;
            disc.kind = ShapeLook::Kind::Disc;
            disc.color = {0, 0, 0, opacity * 0.8f * (1 - body.fall)};
            // Never narrower than the body standing on it.
            const float across = std::max(shadow, body.size.x * 1.6f);
            disc.size = {across, 0, across};
            renderer.Draw(disc, at.Position(), 0);
        }
        renderer.Draw(body, at);
    }
    FallenBodies() = std::move(seen);
}

// A story scene's figure of the hero (a hero's look that no fighter wears, for cut-scene shots): the
// hero's body on the story shadow its holder was given.
void DrawStoryFigures(platform::WorldRenderer& renderer) {
    BlobShadowManager* shadows = BlobShadowManager::Instance();
    for (PlayerView* view : Parts().views) {
        platform::GameObject* object = view->GetGameObject();
        // A view below a Person belongs to a fighter that DrawFighters handles; drawing it here
        // too would double the body.
        if (!object->ActiveInHierarchy() || object->GetComponentInParent<Person>() != nullptr)
            continue;
        const platform::Transform& at = *view->GetTransform();
        float shadow = 2, opacity = 0.5f;
        // The shadow may hang on the figure or on an object above it, so the search climbs towards
        // the root and the nearest projector wins. With none found, the defaults above stay.
        for (const platform::Transform* t = &at; t != nullptr; t = t->Parent()) {
            if (BlobShadowProjector* projector =
                    shadows != nullptr ? shadows->ProjectorOf(t) : nullptr) {
                shadow = projector->ShadowSize();
                opacity = projector->IsVisible() ? std::max(0.2f, projector->Opacity()) : 0;
                break;
            }
        }
        if (opacity > 0) {
            ShapeLook disc;
            disc.kind = ShapeLook::Kind::Disc;
            disc.color = {0, 0, 0, opacity * 0.8f};
            // 1.44 is 1.6 times the 0.9 body width, the same rule DrawFighters uses to keep the
            // disc wider than the body.
            disc.size = {std::max(shadow, 1.44f), 0, std::max(shadow, 1.44f)};
            renderer.Draw(disc, at.Position(), 0);
        }
        ShapeLook body;
        body.kind = ShapeLook::Kind::Body;
        body.facing = true;
        body.color = HeroColor;
        body.size = {0.9f, 1.9f, 0};
        renderer.Draw(body, at);
    }
}

void DrawShots(platform::WorldRenderer& renderer) {
    ShapeLook shot;
    shot.kind = ShapeLook::Kind::Projectile;
    shot.color = ShotColor;
    shot.size = {0.35f, 0.35f, 0.35f};
    // Generic because the three shot lists hold different classes; they share one look and are
    // drawn with a heading of 0.
    auto each = [&](auto* component) {
        if (component->GetGameObject()->ActiveInHierarchy())
            renderer.Draw(shot, component->GetTransform()->Position(), 0);
    };
    const SceneParts& parts = Parts();
    for (auto* go : parts.shots)
        each(go);
    for (auto* go : parts.arcs)
        each(go);
    for (auto* go : parts.skillShots)
        each(go);
}

void DrawEffects(platform::WorldRenderer& renderer) {
    const auto& managers = Parts().effects;
    const auto found = std::find_if(managers.begin(), managers.end(), Active);
    if (found == managers.end())
        return;
    EffectManager* effects = *found;
    effects->ForEachUsing([&](const platform::GameObject& effect, const std::string& name) {
        if (!effect.ActiveInHierarchy())
            return;
        const platform::Transform* t = effect.GetTransform();
        ShapeLook look;
        look.kind = ShapeLook::Kind::Effect;
        look.color = EffectColor(name);
        // abs keeps a mirrored effect, whose x scale is negative, from getting a negative size,
        // and the 0.3 floor keeps tiny ones visible: a scale of 0.1 is drawn 1.6 * 0.3 = 0.48
        // wide, a scale of -2 is drawn 3.2 wide.
        const float scale = std::max(0.3f, std::abs(t->LossyScale().x));
        look.size = {1.6f * scale, 1.2f, 1.6f * scale};
        renderer.Draw(look, t->Position(), 0);
    });
}

// Doors and area triggers over the plain trigger outlines, in colours of their own.
void DrawMapMarks(platform::WorldRenderer& renderer) {
    auto mark = [&](const platform::Component& part, const Color& color) {
        const platform::GameObject* object = part.GetGameObject();
        auto* box = object->GetComponent<platform::BoxCollider>();
        if (box == nullptr || !box->IsLive())
            return;
        const platform::Transform* t = object->GetTransform();
        const platform::Vector3 scale = t->LossyScale();
        ShapeLook look;
        look.kind = ShapeLook::Kind::Marker;
        look.color = color;
        look.size = {box->size().x * scale.x, 0, box->size().z * scale.z};
        // TransformPoint applies the scale, so the half height is taken off in local units. A box
        // 4 high centred at y 1 has its bottom at 1 - 2 = -1, which a scale of 2 puts 2 below the
        // origin of an upright object.
        const platform::Vector3 bottom =
            t->TransformPoint(box->center() - platform::Vector3(0, box->size().y * 0.5f, 0));
        // Heading in degrees about the vertical axis: 0 along +z, 90 along +x. A tilt of the
        // object is not carried over.
        const platform::Vector3 front = t->Forward();
        renderer.Draw(look, bottom, std::atan2(front.x, front.z) * 57.29578f);
    };
    const SceneParts& parts = Parts();
    for (auto* door : parts.doors)
        mark(*door, DoorColor);
    for (auto* area : parts.areas)
        mark(*area, AreaColor);
}

// What the camera's image effects do to the picture a player sees: a blur's fade to black, a
// spot's dark outside its circle.
void DrawScreenEffects(platform::WorldRenderer& renderer, platform::Camera& camera,
                       const platform::RgbaImage& frame) {
    platform::GameObject* host = camera.GetGameObject();
    if (auto* blur = host->GetComponent<ScreenBlurEffect>(); blur && blur->IsActiveAndEnabled())
        renderer.Tint({0, 0, 0, std::clamp(1.0f - blur->Brightness, 0.0f, 1.0f)});
    if (auto* spot = host->GetComponent<ScreenSpotEffect>(); spot && spot->IsActiveAndEnabled()) {
        const float w = static_cast<float>(frame.Width), h = static_cast<float>(frame.Height);
        // The spot's centre is a fraction with y upwards, while the frame counts pixels downwards:
        // at height 720 a y of 0.25 lands at 0.75 * 720 = 540. The radius is scaled by the height
        // alone, so it does not grow with a wider frame.
        renderer.Vignette(spot->center.x * w, (1.0f - spot->center.y) * h,
                          std::max(0.0f, spot->Radius) * h, 0.85f);
    }
    if (auto* mosaic = host->GetComponent<CameraMosaic>(); mosaic && mosaic->IsActiveAndEnabled())
        renderer.Tint({0, 0, 0, std::clamp(1.0f - mosaic->Brightness, 0.0f, 1.0f)});
}

bool installed = false;

}  // namespace

// Both halves count: HasUnderlay alone would also hold for an underlay set by other code, and
// installed is never cleared again.
ORVEX_SEAM_SLOT("UiSnapshot.Underlay", "battle/camera",
                installed&& platform::ui::UiSnapshot::HasUnderlay());

// Tried in order: the world camera of the first active rig, the main camera, then another camera
// that draws to the screen. If the first rig's camera is off, further rigs are not tried. Null
// means there is no world to show.
platform::Camera* BattleWorldView::ViewCamera() {
    const auto& rigs = Parts().rigs;
    if (auto found = std::find_if(rigs.begin(), rigs.end(), Active); found != rigs.end()) {
        platform::Camera* camera = (*found)->WorldCamera();
        if (camera != nullptr && camera->IsActiveAndEnabled())
            return camera;
    }
    // The scene's world camera: the UI's cameras show the UI layer alone.
    static const int uiMask = 1 << platform::LayerMask::NameToLayer("UI");
    platform::Camera* main = platform::Camera::main();
    if (main != nullptr && main->cullingMask() != uiMask)
        return main;
    for (platform::Camera* camera : platform::Camera::allCameras()) {
        // Only a mask of exactly the UI layer rules a camera out. One with a target texture
        // renders into that texture and not onto the screen, so it is passed over too.
        if (camera->cullingMask() != uiMask && camera->targetTexture() == nullptr)
            return camera;
    }
    return nullptr;
}

// Needs renderer.Begin to have been called with the camera already. Marks come after DrawColliders
// to lie over its trigger outlines, and DrawShapes runs after the last of the Draw calls.
void BattleWorldView::Draw(platform::WorldRenderer& renderer, platform::Camera& camera) {
    (void)camera;
    renderer.DrawColliders();
    DrawMapMarks(renderer);
    DrawFighters(renderer);
    DrawStoryFigures(renderer);
    DrawShots(renderer);
    DrawEffects(renderer);
    renderer.DrawShapes();
    renderer.DrawControllers();
}

void BattleWorldView::Install() {
    installed = true;
    platform::ui::UiSnapshot::SetUnderlay(
        [](platform::RgbaImage& frame, const platform::Color& background) {
            platform::Camera* camera = ViewCamera();
            if (camera == nullptr) {
                platform::ui::UiSnapshot::FillFrame(frame, background);
                return;
            }
            // Static, so one renderer serves all snapshots; Begin gives it the current camera and
            // frame each time.
            static platform::WorldRenderer renderer;
            // What lies beyond the map is the camera's clear colour, as on a phone.
            const auto clear = camera->clearFlags();
            // A skybox is treated like a solid colour: the camera's background colour is used and
            // no sky is drawn. With other clear flags the snapshot's own background fills the
            // frame before Begin.
            const bool clears = clear == platform::CameraClearFlags::Skybox ||
                                clear == platform::CameraClearFlags::SolidColor;
            if (!clears)
                platform::ui::UiSnapshot::FillFrame(frame, background);
            renderer.Begin(*camera, frame);
            if (clears)
                renderer.Clear(camera->backgroundColor());
            Draw(renderer, *camera);
            // Comes last, since the tints and the vignette act on the finished picture.
            DrawScreenEffects(renderer, *camera, frame);
        });
}

}  // namespace Orvex::Data
