#include "debug/diagnostics/GameDiagnosticsSource.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/buffs/BuffsManager.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/idle/OnHookManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapManager.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/hero/BuffData.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/MainScene.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "state/model/UserData.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Debug {

namespace {

using Data::GameManager;
using Data::GameMode;

template <class E, std::size_t N>
std::string MemberName(E value, const std::array<const char*, N>& names, int first = 0) {
    const int index = static_cast<int>(value) - first;
    return index >= 0 && index < static_cast<int>(N) ? names[index]
                                                     : std::to_string(static_cast<int>(value));
}

std::string ModeName(GameMode mode) {
    static constexpr std::array<const char*, 29> names{"Ulmarch",
                                                       "FightWithPlayer",
                                                       "FightWithBoss",
                                                       "Mystery",
                                                       "None",
                                                       "Raid",
                                                       "RaidSolo",
                                                       "Tutorial2",
                                                       "Tutorial",
                                                       "FirstInUlmarch",
                                                       "SubStoryKillMonster",
                                                       "SubStoryKillBoss",
                                                       "SubStoryKillMonsterInTime",
                                                       "SubStoryKeepHp",
                                                       "Encounter",
                                                       "SubStoryCatchFruit",
                                                       "SubStoryGetItem",
                                                       "SubStoryTripleKill",
                                                       "SubStoryQuadrupleKill",
                                                       "SubStoryKillBossInTime",
                                                       "SubStorySubmit",
                                                       "Simulate",
                                                       "Activity",
                                                       "Hunter",
                                                       "GuildBoss",
                                                       "TowerUlmarch",
                                                       "ResourceRaid",
                                                       "WorldBoss",
                                                       "WorldBossSingle"};
    return MemberName(mode, names);
}

GameManager& Battle() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        throw DiagnosticsMissing("GameManager");
    return *manager;
}

std::optional<std::string> NameOf(const platform::Component* component) {
    if (component == nullptr)
        return std::nullopt;
    return component->GetGameObject()->Name();
}

// The platform's text of a component: its object's name and its class.
std::string ComponentText(const platform::Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string type = status == 0 && demangled ? demangled.get() : mangled;
    if (const auto colon = type.rfind("::"); colon != std::string::npos)
        type.erase(0, colon + 2);
    return component.GetGameObject()->Name() + " (" + type + ")";
}

PersonView ViewOf(Data::Person* person, const char* whose) {
    if (person == nullptr)
        throw DiagnosticsMissing(std::string("the actor of ") + whose);
    static constexpr std::array<const char*, 7> states{
        "Idle", "Moveing", "Attacking", "SkillPre", "Skilling", "SkillPost", "Lock"};
    static constexpr std::array<const char*, 6> elements{"None", "Fire",  "Water",
                                                         "Wood", "Light", "Dark"};
    PersonView view;
    view.HP = person->HP();
    view.State = MemberName(person->state(), states);
    view.Element = MemberName(person->Element(), elements);
    view.IsElementMax = person->IsElementMax;
    view.HitLessMask = person->HitLessMask;
    view.NormalHurtMissMask = person->NormalHurtMissMask;
    view.HitLessPhysicalMask = person->HitLessPhysicalMask;
    view.HitLessMagicMask = person->HitLessMagicMask;
    view.AntiHitLessPhysicalMask = person->AntiHitLessPhysicalMask;
    view.AntiHitLessMagicMask = person->AntiHitLessMagicMask;
    view.isInSkill = person->isInSkill;
    view.IsControlled = person->IsControlled;
    view.Position = person->GetTransform()->Position();
    view.Rotation = person->GetTransform()->EulerAngles();
    view.ActiveInHierarchy = person->GetGameObject()->ActiveInHierarchy();
    return view;
}

std::optional<SupportView> ViewOf(Data::PlayerSupport* support) {
    if (support == nullptr)
        return std::nullopt;
    SupportView view;
    view.Name = support->GetGameObject()->Name();
    view.IsEnemyInRange = support->IsEnemyInRange();
    view.FixedMoveTarget = NameOf(support->FixedMoveTarget.Get());
    view.IsInAttackAnim = support->IsInAttackAnim;
    view.IsOwnerInAttack = support->IsOwnerInAttack();
    view.IsInSkill = support->IsInSkill();
    view.MoveTarget = NameOf(support->MoveTarget());
    view.Person = ViewOf(support->person(), "a supporter");
    return view;
}

