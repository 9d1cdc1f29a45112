/*
 * Brings another player's character, built from a summary of their data, into the current battle
 * room and looks after it until it is destroyed. SpawnEncounter places the character, attaches the
 * caller's damage hook, makes it a team member of the hero and hangs a name tag on the HUD;
 * StartFight or WalkOff then acts on it, and DestroyEncounter ends it. These share
 * `_encounterPlayer`, which is tested on use, so acting without a character does nothing. The
 * remaining queries on floor, boss and HUD fall back to a plain answer when the battle managers
 * are absent.
 */
#include "features/social/encounters/EncounterBattle.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/maps/Room.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerTeamMember.h"
#include "data/hero/BuffData.h"
#include "data/modes/StageTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/UiBounds.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/popups/LayoutParts.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/HudPlane.h"
#include "ui/widgets/WidgetFollowTarget.h"

namespace Orvex::Data {
namespace {

constexpr const char* kPlayerRes = "Client/Characters/Player";
constexpr const char* kNamePath = "di/Name";
constexpr const char* kIconPath = "di/Icon";
constexpr const char* kDrawnPath = "di";

MonsterManager* Monsters() {
    return MonsterManager::Instance();
}

Room* CurrentRoom() {
    auto* monsters = Monsters();
    return monsters != nullptr ? monsters->currentRoom.Get() : nullptr;
}

// When a pool exists its answer is final, even a null one; the prefab is instantiated only when
// there is no pool.
platform::Transform* TakePooledPlayer() {
    if (auto* pool = Flint::OXPoolManager::Instance())
        return pool->Load(kPlayerRes, false);
    if (auto prefab = platform::Resources::Load<platform::Prefab>(kPlayerRes))
        return prefab->Instantiate()->GetTransform();
    return nullptr;
}

// Follows the met player like any follow widget, then slides what the tag draws back inside the
// screen between the HUD's side columns, so a player at the edge of the view keeps a readable name.
// Only the drawn part moves: the tag and its box stay where they follow.
class TagFollow final : public UI::WidgetFollowTarget {
public:
    TagFollow() = default;
    TagFollow(const TagFollow& other) = default;
    PLATFORM_CLONABLE(TagFollow)

    void LateUpdate() override {
        UI::WidgetFollowTarget::LateUpdate();
        KeepInside();
    }

private:
    void KeepInside() {
        platform::GameObject* tag = child.Get();
        platform::Transform* hud = cachedTransform()->Parent();
        const platform::ui::UiCamera* ui = platform::ui::UiCamera::Main();
        if (tag == nullptr || !tag->ActiveSelf() || hud == nullptr || ui == nullptr)
            return;
        platform::Transform* drawn = tag->GetTransform()->Find(kDrawnPath);
        if (drawn == nullptr)
            return;
        // The resting place is taken once and restored on each pass before measuring. Otherwise
        // the last shift would count as part of the layout, and the name would not return to its
        // place when the player moves back into view.
        if (!_drawnBase) {
            _drawnBase = drawn->LocalPosition();
        }
        drawn->SetLocalPosition(*_drawnBase);
        const float z = cachedTransform()->Position().z;
        // Two opposite screen corners are brought into the HUD's local space, where the tag's
        // bounds are measured too. Min and max below make the result independent of which corner
        // gets the smaller coordinate.
        const platform::Vector3 a =
            hud->InverseTransformPoint(UI::HudPlane::FromScreen(*ui, {0, 0}, z));
        const platform::Vector3 b = hud->InverseTransformPoint(UI::HudPlane::FromScreen(
            *ui, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}, z));
        const float left = std::min(a.x, b.x) + EncounterBattle::SideColumn;
        const float right = std::max(a.x, b.x) - EncounterBattle::SideColumn;
        const float bottom = std::min(a.y, b.y);
        const float top = std::max(a.y, b.y);
        const auto box = platform::ui::UiBounds::Calculate(hud, drawn);
        if (box.Empty)
            return;
        // Gives the move that brings one axis back into range. For a range of -400 to 400, a box
        // from -450 to -350 moves by +50 and one from 380 to 430 by -30. The low edge is tested
        // first, so a box overhanging both ends is aligned to the low one.
        auto shift = [](float min, float max, float lo, float hi) {
            if (min < lo)
                return lo - min;
            return max > hi ? hi - max : 0.0f;
        };
        const platform::Vector3 by{shift(box.Min.x, box.Max.x, left, right),
                                   shift(box.Min.y, box.Max.y, bottom, top), 0};
        if (by.x == 0 && by.y == 0)
            return;
        // The shift is in HUD units, so it is added in HUD space and converted back; the drawn
        // part's own parent may be scaled or placed differently.
        const platform::Vector3 at = hud->InverseTransformPoint(drawn->Position());
        drawn->SetPosition(hud->TransformPoint(at + by));
    }

