// What the battle HUD draws of the fight itself, from the message broker: hit and heal numbers, info
// texts, hit effects over the struck fighter, the head bars of other fighters, the gold pick-up
// effect, the enemy's cast bar and the level-up banner. Numbers and effects come from pools under
// the HUD, so a long idle battle makes no objects once they are warm.
#include <cmath>
#include <string>
#include <string_view>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/HudMenuState.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowHp.h"
#include "battle/hud/UIShowPopUpContent.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/team/Player.h"
#include "framework/FlintExtensions.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiLabel.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Data {

using platform::GameObject;

namespace {

// Turns battle messages into short-lived HUD objects. SubscribeFeedback ties the broker's messages
// to the Show methods; damage, healing and gold end in ShowNumber, which puts a popup over a
// fighter, or in PlayHitEffect, which projects a world point onto the HUD's plane. Both draw on
// pools that Cache finds on demand, and both do nothing while a pool or panel is absent. Popups go
// back to their pool through a callback, effects through a timed coroutine. Pools, panels and head
// bars are remembered in HudMenuState and tested before use, so a destroyed pool or panel is
// looked up again.
constexpr float kHitEffectSeconds = 1;
constexpr float kLevelUpSeconds = 2;

// A null owner gives null, so callers can pass an object they have not tested.
platform::Transform* ChildAt(const GameObject* owner, const char* path) {
    return owner != nullptr ? owner->GetTransform()->Find(path) : nullptr;
}

// "#" in the number format: rounded to a whole number, no separators, nothing for 0.
std::string WholeNumber(float value) {
    // std::round takes halves away from zero: 12.5 gives "13", while 0.4 and -0.4 both give an
    // empty text.
    const double rounded = std::round(static_cast<double>(value));
    if (rounded == 0)
        return {};
    return std::to_string(static_cast<long long>(rounded));
}

// The parameters are taken by value because the coroutine frame must own them across the wait;
// references would dangle once the caller returns. Both are weak, as the pool or the instance may
// be destroyed before the time is up, and then nothing is returned.
platform::Routine ReturnAfter(platform::WeakRef<Flint::LocalPrefabCache> cache,
                              platform::WeakRef<GameObject> go, float seconds) {
    co_await platform::WaitForSeconds{seconds};
    if (cache && go)
        cache->Unload(go.Get(), cache->GetGameObject()->GetTransform());
}

platform::Routine HideAfterSeconds(platform::WeakRef<GameObject> go, float seconds) {
    co_await platform::WaitForSeconds{seconds};
    if (go)
        go->SetActive(false);
}

}  // namespace

// Made on first use, from const getters too, so they can remember what they looked up. The
// reference stays valid as long as _menuState holds this object.
HudMenuState& BattleMenuLogic::MenuState() const {
    if (!_menuState)
        _menuState = std::make_shared<HudMenuState>();
    return *_menuState;
}

Flint::LocalPrefabCache* BattleMenuLogic::Cache(const char* name) const {
    auto& pools = MenuState().pools;
    // An entry whose pool has been destroyed fails the second test and falls through to a fresh
    // lookup. A pool found earlier is returned even while the HUD is hidden; only the first lookup
    // needs it active.
    if (const auto found = pools.find(name); found != pools.end() && found->second)
        return found->second.Get();
    // A pool takes its instances in when it first starts, which a hidden HUD never does: none
    // is made before the HUD shows.
    if (GetGameObject() == nullptr || !GetGameObject()->ActiveInHierarchy())
        return nullptr;
    const std::string path = std::string("Caches/") + name;
    Flint::LocalPrefabCache* pool = HudLook::PoolAt(GetGameObject(), path.c_str());
    if (pool != nullptr) {
        // The cap follows from the name alone: "DamageEffectPlayer" and "GlodGetEffectCache"
        // contain "Effect" and get EffectPoolSize, "DamageNormalCache" gets NumberPoolSize. A new
        // pool's name therefore decides its size. It is set just once, when the pool is first
        // found.
        pool->MaxSpawnNum = std::string_view(name).find("Effect") != std::string_view::npos
                                ? EffectPoolSize
                                : NumberPoolSize;
        pools[pool->GetGameObject()->Name()] = pool;
    }
    return pool;
}

