/*
 * Turns timeline clips into live battle actors: when a spawn clip starts, its info object plays an
 * effect, moves a companion in or starts a routine on the GameManager. Waves and the boss share
 * one path, from ThrowWave through a flying seed to SpawnMonster, and the config tables are read
 * only when a seed lands. The hero figure follows state instead: its clip builds one whenever
 * SpawnedPlayer is empty and removes it when the clip or graph stops. Info objects, portals and
 * figures are held by weak reference across waits. RegisterSpawnClips must run before a scene
 * naming these kinds is loaded.
 */
#include "features/progression/guide/timeline/TimelineSpawns.h"

#include <cmath>
#include <memory>
#include <vector>

#include "Configs/BossFightConfig.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/effects/EffectManager.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/BlobShadowManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/modes/IMonsterTowerUlmarch.h"
#include "battle/modes/ModeCommon.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "battle/team/PlayerView.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "features/progression/guide/timeline/TimelineClipBase.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "framework/AudioManager.h"
#include "framework/CommonExtensions.h"
#include "framework/FlintExtensions.h"
#include "platform/base/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/SafeName.h"
#include "platform/rx/MessageBroker.h"
#include "state/records/SupporterData.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Guide {

using platform::FrameData;
using platform::GameObject;
using platform::Vector3;
using Tower = Data::IMonsterTowerUlmarch;

namespace {

// Serves both as the height above the portal where a seed starts and as the horizontal distance at
// which it lands.
constexpr float ThrowRadius = 2.5f;
// Pause() also counts with this value, so a wave's length and the pause after it stay in step when
// it changes.
constexpr float ThrowInterval = 0.3f;
// Shared by the seed's curve and by LandLater, so a monster lands at the same moment with or
// without a seed effect.
constexpr float SeedFlight = 0.6f;
constexpr const char* CompanionEntrance = "Client/Characters/PlayerAppear";

// Null when there is no game manager; the spawners check for that and then do nothing.
Data::GameManager* Game() {
    return Data::GameManager::Instance();
}

void Play(Flint::AudioManager::SoundType sound) {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(sound);
}

Data::Room* FirstRoom() {
    return Data::ModeCommon::FirstRoom();
}

// Null while no map is current; ThrowWave only hands the value on to GeneratePostProc.
platform::Transform* MapTransform() {
    Data::Map* map = Data::BattleServices::MapManager().CurrentMap();
    return map != nullptr ? map->GetTransform() : nullptr;
}

// One monster of the entry's difficulty row for the player's level, at the point; a table fault is
// logged and spawns nothing.
void SpawnMonster(std::uint32_t bossFightId, const Vector3& point, bool boss) {
    auto* manager = Data::MonsterManager::Instance();
    if (manager == nullptr)
        return;
    // This runs from a seed's landing callback or from LandLater, so a failed table lookup is
    // caught here instead of escaping into the tween or the routine.
    try {
        const auto bosses = Config::BossFightConfigTable::Instance();
        const auto& entry = bosses->GetBossConfigById(bossFightId);
        // The player's level at the moment of landing picks the row, so a level gained while the
        // seeds fly already counts.
        const auto& row = bosses->GetBossConfigByDifficulty(
            entry, Data::UserData::Instance().Level()->Value(), 0);
        const auto& props =
            Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(row.bossid());
        // The name comes from table data and is checked before a monster is taken; the throw ends
        // in the catch below, so a bad row costs one log line and no monster.
        if (!platform::SafeName::IsPlainName(props.animation()))
            throw std::runtime_error("the Animation of monster " + std::to_string(props.id()) +
                                     " is no plain resource name");
        Data::Monster* monster = manager->TakeMonster(props);
        if (monster == nullptr)
            return;
        monster->type =
            boss ? Data::Monster::MonsterType::boss : Data::Monster::MonsterType::normal;
        monster->GetTransform()->SetLocalScale({1, 1, 1});
        // The position must be set before the burst effect further down, which is played at the
        // monster's own transform.
        monster->GetTransform()->SetPosition(point);
        // Kept in a local because MonsterInitData receives its address.
        const auto extra = Config::BossFightConfigTable::GetBossExtraSkill(row);
        if (!manager->MonsterInitData(*monster, props, &extra, row.bosslv(), row.bossrank(),
                                      nullptr, 1, 1, 1))
            return;
        monster->AwakeMonster();
        monster->ActiveMonster();
        Data::BattleServices::PlayEffectAtPos(Tower::MONSTER_SEED_BREAK, monster->GetTransform(), 1,
                                              1, true);
        // A boss announces itself by showing its elite health bar through the message broker; a
        // normal monster only plays the appear sound.
        if (boss) {
            Data::MessageParamShowPersonHpUpHead bar;
            bar.target = monster->person();
            bar.isShow = true;
            bar.hpType = Data::MessageParamShowPersonHpUpHead::HpType::Elite;
            platform::rx::MessageBroker::Default().Publish(bar);
        } else {
            Play(Flint::AudioManager::SoundType::Appear);
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("timeline spawn: ") + e.what());
    }
}

// The parameters are taken by value because the routine resumes after the caller's loop iteration
// has ended, when a reference to its target would dangle.
platform::Routine LandLater(std::uint32_t bossFightId, Vector3 point, bool boss) {
    co_await platform::WaitForSeconds{SeedFlight};
    SpawnMonster(bossFightId, point, boss);
}

}  // namespace