    std::optional<platform::Vector3> _drawnBase;  // where the drawn part lies in the tag
};

}  // namespace

EncounterBattle::EncounterBattle()
    : _noFloor(std::make_unique<platform::rx::ReactiveProperty<std::int32_t>>(1)),
      _noBackground(std::make_unique<platform::rx::ReactiveProperty<bool>>(false)) {}

// The damage hooks came from outside, so they are taken off here in case the character outlives
// this object.
EncounterBattle::~EncounterBattle() {
    RemoveHooks();
}

// Without a game this returns a fallback property holding 1. A subscription made on the fallback
// does not move to the game's property when one appears, so callers must ask again then.
platform::rx::ReactiveProperty<std::int32_t>& EncounterBattle::ShowCurrentFloor() {
    auto* game = GameManager::Instance();
    return game != nullptr ? game->ShowCurrentFloor : *_noFloor;
}

platform::rx::ReactiveProperty<bool>& EncounterBattle::RunBackGround() {
    auto* game = GameManager::Instance();
    return game != nullptr ? game->isRunBackGround_ : *_noBackground;
}

bool EncounterBattle::HudExists() const {
    return BattleMenuLogic::Instance() != nullptr;
}

bool EncounterBattle::IsGuideFloor() const {
    auto* game = GameManager::Instance();
    if (game == nullptr)
        return false;
    const auto& stage = Config::StageTable::Instance()->GetStageByFloor(game->CurrentFloor());
    const auto& level =
        Config::StageTable::GetStageConfigByLevel(stage, UserData::Instance().Level()->Value());
    // One condition with a non-zero type is enough: types 0, 0, 3 give true, while 0, 0 or an
    // empty list give false.
    for (const auto& guide : level.guidecondition()) {
        if (guide.type() != 0)
            return true;
    }
    return false;
}

bool EncounterBattle::BossExists() const {
    auto* monsters = Monsters();
    return monsters != nullptr && monsters->Boss() != nullptr;
}

// Two nulls do not match: with no boss present, a null target is not reported as the boss.
bool EncounterBattle::IsBoss(const Person* target) const {
    auto* monsters = Monsters();
    Monster* boss = monsters != nullptr ? monsters->Boss() : nullptr;
    return boss != nullptr && target != nullptr && boss->person() == target;
}

bool EncounterBattle::IsInNextFloor() const {
    auto* game = GameManager::Instance();
    return game != nullptr && game->IsInNextFloor();
}