// The broker is shared and can still deliver after this HUD is gone, so the handlers hold a weak
// self and test it before calling in. The subscriptions live in _battleSub; calling this again
// without clearing that would handle one message twice, showing double numbers.
void BattleMenuLogic::SubscribeFeedback() {
    auto& broker = platform::rx::MessageBroker::Default();
    platform::WeakRef<BattleMenuLogic> self = this;
    _battleSub.Add(broker.Receive<PersonAttackArgs>().Subscribe([self](const PersonAttackArgs& e) {
        if (self)
            self->ShowDamage(e);
    }));
    _battleSub.Add(
        broker.Receive<MessageParamAddHp>().Subscribe([self](const MessageParamAddHp& e) {
            if (self)
                self->ShowAddHp(e);
        }));
    _battleSub.Add(broker.Receive<MessageParamFloatingInfo>().Subscribe(
        [self](const MessageParamFloatingInfo& e) {
            if (self)
                self->ShowFloatingInfo(e);
        }));
    _battleSub.Add(broker.Receive<MessageParamShowPersonHpUpHead>().Subscribe(
        [self](const MessageParamShowPersonHpUpHead& e) {
            if (self)
                self->ShowPersonHp(e);
        }));
    _battleSub.Add(broker.Receive<MessageParamShowSkillCast>().Subscribe(
        [self](const MessageParamShowSkillCast& e) {
            if (self)
                self->ShowSkillCast(e);
        }));
    _battleSub.Add(broker.Receive<MessageParamOnPlayerLevelUp>().Subscribe(
        [self](const MessageParamOnPlayerLevelUp& e) {
            if (self)
                self->ShowLevelUpEffect(e);
        }));
    _battleSub.Add(broker.Receive<MessageParamGlodFlyFinish>().Subscribe(
        [self](const MessageParamGlodFlyFinish& e) {
            if (self)
                self->ShowGoldGetEffect(e);
        }));
}

// Numbers and the gold effect only while the HUD is the battle side's current menu and the bag-full
// question is not up.
bool BattleMenuLogic::ShowsHits() const {
    const GameObject* go = GetGameObject();
    if (go == nullptr || !go->ActiveInHierarchy())
        return false;
    // Without a group manager this test is passed over, and the HUD's own active state decides
    // alone.
    if (auto* group = UI::BattleMenuUIGroupManager::Instance();
        group != nullptr && group->CurrentMenu() != this)
        return false;
    HudMenuState& state = MenuState();
    // The hint object is looked up until it is found, then kept. A HUD without one counts as
    // having no question open, so hits still show.
    if (!state.equipHint)
        if (const platform::Transform* hint = ChildAt(FullEquipHintGo(), "Hint"))
            state.equipHint = hint->GetGameObject();
    return !state.equipHint || !state.equipHint->ActiveSelf();
}

platform::Transform* BattleMenuLogic::UpHeadContentPanel() const {
    HudMenuState& state = MenuState();
    if (!state.upHeadContent)
        state.upHeadContent = ChildAt(GetGameObject(), "UpHeadContent");
    return state.upHeadContent.Get();
}

platform::Transform* BattleMenuLogic::EffectPanel() const {
    HudMenuState& state = MenuState();
    if (!state.effectPanel)
        state.effectPanel = ChildAt(GetGameObject(), "EffectPanel");
    return state.effectPanel.Get();
}

platform::GameObject* BattleMenuLogic::LevelUpEffect() const {
    const platform::Transform* at = ChildAt(GetGameObject(), "LevelUpEffect");
    return at != nullptr ? at->GetGameObject() : nullptr;
}

UISkillCasting* BattleMenuLogic::SkillCastingBar() const {
    const platform::Transform* at = ChildAt(GetGameObject(), "SkillCasting");
    return at != nullptr ? at->GetGameObject()->GetComponent<UISkillCasting>() : nullptr;
}

// Null means either that no bar was shown for this fighter or that its bar object has since been
// destroyed.
platform::GameObject* BattleMenuLogic::HeadBarOf(const Person* target) {
    auto& bars = MenuState().usedFriendHp;
    const auto found = bars.find(target);
    return found != bars.end() ? found->second.Get() : nullptr;
}