// Waits one second, then throws a seed every ThrowInterval. The wait also follows the last throw,
// so a full wave takes 1 + count * 0.3 seconds: 1.9 for three seeds. A count of zero or less
// throws nothing but still waits the second and does the closing bookkeeping.
platform::Routine ThrowWave(platform::WeakRef<GameObject> portal, Data::Room* room,
                            platform::Transform* spawnTrans, std::int32_t count,
                            std::uint32_t bossFightId, bool boss) {
    if (portal.Get() == nullptr)
        co_return;
    // Taken once before the first wait, while the landing point is worked out from the portal's
    // current position for each seed. If the portal moves during the wave, the seeds still leave
    // from the old spot.
    const Vector3 centre = portal.Get()->GetTransform()->Position() + Vector3{0, ThrowRadius, 0};
    // Every offset of the wave is drawn before the first lands: a landing monster draws from the
    // same generator in the frame of a later throw, in an order that would differ between runs.
    std::vector<int> offsets;
    for (std::int32_t i = 0; i < count; ++i)
        offsets.push_back(platform::Random::Range(-60, 60));
    co_await platform::WaitForSeconds{1.0f};
    for (std::int32_t i = 0; i < count; ++i) {
        // Fetched again after every wait, since the portal can be destroyed between two throws.
        GameObject* from = portal.Get();
        if (from == nullptr)
            co_return;  // the portal went: no bookkeeping, the seeds in the air still land
        platform::Transform* at = from->GetTransform();
        // The offset is added to the portal's yaw and turned into radians, so seeds fan out around
        // its facing. A yaw of 180 with an offset of 30 gives 210 degrees, where the sine is -0.5
        // and the cosine about -0.866.
        const float angle =
            static_cast<float>(static_cast<float>(offsets[static_cast<std::size_t>(i)]) +
                               at->EulerAngles().y) *
            0.017453292f;
        const Vector3 origin = at->Position();
        // With the portal at (0, 0, 6) and the 210 degrees above, the seed lands at about (-1.25,
        // 0, 3.83), on the portal's own height.
        const Vector3 target{origin.x + ThrowRadius * std::sin(angle), origin.y,
                             origin.z + ThrowRadius * std::cos(angle)};
        // The curve's control point lies halfway between start and landing and 5 above the start;
        // for the same seed that is about (-0.63, 7.5, 4.92).
        const Vector3 middle{(centre.x + target.x) * 0.5f, centre.y + 5,
                             (centre.z + target.z) * 0.5f};
        GameObject* seed =
            Data::BattleServices::PlayEffectAtPos(Tower::MONSTER_SEED, at, 0.8f, 1, true);
        if (seed != nullptr) {
            // The callback captures by value because it runs after this iteration's locals are
            // gone. It holds neither the portal nor the info object, so a seed in the air lands
            // without them.
            Flint::CommonExtensions::MoveBezier(
                seed->GetTransform(), SeedFlight, centre, middle, target,
                [bossFightId, target, boss] { SpawnMonster(bossFightId, target, boss); });
        } else if (auto* game = Game()) {
            // Without a seed effect the monster still lands when the seed would have.
            game->StartCoroutine(LandLater(bossFightId, target, boss));
        }
        co_await platform::WaitForSeconds{ThrowInterval};
    }
    // Reached 0.3 seconds after the last throw, while that seed, with its 0.6 seconds of flight,
    // is still in the air.
    if (auto* manager = Data::MonsterManager::Instance())
        manager->GeneratePostProc(room, spawnTrans);
}