void EncounterBattle::SpawnEncounter(const SimpleUserData& summary, DamageHook hook) {
    Room* room = CurrentRoom();
    auto* game = GameManager::Instance();
    // These preconditions are tested before a character is taken, so a refused call leaves nothing
    // behind in the scene.
    if (room == nullptr || room->SpawnPosPlayer() == nullptr || game == nullptr ||
        game->ControllPlayer() == nullptr) {
        Flint::FlintLog::LogWarning("SpawnEncounter: no room or hero to stand beside");
        return;
    }
    platform::Transform* node = TakePooledPlayer();
    if (node == nullptr) {
        Flint::FlintLog::LogError(std::string("SpawnEncounter: no ") + kPlayerRes);
        return;
    }
    node->SetParent(nullptr);
    node->SetPosition(room->SpawnPosPlayer()->Position() + platform::Vector3(0, 0.1f, 0));
    node->SetRotation(platform::Quaternion::Identity());
    platform::GameObject* object = node->GetGameObject();
    object->SetName("encounter");
    auto model = std::make_shared<UserData>();
    model->InitWithSimpleData(summary);
    auto* player = Flint::FlintExtensions::AddMissionComponent<Player>(object);
    // The data, target type and support flag are set before Init, so they are in place when it
    // runs. Support stays off until StartFight turns it on.
    player->InitData = std::move(model);
    player->AtkTargetType.SetValue(PersonAttack::TargetType::monster);
    player->IsUseSupport = false;
    player->Init();
    _encounterPlayer = player;
    player->StartRun();
    if (Person* person = player->person()) {
        person->SetPhysicalLayer("OnlyGround");
        RemoveHooks();
        // The same hook listens to both damage events; two ids are kept because each event needs
        // its own to unsubscribe.
        _normalHook = person->OnChangeNormalDamage.Subscribe(hook);
        _skillHook = person->OnChangeSkillDamage.Subscribe(hook);
    }
    player->BeTeamMember(game->ControllPlayer(), true);
    if (auto* member = player->GetComponent<PlayerTeamMember>())
        member->ForceIdle = true;
    SpawnEncounterBtn(summary);
}

// Builds the tag when there is no holder yet and otherwise reuses it. Standard exceptions end here
// in a log entry, so a failed tag leaves the character already spawned in place.
void EncounterBattle::SpawnEncounterBtn(const SimpleUserData& summary) {
    try {
        auto* hud = BattleMenuLogic::Instance();
        Player* player = _encounterPlayer.Get();
        if (hud == nullptr || player == nullptr)
            return;
        platform::GameObject* holder = _ghostEncounterBtn.Get();
        platform::GameObject* tag = nullptr;
        if (holder == nullptr) {
            holder = platform::GameObject::Create("ghostEncounterBtn");
            holder->GetTransform()->SetParent(hud->GetTransform(), false);
            auto prefab = platform::Resources::Load<platform::Prefab>(PersonNameRes);
            if (!prefab)
                throw std::runtime_error(std::string("no ") + PersonNameRes);
            tag = prefab->Instantiate(holder);
            _ghostEncounterBtn = holder;
        } else {
            holder->SetActive(true);
            platform::Transform* node = holder->GetTransform();
            tag = node->ChildCount() > 0 ? node->GetChild(0)->GetGameObject() : nullptr;
        }
        if (tag == nullptr)
            throw std::runtime_error("the name tag has no child");
        platform::GameObject* nameGo = tag->Find(kNamePath);
        if (auto* name =
                nameGo != nullptr ? nameGo->GetComponent<platform::ui::UiLabel>() : nullptr) {
            name->SetText(UI::NewUIText::EscapeMarkup(summary.name()));
            name->SetColor(platform::ui::Color(0, 1, 0));
        }
        platform::GameObject* iconGo = tag->Find(kIconPath);
        if (auto* icon =
                iconGo != nullptr ? iconGo->GetComponent<platform::ui::UiSprite>() : nullptr)
            icon->SetSpriteName("lv" + std::to_string(summary.level()));
        tag->GetTransform()->SetLocalPosition({0, TagHeight, 0});
        auto* box = tag->GetOrAddComponent<platform::BoxCollider>();
        box->SetSize({TagSize, TagSize, 0});
        box->SetIsTrigger(true);
        auto* widget = tag->GetOrAddComponent<platform::ui::UiWidget>();
        widget->SetDepth(1);
        widget->SetDimensions(TagSize, TagSize);
        auto* follow = holder->GetOrAddComponent<TagFollow>();
        // Set on each call, since a reused holder last followed an earlier character.
        follow->Target = player->GetTransform();
        follow->RayCastObj = hud->GetGameObject();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("SpawnEncounterBtn err:") + e.what());
    }
}