// The common path of damage and heal numbers: load an instance, put it under the head panel, start
// it with a callback that returns it. With plain set, the Show overload without a damage type is
// used and the type argument is ignored.
void BattleMenuLogic::ShowNumber(const char* cacheName, Person* target, const std::string& text,
                                 DamageType type, bool bySupporter, float ratio, bool plain) {
    Flint::LocalPrefabCache* cache = Cache(cacheName);
    platform::Transform* panel = UpHeadContentPanel();
    if (cache == nullptr || panel == nullptr)
        return;
    GameObject* go = cache->Load();
    auto* popup = go != nullptr ? go->GetComponent<UIShowPopUpContent>() : nullptr;
    if (popup == nullptr)
        return;
    // False keeps the local transform instead of the world one, and the scale is then set to one,
    // so a reused instance does not carry over a scale from its last showing.
    go->GetTransform()->SetParent(panel, false);
    go->GetTransform()->SetLocalScale(platform::Vector3::One());
    platform::WeakRef<Flint::LocalPrefabCache> pool = cache;
    // Captures the pool weakly because the popup may finish after the pool has been destroyed. The
    // instance is parented back under the pool's own object, undoing the move to the head panel.
    auto back = [pool](UIShowPopUpContent* shown) {
        if (pool && shown != nullptr)
            pool->Unload(shown->GetGameObject(), pool->GetGameObject()->GetTransform());
    };
    if (plain)
        popup->Show(target, text, bySupporter, ratio, back);
    else
        popup->Show(target, text, type, bySupporter, ratio, back);
}

// Chooses a number pool and an effect pool from who was struck and how; null for either means that
// part is left out. For example, a Critical hit on a monster gives "DamageCritCache" with
// "DamageEffectCritical", while the same hit on the hero gives "DamagePlayerCache" with
// "DamageEffectPlayer".
void BattleMenuLogic::ShowDamage(const PersonAttackArgs& args) {
    Person* target = args.target();
    if (target == nullptr || !ShowsHits())
        return;
    const char* numbers = nullptr;
    const char* effect = nullptr;
    bool racial = true;
    Player* hero = GetPlayer();
    if (hero != nullptr && hero->person() == target) {
        // Hits on the hero go straight to PlayHitEffect, so neither the attacker test nor the
        // racial swap applies to them.
        racial = false;
        if (args.Type() == DamageType::KeepOff) {
            numbers = "DamageKeepOff";
        } else {
            numbers = "DamagePlayerCache";
            effect = "DamageEffectPlayer";
        }
    } else {
        switch (args.Type()) {
            case DamageType::Normal:
                numbers = "DamageNormalCache";
                effect = "DamageEffect";
                break;
            case DamageType::Skill:
                numbers = "DamageSkillCache";
                effect = "DamageSkillEffect";
                break;
            case DamageType::SkillCritical:
                numbers = "DamageCritCache";
                effect = "DamageSkillEffect";
                break;
            case DamageType::Sputtering:
                numbers = "DamageNormalCache";
                break;
            case DamageType::Critical:
                numbers = "DamageCritCache";
                effect = "DamageEffectCritical";
                break;
            case DamageType::RealHurt:
                numbers = "DamageRealHurtCache";
                break;
            case DamageType::KeepOff:
                numbers = "DamageKeepOff";
                break;
            case DamageType::HitlessPyhsical:
            case DamageType::HitlessMagic:
                numbers = "EnemyImmunityCache";
                break;
            // Types not listed leave both names null and show nothing.
            default:
                break;
        }
    }
    if (effect != nullptr) {
        if (racial)
            PlayHitEffectWithRacail(args.owner(), target, effect);
        else
            PlayHitEffect(target, Cache(effect));
    }
    // The text is empty when the damage rounds to 0, yet the popup is still shown: its type and
    // pool alone can carry the message, as for a hit that was kept off.
    if (numbers != nullptr)
        ShowNumber(numbers, target, WholeNumber(args.Damage()), args.Type(),
                   args.isAttackBySupport(), args.ElementRatio(), false);
}

// Filters and may replace the effect for targets other than the hero. A monster shows effects just
// for the hero's own hits, so supporters' blows give numbers without effects; a target that is not
// a monster shows them whoever struck.
void BattleMenuLogic::PlayHitEffectWithRacail(Person* owner, Person* target, const char* cache) {
    Player* hero = GetPlayer();
    const bool byHero = hero != nullptr && owner != nullptr && hero->person() == owner;
    if (target->IsMonster && !byHero)
        return;
    // None is ruled out first, since otherwise an attacker and a target that both have no race
    // would count as a match. A match overrides whatever effect the damage type had chosen.
    if (owner != nullptr && target->Racial != MonsterRacial::None &&
        target->Racial == owner->AttackRacial)
        cache = "SpecailDamageEffect";
    PlayHitEffect(target, Cache(cache));
}