// --- portal -----------------------------------------------------------------------------------------

void SpawnPortaInfo::StartSpawn() {
    if (Game() == nullptr)
        return;
    GameObject* mark = _portPostion.Get();
    // Kept so that DestroyPortal can find the effect again. Without a mark the effect is played
    // with no parent.
    _portal = Data::BattleServices::PlayEffectAtParent(
        PortalEffect, mark != nullptr ? mark->GetTransform() : nullptr, 0, {}, 1);
    Play(Flint::AudioManager::SoundType::Appeardoor);
}

void SpawnPortaInfo::DestroyPortal() {
    GameObject* portal = _portal.Get();
    if (portal == nullptr)
        return;
    auto* animator = portal->GetComponentInChildren<platform::Animator>(true);
    auto* effects = Data::EffectManager::Instance();
    // With no animator there is no closing animation to wait for, so the effect is destroyed at
    // once.
    if (animator == nullptr) {
        if (effects != nullptr)
            effects->DestroyEffect(portal);
        _portal = nullptr;
        return;
    }
    // The info object and the effect can both go away while the animation plays, so the callback
    // holds them weakly and tests each before use.
    platform::WeakRef<SpawnPortaInfo> self = this;
    platform::WeakRef<GameObject> closing = portal;
    Flint::CommonExtensions::PlayAnim(animator, "disappear", 0, {1.0f})
        .Subscribe([self, closing](int) {
            if (!self)
                return;
            if (auto* effects = Data::EffectManager::Instance(); effects && closing)
                effects->DestroyEffect(closing.Get());
            self->_portal = nullptr;
        });
}

// --- waves and boss ---------------------------------------------------------------------------------

float SpawnWaveMonsterInfo::Pause() const {
    // Measures _waveInterval from the start of one wave to the start of the next by subtracting
    // the wave's own length. An interval of 5 with 3 monsters leaves 5 - 1.9 = 3.1 seconds; an
    // interval of 2 with 5 monsters gives -0.5, which becomes 1. A result of exactly 0 stays 0.
    const float pause = _waveInterval - (static_cast<float>(_monsterCount) * ThrowInterval + 1.0f);
    return pause < 0 ? 1.0f : pause;
}

platform::Routine SpawnWaveMonsterInfo::Waves(std::int32_t maxWave) {
    platform::WeakRef<SpawnWaveMonsterInfo> self = this;
    for (std::int32_t count = 0; count < maxWave && self; ++count) {
        // Waits for the whole wave before pausing, so the waves of one routine never overlap. The
        // settings are read anew for each wave, and a change made during the run applies from the
        // next one.
        co_await ThrowWave(self->_portPostion, FirstRoom(), MapTransform(), self->_monsterCount,
                           self->_monsterIdInBossFightCfg, false);
        // The info object may have been destroyed during the wave, and Pause() needs it alive.
        if (!self)
            co_return;
        co_await platform::WaitForSeconds{self->Pause()};
    }
}

void SpawnWaveMonsterInfo::StartSpawn() {
    if (auto* game = Game())
        _cor = game->StartCoroutine(Waves(_maxWaveCount));
}

void SpawnWaveMonsterInfo::StartSpawnManual(std::int32_t waveCount) {
    auto* game = Game();
    // The earlier routine is stopped first; otherwise its waves would go on beside the new ones
    // once _cor is overwritten.
    if (game != nullptr && _cor)
        game->StopCoroutine(_cor);
    _hasStarted = true;
    if (game != nullptr)
        _cor = game->StartCoroutine(Waves(waveCount));
}

const platform::OperationTable* SpawnWaveMonsterInfo::Operations() const {
    // Built once from a copy of the base class's table and shared by all instances, so the
    // returned pointer stays valid. A method has to be added here to be callable by name;
    // StartSpawnManual takes its wave count from the bound argument.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("StartSpawn", &SpawnWaveMonsterInfo::StartSpawn)
            .Add("StartSpawnManual", &SpawnWaveMonsterInfo::StartSpawnManual)
            .Add("StopSpawn", &SpawnWaveMonsterInfo::StopSpawn);
    return &table;
}