PlayerView ViewOf(Data::Player& player) {
    static constexpr std::array<const char*, 5> targets{"monster", "player", "vsPlayer",
                                                        "playerAndSupport", "vsPlayerAndSupport"};
    PlayerView view;
    Data::Person* person = player.person();
    view.Person = ViewOf(person, "the hero");
    auto* attack = person->GetGameObject()->GetComponent<Data::PersonAttack>();
    if (attack == nullptr)
        throw DiagnosticsMissing("the hero's attack driver");
    view.TargetType = MemberName(attack->targetType, targets);
    view.IsStartAttack = attack->IsStartAttack();
    view.TargetPerson = NameOf(attack->TargetPerson());
    view.FixedTargetPerson = NameOf(attack->FixedTargetPerson);
    Data::AutoMoveHero* mover = player.AutoMove();
    if (mover == nullptr)
        throw DiagnosticsMissing("the hero's mover");
    view.MoveTarget = NameOf(mover->target());
    view.CanSearch = mover->canSearch;
    view.CanSearchAgain = mover->CanSearchAgain();
    view.CanMove = mover->canMove;
    view.Speed = mover->CurrentSpeed();
    view.InputVelocity = mover->InputVelocity();
    view.IsEnable = mover->Enabled();
    if (const platform::NavPath* path = mover->CompletePath())
        view.CompletePath = path->vectorPath;
    for (const auto* skill : player.GetGameObject()->GetComponents<Data::SkillBase>())
        view.ActiveSkills.push_back(ComponentText(*skill));
    for (const auto* skill : player.GetGameObject()->GetComponents<Data::SkillBasePassive>())
        view.PassiveSkills.push_back(ComponentText(*skill));
    for (const auto& slot : player.Supports())
        view.Supports.push_back(ViewOf(slot.Get()));
    return view;
}

template <class Group>
MenuGroupView ViewOf(const char* className) {
    Group* group = Group::Instance();
    if (group == nullptr)
        throw DiagnosticsMissing(className);
    MenuGroupView view;
    view.ClassName = className;
    view.MenuDepth = group->MenuDepth.Value();
    for (const auto& menu : group->AllMenus()) {
        if (const UI::MenuBase* live = menu.Get())
            view.AllMenus.push_back(live->GetGameObject()->Name());
    }
    return view;
}

}  // namespace

bool GameDiagnosticsSource::IsGameStart() {
    return Battle().isGameStart();
}
std::string GameDiagnosticsSource::CurrentMode() {
    return ModeName(Battle().CurrentMode());
}
std::optional<std::string> GameDiagnosticsSource::CurrentMap() {
    auto* maps = Data::MapManager::Instance();
    return maps ? NameOf(maps->CurrentMap()) : std::nullopt;
}
bool GameDiagnosticsSource::IsInEncounter() {
    return Battle().IsInEncounter();
}
bool GameDiagnosticsSource::IsInHunter() {
    return Battle().IsInHunter();
}
bool GameDiagnosticsSource::IsInNextFloor() {
    return Battle().IsInNextFloor();
}
bool GameDiagnosticsSource::LockFightFloorBoss() {
    return Battle().LockFightFloorBoss;
}
bool GameDiagnosticsSource::IsRespawning() {
    return Battle().IsRespawning();
}

std::optional<PlayerView> GameDiagnosticsSource::ControllPlayer() {
    Data::Player* hero = Battle().ControllPlayer();
    return hero ? std::optional<PlayerView>(ViewOf(*hero)) : std::nullopt;
}

std::optional<PlayerView> GameDiagnosticsSource::VSPlayer() {
    Data::Player* vs = Battle().VSPlayer;
    return vs ? std::optional<PlayerView>(ViewOf(*vs)) : std::nullopt;
}