// Heals do not ask ShowsHits, so an open bag-full question does not hold them back. The damage
// type passed on is a filler, because the last argument selects the plain overload.
void BattleMenuLogic::ShowAddHp(const MessageParamAddHp& e) {
    if (e.owner == nullptr || GetGameObject() == nullptr)
        return;
    ShowNumber("PlayerHpAddCache", e.owner, "+" + WholeNumber(e.addValue), DamageType::Normal,
               false, 0, true);
}

void BattleMenuLogic::ShowFloatingInfo(const MessageParamFloatingInfo& args) {
    if (args.owner == nullptr || GetGameObject() == nullptr)
        return;
    Flint::LocalPrefabCache* cache = Cache("FloatingInfoCache");
    if (cache == nullptr)
        return;
    // Unlike ShowNumber, the popup is not moved to the head panel, so the callback returns it
    // without naming a parent.
    auto* popup = cache->Load<UIShowPopUpContent>();
    if (popup == nullptr)
        return;
    platform::WeakRef<Flint::LocalPrefabCache> pool = cache;
    popup->Show(args.owner, args, [pool](UIShowPopUpContent* shown) {
        if (pool && shown != nullptr)
            pool->Unload(shown->GetGameObject());
    });
}

// Two schemes share this message. The Monster type switches one fixed bar on and off; the other
// types get a clone of a template bar per fighter, kept in usedFriendHp under the fighter's
// pointer until a hide message arrives.
void BattleMenuLogic::ShowPersonHp(const MessageParamShowPersonHpUpHead& e) {
    using HpType = MessageParamShowPersonHpUpHead::HpType;
    if (e.hpType == HpType::Monster) {
        UIShowHp* bar = MonsterHp();
        if (bar == nullptr)
            return;
        bar->GetGameObject()->SetActive(e.isShow);
        // The pointer leads into the message itself, which is borrowed for this call, and is null
        // when the message carries no info.
        if (e.isShow)
            bar->ShowHP(e.target, e.info ? &*e.info : nullptr);
        return;
    }
    UIShowHp* templ = nullptr;
    switch (e.hpType) {
        case HpType::Friend:
            templ = HudLook::At<UIShowHp>(GetGameObject(), "HpPanel/HPFriend");
            break;
        case HpType::Elite:
            templ = HudLook::At<UIShowHp>(GetGameObject(), "HpPanel/HPMonsterElite");
            break;
        case HpType::PlayerSupport:
            // The support types clone the player's and the monster's main bars as templates; the
            // originals are left as they are.
            templ = PlayerHp();
            break;
        case HpType::VsPlayerSupport:
            templ = MonsterHp();
            break;
        default:
            return;
    }
    if (e.target == nullptr)
        return;
    auto& bars = MenuState().usedFriendHp;
    const auto found = bars.find(e.target);
    // Hiding comes before the template check, so a bar can be removed even when its template
    // cannot be found. The entry is erased even if its object is already gone, and hiding a
    // fighter without a bar does nothing.
    if (!e.isShow) {
        if (found != bars.end()) {
            if (found->second)
                GameObject::Destroy(found->second.Get());
            bars.erase(found);
        }
        return;
    }
    // A second show for a fighter that has its bar refreshes that bar.
    if (found != bars.end() && found->second) {
        GameObject* clone = found->second.Get();
        clone->SetActive(true);
        clone->GetComponent<UIShowHp>()->ShowHP(e.target, e.info ? &*e.info : nullptr);
        return;
    }
    platform::Transform* panel = ChildAt(GetGameObject(), "HpPanel");
    if (templ == nullptr || panel == nullptr)
        return;
    GameObject* clone = GameObject::Instantiate(templ->GetGameObject(), panel->GetGameObject());
    clone->GetTransform()->SetLocalScale(platform::Vector3::One());
    clone->SetActive(true);
    auto* bar = clone->GetComponent<UIShowHp>();
    bar->ShowHP(e.target, e.info ? &*e.info : nullptr);
    // Also overwrites an entry whose clone was destroyed elsewhere, which the refresh test above
    // let through.
    bars[e.target] = clone;
}

void BattleMenuLogic::ShowSkillCast(const MessageParamShowSkillCast& msg) {
    UISkillCasting* bar = SkillCastingBar();
    if (bar == nullptr)
        return;
    bar->GetGameObject()->SetActive(msg.IsShow);
    if (msg.IsShow)
        bar->ShowSkillCasting(msg.target, msg.activeSkill, msg.SkillName, msg.CanBreak);
}

void BattleMenuLogic::ShowLevelUpEffect(const MessageParamOnPlayerLevelUp& e) {
    if (Instance() == nullptr)
        return;
    // On the base manager: the banner outlives a HUD hidden meanwhile.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(LevelUpBanner(this, e.newLevel));
}