void SpawnMonsterBossInfo::StartSpawn() {
    // The boss is a wave of one seed, so it lands about 1.6 seconds after the clip starts: one
    // second of waiting plus the flight.
    if (auto* game = Game())
        game->StartCoroutine(ThrowWave(_portPostion, FirstRoom(), MapTransform(), 1,
                                       _monsterIdInBossFightCfg, true));
}

// --- companion --------------------------------------------------------------------------------------

void SpawnSupportInfo::StartSpawn() {
    auto* game = Game();
    if (game == nullptr)
        return;
    Data::Player* player = game->ControllPlayer();
    Data::PlayerSupport* found = nullptr;
    if (player != nullptr) {
        for (const auto& slot : player->Supports()) {
            Data::PlayerSupport* support = slot.Get();
            // The companion must already be among the player's supports: nothing is created here,
            // and the first slot whose config id matches is used.
            if (support != nullptr && support->CfgData() &&
                support->CfgData()->ID() == _supportId) {
                found = support;
                break;
            }
        }
    }
    // Also reached when there is no controlled player, so the log line does not prove that the id
    // is wrong.
    if (found == nullptr) {
        Flint::FlintLog::LogError("SpawnSupportInfo:Support not Found," +
                                  std::to_string(_supportId));
        return;
    }
    // Placed before it is enabled, so it does not show up at its old spot first. Without a start
    // object it stays where it stands.
    if (GameObject* start = _startPostion.Get())
        found->GetTransform()->SetPositionAndRotation(start->GetTransform()->Position(),
                                                      start->GetTransform()->Rotation());
    found->SetEnabled(true);
    if (Data::Person* person = found->person()) {
        if (auto* controller = person->characterController())
            controller->SetEnabled(true);
    }
    Data::BattleServices::PlayEffectAtPos(CompanionEntrance, found->GetTransform(), 2, 1, true);
    Play(Flint::AudioManager::SoundType::evolution);
}

// --- hero figure ------------------------------------------------------------------------------------

void SpawnPlayerInfo::SpawnPlayer() {
    platform::Transform* holder = ViewHolder.Get();
    if (holder == nullptr)
        return;
    // Reuses a builder already on the holder, such as the one the clip adds at graph start.
    auto* builder = Flint::FlintExtensions::AddMissionComponent<Data::MakePlayer>(holder);
    auto* game = Game();
    Data::Player* player = game != nullptr ? game->ControllPlayer() : nullptr;
    GameObject* figure = nullptr;
    // With no live hero view to copy, a stand-alone figure is built from a minimal summary: level
    // 1 and a fixed weapon model.
    if (player == nullptr || player->Maker() == nullptr ||
        player->Maker()->CurrentView() == nullptr) {
        Data::SimpleUserData summary;
        summary.set_level(1);
        summary.set_artifactmodel("Weapon1");
        builder->InitSkin(summary, Vector3::Zero());
        Data::PlayerView* view = builder->CurrentView();
        figure = view != nullptr ? view->GetGameObject() : nullptr;
    } else {
        figure = Flint::FlintExtensions::Clone(player->Maker()->CurrentView()->GetGameObject());
        Flint::FlintExtensions::setParent(figure, holder, 1);
        // A clone takes over the enabled flags of its source, so copying a hidden hero would give
        // an invisible figure. Inactive children are included.
        for (auto* renderer : figure->GetComponentsInChildren<platform::Renderer>(true))
            renderer->SetEnabled(true);
        if (GameObject* glow = player->GetGameObject()->Find("glow")) {
            GameObject* copy = Flint::FlintExtensions::Clone(glow);
            copy->GetTransform()->SetParent(figure->GetTransform(), false);
            copy->GetTransform()->SetLocalPosition(glow->GetTransform()->LocalPosition());
        }
        // Started on this component, unlike the spawners' routines, which run on the GameManager.
        StartCoroutine(CopyBodyMaterial(figure));
        auto* view = figure->GetComponent<Data::PlayerView>();
        if (view != nullptr) {
            // The worn item is the first child of its bone; a missing or empty bone gives null.
            auto first = [](platform::Transform* bone) -> GameObject* {
                return bone != nullptr && bone->ChildCount() > 0
                           ? bone->GetChild(0)->GetGameObject()
                           : nullptr;
            };
            // Looked up in the clone, so the builder receives the figure's own weapon and cloak
            // and not those of the hero in battle.
            GameObject* weapon = first(view->Get(view->WeaponRootBone));
            GameObject* cloak = first(view->Get(view->CloakRootBone));
            if (cloak == nullptr)
                cloak = first(view->Get(view->CloakRootBoneBattle));
            builder->InitByOtherView(view, weapon, cloak);
        }
        if (auto* shadows = Data::BlobShadowManager::Instance())
            shadows->RequestShadowStory(holder, true, 2, 0.5f);
    }
    SpawnedPlayer = figure;
    // Searched only while no director is set, inactive parents included, and kept for later
    // builds.
    if (!Director)
        Director = GetGameObject()->GetComponentInParent<platform::PlayableDirector>(true);
    platform::PlayableDirector* director = Director.Get();
    if (figure != nullptr && director != nullptr && director->playableAsset()) {
        for (const auto& track : director->playableAsset()->tracks()) {
            if (track.name == AnimationTrackName) {
                // The figure exists only from now on, so its animation track is bound here, and
                // again after each rebuild because the previous figure is gone. Only the first
                // track of that name is bound.
                director->SetGenericBinding(track.name, figure);
                break;
            }
        }
    }
}