std::vector<std::optional<MonsterView>> GameDiagnosticsSource::CurrentMonsters() {
    static constexpr std::array<const char*, 5> types{"normal", "boss", "bossSpawned",
                                                      "goblinsGreen", "goblinsRed"};
    static constexpr std::array<const char*, 7> racials{"None",   "Dragon", "Orc",  "Demon",
                                                        "Undead", "Elf",    "Giant"};
    std::vector<std::optional<MonsterView>> views;
    auto* monsters = Data::MonsterManager::Instance();
    if (monsters == nullptr)
        return views;
    for (Data::Monster* monster : monsters->CurrentMonsters()) {
        if (monster == nullptr || monster->person() == nullptr) {
            views.emplace_back();
            continue;
        }
        MonsterView view;
        Data::Person* person = monster->person();
        view.Name = monster->GetGameObject()->Name();
        view.Type = MemberName(monster->type, types, 1);
        view.Racial = MemberName(person->Racial, racials);
        if (auto* attack = person->GetGameObject()->GetComponent<Data::PersonAttack>())
            view.AttackTarget = NameOf(attack->TargetPerson());
        view.Person = ViewOf(person, "a monster");
        views.push_back(std::move(view));
    }
    return views;
}

bool GameDiagnosticsSource::TownCameraEnabled() {
    if (!TownCamera)
        return false;
    const std::optional<bool> enabled = TownCamera();
    if (!enabled)
        throw DiagnosticsMissing("the town camera");
    return *enabled;
}

bool GameDiagnosticsSource::UICameraEnabled() {
    platform::ui::UiCamera* camera = platform::ui::UiCamera::CurrentCamera();
    if (camera == nullptr)
        throw DiagnosticsMissing("the UI camera");
    return camera->Enabled();
}

std::optional<bool> GameDiagnosticsSource::BattleCameraEnabled() {
    Data::IPlayerCamera* camera = Battle()._playerCamera;
    return camera ? std::optional<bool>(camera->IsEnablePlayCamera()) : std::nullopt;
}

bool GameDiagnosticsSource::ReportSwitch() {
    auto* hook = Data::OnHookManager::Instance();
    if (hook == nullptr)
        throw DiagnosticsMissing("OnHookManager");
    return hook->ReportSwitch;
}

bool GameDiagnosticsSource::CanReport() {
    auto* hook = Data::OnHookManager::Instance();
    if (hook == nullptr)
        throw DiagnosticsMissing("OnHookManager");
    return hook->CanReport();
}

std::vector<MenuGroupView> GameDiagnosticsSource::MenuGroups() {
    return {ViewOf<UI::BattleMenuUIGroupManager>("BattleMenuUIGroupManager"),
            ViewOf<UI::MainMenuUIGroupManager>("MainMenuUIGroupManager"),
            ViewOf<UI::GlobalMenuUIGroupManager>("GlobalMenuUIGroupManager")};
}

std::vector<std::pair<std::uint32_t, float>> GameDiagnosticsSource::FightAttributes() {
    Data::PersonAttribute* store = nullptr;
    if (Data::Player* hero = Battle().ControllPlayer()) {
        if (hero->InitData)
            store = dynamic_cast<Data::PersonAttribute*>(hero->InitData->PersonAttr().Get());
    } else if (auto* buffs = Data::BuffsManager::Instance()) {
        store = buffs->PlayerAttr();
    }
    if (store == nullptr)
        throw DiagnosticsMissing("the attribute store");
    std::vector<std::pair<std::uint32_t, float>> values;
    for (std::uint32_t id : Data::BuffData::ALL_BUFF_ID)
        values.emplace_back(id, store->BuffValue(id));
    return values;
}

void GameDiagnosticsSource::Install() {
    IDiagnosticsSource::Install(std::make_shared<GameDiagnosticsSource>());
    TownCamera = []() -> std::optional<bool> {
        Hub::MainScene* town = Hub::MainScene::Instance();
        const platform::Camera* camera = town != nullptr ? town->MainSceneCamera.Get() : nullptr;
        if (camera == nullptr)
            return std::nullopt;
        return camera->Enabled();
    };
}

ORVEX_SEAM_SLOT("GameDiagnosticsSource.TownCamera", "debug/diagnostics",
                GameDiagnosticsSource::TownCamera);

}  // namespace Orvex::Debug