bool EncounterBattle::HasEncounterPlayer() const {
    return _encounterPlayer.Get() != nullptr;
}

void EncounterBattle::HideTag() {
    if (auto* holder = _ghostEncounterBtn.Get())
        holder->SetActive(false);
}

void EncounterBattle::StartFight() {
    Player* player = _encounterPlayer.Get();
    auto* game = GameManager::Instance();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (player == nullptr)
        return;
    player->BeCaptain();
    Person* mine = player->person();
    Person* heros = hero != nullptr ? hero->person() : nullptr;
    if (mine != nullptr && heros != nullptr && mine->PersonAttr() != nullptr &&
        heros->PersonAttr() != nullptr) {
        // The hero's value replaces the character's for each listed buff: a hero value of 3 over
        // an own value of 1 gives 3, not 4. Without a hero or attributes the copy is skipped and
        // the fight still starts.
        for (std::uint32_t id : BuffData::ALL_BUFF_ID)
            mine->PersonAttr()->Buff(id).SetValue(heros->PersonAttr()->BuffValue(id));
    }
    player->IsUseSupport = true;
    player->RespawnSupport();
}

// Sends the character towards the next room's spawn point with its attack disabled and the run
// animation on. It is not destroyed here, and without a next room it gets no destination.
void EncounterBattle::WalkOff() {
    Player* player = _encounterPlayer.Get();
    if (player == nullptr)
        return;
    if (Person* person = player->person()) {
        person->DisableAttack();
        if (auto* anim = person->PlayerAnim) {
            anim->SetBool("IsRun", true);
            anim->SetBool("IsAttack", false);
        }
    }
    auto* monsters = Monsters();
    Room* next = monsters != nullptr ? monsters->GetNextRoom() : nullptr;
    if (next != nullptr && next->SpawnPosPlayer() != nullptr && player->AutoMove() != nullptr)
        player->AutoMove()->SetTarget(next->SpawnPosPlayer(), 0.5f, {});
}

// Id 0 means no hook. Both ids are cleared even when the character is already gone, so a second
// call finds nothing to remove.
void EncounterBattle::RemoveHooks() {
    Player* player = _encounterPlayer.Get();
    Person* person = player != nullptr ? player->person() : nullptr;
    if (person != nullptr) {
        if (_normalHook != 0)
            person->OnChangeNormalDamage.Unsubscribe(_normalHook);
        if (_skillHook != 0)
            person->OnChangeSkillDamage.Unsubscribe(_skillHook);
    }
    _normalHook = 0;
    _skillHook = 0;
}

void EncounterBattle::DestroyEncounter() {
    // Must come before the reference is cleared, because RemoveHooks reaches the events through
    // it. The tag is not touched here; HideTag switches it off.
    RemoveHooks();
    if (Player* player = _encounterPlayer.Get())
        player->SafeDestroy();
    _encounterPlayer = nullptr;
}

// The static initialiser makes registration happen once, however often this is called. The child
// names must match the paths `di`, `di/Name` and `di/Icon` used for lookup; a renamed node would
// be skipped quietly, leaving the tag without its name, icon or edge correction.
void EncounterBattle::RegisterTag() {
    static const bool registered = [] {
        platform::Resources::RegisterPrefab(PersonNameRes, [](platform::GameObject& root) {
            platform::GameObject* di = UI::LayoutParts::Child(&root, "di");
            UI::LayoutParts::Label(di, "Name", 180, 20, 0, 20);
            UI::LayoutParts::Sprite(di, "Icon", "", 36, 36, -110, 0);
        });
        return true;
    }();
    (void)registered;
}

}  // namespace Orvex::Data