platform::Routine SpawnPlayerInfo::CopyBodyMaterial(platform::WeakRef<GameObject> figure) {
    // The figure can be destroyed during this frame, which is why it is passed weakly and tested
    // again afterwards.
    co_await platform::NextFrame{};
    GameObject* body = figure.Get();
    auto* view = body != nullptr ? body->GetComponent<Data::PlayerView>() : nullptr;
    if (view == nullptr || !view->NormalMat)
        co_return;
    // The body gets its own instance of the material, so later changes to the figure do not reach
    // the one it was copied from.
    if (auto* renderer = view->BodyRenderer())
        renderer->SetSharedMaterial(platform::Material::Instantiate(*view->NormalMat));
}

void SpawnPlayerInfo::DestroyPlayer() {
    SpawnedPlayer = nullptr;
    platform::Transform* holder = ViewHolder.Get();
    if (holder != nullptr) {
        if (auto* shadows = Data::BlobShadowManager::Instance())
            shadows->ReturnShadow(holder);
        // Removes every child of the holder, not just the figure, so nothing that has to survive a
        // shot may be placed under it.
        Flint::FlintExtensions::DestroyAllChildren(holder);
    }
    if (auto* builder = GetGameObject()->GetComponent<Data::MakePlayer>())
        platform::Component::Destroy(builder);
}

void SpawnPlayerInfo::ShowArtifact(bool show) {
    auto* builder = GetGameObject()->GetComponent<Data::MakePlayer>();
    if (builder != nullptr && builder->WeaponGo() != nullptr)
        builder->WeaponGo()->SetActive(show);
}

// The flag is stored even without a player, so a later Apply() can still use it.
void ShowArtifactInfo::SetShowArtifact(bool show) {
    _showArtifact = show;
    if (Player)
        Apply();
}

void ShowArtifactInfo::Apply() {
    if (SpawnPlayerInfo* player = Player.Get())
        player->ShowArtifact(_showArtifact);
}

// --- clips ------------------------------------------------------------------------------------------

namespace {

// Works for any info type with a StartSpawn() method. It acts only on the clip's start and has no
// stop handler, so what it spawned stays when the clip ends.
template <class Info>
class StartSpawnClip final : public InfoClip<Info> {
    void ClipStart(const FrameData&, Info& input) override { input.StartSpawn(); }
};

class SpawnPlayerBehaviour final : public InfoClip<SpawnPlayerInfo> {
    // Clears a figure left from an earlier run, so that the first frame of the clip builds a fresh
    // one.
    void GraphStart(const FrameData&, SpawnPlayerInfo& input) override {
        if (platform::Transform* holder = input.ViewHolder.Get())
            Flint::FlintExtensions::AddMissionComponent<Data::MakePlayer>(holder);
        if (input.SpawnedPlayer)
            input.DestroyPlayer();
    }
    // Spawning hangs on the empty reference and not on the clip's start, so a figure destroyed in
    // mid-clip is built again in the next frame.
    void Frame(const FrameData&, SpawnPlayerInfo& input) override {
        if (!input.SpawnedPlayer)
            input.SpawnPlayer();
    }
    void ClipStop(const FrameData&, SpawnPlayerInfo& input) override {
        if (input.SpawnedPlayer)
            input.DestroyPlayer();
    }
    // Covers a graph that stops while the clip is still running. After a normal clip stop the
    // reference is already empty and this does nothing.
    void GraphStop(const FrameData& info, SpawnPlayerInfo& input) override {
        ClipStop(info, input);
    }
};

class ShowArtifactBehaviour final : public InfoClip<ShowArtifactInfo> {
    // Applied in every frame, so a figure built after this clip began, or rebuilt during it, still
    // gets the right weapon state.
    void Frame(const FrameData&, ShowArtifactInfo& input) override { input.Apply(); }
};

}  // namespace