// Runs on a manager other than this HUD, so self is weak and tested before use. The hiding is
// handed to a second coroutine on the battle group manager, which holds the banner weakly for the
// same reason.
platform::Routine BattleMenuLogic::LevelUpBanner(platform::WeakRef<BattleMenuLogic> self,
                                                 std::uint32_t level) {
    if (!self)
        co_return;
    GameObject* banner = self->LevelUpEffect();
    if (banner == nullptr)
        co_return;
    banner->SetActive(true);
    if (const platform::Transform* label = banner->GetTransform()->Find("txtlv"))
        if (auto* text = label->GetGameObject()->GetComponent<platform::ui::UiLabel>())
            text->SetText(std::to_string(level));
    if (auto* group = UI::BattleMenuUIGroupManager::Instance())
        group->StartCoroutine(HideAfterSeconds(banner, kLevelUpSeconds));
    co_await platform::WaitForSeconds{0};
}

void BattleMenuLogic::ShowGoldGetEffect(const MessageParamGlodFlyFinish& e) {
    if (!ShowsHits())
        return;
    Flint::LocalPrefabCache* cache = Cache("GlodGetEffectCache");
    HudMenuState& state = MenuState();
    // Keeps one gold effect on screen: when coins land faster than the effect lasts, the running
    // one goes back to the pool before the next is loaded. An inactive one is passed over, since
    // it is no longer showing.
    if (cache != nullptr && state.goldEffect && state.goldEffect->ActiveSelf())
        cache->Unload(state.goldEffect.Get(), cache->GetGameObject()->GetTransform());
    // A null result clears the remembered effect.
    state.goldEffect = PlayHitEffect(e.Target, cache);
}

void BattleMenuLogic::PlaySkill6690HitEffect(Person* target) {
    PlayHitEffect(target, Cache("Skill6690HitEffectCache"));
}

// Places a pooled effect over the target's middle and schedules its return. Null means that
// nothing was loaded; otherwise the instance belongs to the pool and the caller may only borrow it
// until the timer ends.
GameObject* BattleMenuLogic::PlayHitEffect(Person* target, Flint::LocalPrefabCache* cache) {
    HudMenuState& state = MenuState();
    if (!state.mainCamera)
        state.mainCamera = HudLook::WorldCamera();
    platform::Camera* camera = state.mainCamera.Get();
    platform::Transform* panel = EffectPanel();
    if (target == nullptr || camera == nullptr || cache == nullptr || panel == nullptr)
        return nullptr;
    // Half the height puts the effect at mid-body: a fighter with PhysicsHeight 2 gets it 1 unit
    // above its position.
    const platform::Vector3 world = target->GetTransform()->Position() +
                                    platform::Vector3::Up() * (target->PhysicsHeight * 0.5f);
    const platform::Vector3 screen = camera->WorldToScreenPoint(world);
    const platform::Vector3 hud = GetGameObject()->GetTransform()->Position();
    platform::Vector3 at{screen.x, screen.y, hud.z};
    if (const platform::ui::UiCamera* ui = platform::ui::UiCamera::Main()) {
        // Where the line from the UI camera through the point meets the HUD's plane.
        const platform::Vector3 p = ui->ScreenToWorldPoint(platform::Vector2{screen.x, screen.y});
        const platform::Vector3 d = ui->GetTransform()->Position() - p;
        // Solves p.z + d.z * t = hud.z. With the camera at x 0, z -20, the point at x 1, z -10 and
        // the HUD at z 0, d is (-1, -10) in x and z, t is -1 and x becomes 2. A d.z of 0 would
        // divide by zero, so the point's own x and y are used then.
        const float t = d.z != 0 ? (hud.z - p.z) / d.z : 0;
        at = {p.x + d.x * t, p.y + d.y * t, hud.z};
    }
    GameObject* go = cache->Load();
    if (go == nullptr)
        return nullptr;
    go->GetTransform()->SetPosition(at);
    // True keeps the world position just set; false would read it as an offset within the panel
    // and move the effect.
    go->GetTransform()->SetParent(panel, true);
    // Started on the group manager rather than on this HUD, so the return does not hang on this
    // object's own coroutines.
    if (auto* group = UI::BattleMenuUIGroupManager::Instance())
        group->StartCoroutine(ReturnAfter(cache, go, kHitEffectSeconds));
    return go;
}

}  // namespace Orvex::Data