void RegisterSpawnClips() {
    // Each clip kind is registered with the info type its behaviour works on; the two template
    // arguments have to agree.
    RegisterClipKind<StartSpawnClip<SpawnPortaInfo>, SpawnPortaInfo>("SpawnPortaAsset");
    RegisterClipKind<StartSpawnClip<SpawnWaveMonsterInfo>, SpawnWaveMonsterInfo>(
        "SpawnWaveMonsterAsset");
    RegisterClipKind<StartSpawnClip<SpawnMonsterBossInfo>, SpawnMonsterBossInfo>(
        "SpawnMonsterBossAsset");
    RegisterClipKind<StartSpawnClip<SpawnSupportInfo>, SpawnSupportInfo>("SpawnSupportAsset");
    RegisterClipKind<SpawnPlayerBehaviour, SpawnPlayerInfo>("SpawnPlayer");
    RegisterClipKind<ShowArtifactBehaviour, ShowArtifactInfo>("ShowArtifact");

    TimelineSceneKinds::Register("SpawnPortaInfo", [](GameObject& o, SceneReader& s) {
        auto* info = o.AddComponent<SpawnPortaInfo>();
        info->_portPostion = s.Object("_portPostion");
        return info;
    });
    TimelineSceneKinds::Register("SpawnWaveMonsterInfo", [](GameObject& o, SceneReader& s) {
        auto* info = o.AddComponent<SpawnWaveMonsterInfo>();
        info->_portPostion = s.Object("_portPostion");
        // Left out, the interval is 0, which makes Pause() fall back to one second between waves.
        info->_waveInterval = s.Time("_waveInterval", 0);
        info->_monsterCount = s.Int("_monsterCount", 0);
        info->_monsterIdInBossFightCfg = s.UInt("_monsterIdInBossFightCfg", 0);
        info->_maxWaveCount = s.Int("_maxWaveCount", 1);
        return info;
    });
    TimelineSceneKinds::Register("SpawnMonsterBossInfo", [](GameObject& o, SceneReader& s) {
        auto* info = o.AddComponent<SpawnMonsterBossInfo>();
        info->_portPostion = s.Object("_portPostion");
        info->_monsterIdInBossFightCfg = s.UInt("_monsterIdInBossFightCfg", 0);
        return info;
    });
    TimelineSceneKinds::Register("SpawnSupportInfo", [](GameObject& o, SceneReader& s) {
        auto* info = o.AddComponent<SpawnSupportInfo>();
        info->_startPostion = s.Object("_startPostion");
        info->_supportId = s.UInt("_supportId", 0);
        return info;
    });
    TimelineSceneKinds::Register("SpawnPlayerInfo", [](GameObject& o, SceneReader& s) {
        auto* info = o.AddComponent<SpawnPlayerInfo>();
        GameObject* holder = s.Object("ViewHolder");
        // Without a ViewHolder setting the component's own object holds the figure.
        info->ViewHolder = (holder != nullptr ? holder : &o)->GetTransform();
        info->Director = s.Director("Director");
        info->AnimationTrackName = s.String("AnimationTrackName");
        return info;
    });
    TimelineSceneKinds::Register("ShowArtifactInfo", [](GameObject& o, SceneReader& s) {
        auto* info = o.AddComponent<ShowArtifactInfo>();
        if (GameObject* player = s.Object("Player")) {
            // The SpawnPlayerInfo must already be on the named object when this factory runs;
            // otherwise the load fails naming the field.
            info->Player = player->GetComponent<SpawnPlayerInfo>();
            if (!info->Player)
                s.Fail("Player", "\"" + player->Name() + "\" has no SpawnPlayerInfo");
        }
        // Comes after Player is set, because the setter applies the flag at once when it has a
        // player.
        info->SetShowArtifact(s.Bool("_showArtifact", false));
        return info;
    });
}

}  // namespace Orvex::Guide
