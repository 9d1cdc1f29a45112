/*
 * Builds the boss menu from scene parts found by path, fills it from the current guild record and
 * its raid record, and turns button clicks into page switches, a reset or a battle. Control runs
 * through OnAwake (parts), then Init (raid fetch, subscriptions, first ranking). From there a new
 * boss id redraws the boss block, and a new guild or raid record redraws the ranking. Routines and
 * callbacks that can outlive the menu hold a WeakRef and test it before they touch a member again.
 * Overlapping ranking draws are told apart by _rankRun, and _lifetime holds the subscriptions
 * until OnDestroy.
 */
#include "features/social/guild/boss/GuildBossMenuLogic.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "Configs/Item.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/social/GuildBossTable.h"
#include "features/social/guild/boss/GuildBossRequests.h"
#include "features/social/guild/boss/GuildBossRules.h"
#include "features/social/guild/boss/GuildBossWidgets.h"
#include "features/social/guild/menu/GuildMenuLayer.h"
#include "features/social/guild/menu/GuildMenuLogic.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "features/hero/ChooseLoadout.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildInfo.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MeshWidget.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UIComponentExtensions.h"

namespace Orvex::Guild {
namespace {

using BossWidgets::SetSprite;
using platform::GameObject;
using UI::SetText;
using UI::Show;

// Resource folder prefix; ShowBossBody appends the monster's animation field, so that field also
// names the model prefab.
constexpr const char* kBossModels = "Client/Monsters/";

std::string BossMenuText(std::int32_t id, const char* builtIn) {
    return Flint::FlintExtensions::TextById(id, builtIn);
}

// Grids are looked up by path and can be null, so the test sits here and callers can lay out
// without one.
void Reposition(platform::ui::UiGrid* grid) {
    if (grid != nullptr)
        grid->Reposition();
}

// Compares ids when called and keeps nothing, so a change of owner shows at the next draw that
// asks.
bool IsOwnerOf(const Data::GuildInfo& guild) {
    return guild.Owner()->Value() == Data::UserData::Instance().ID()->Value();
}

// Accepts a null parent, which InitBossInfo passes when the reward grid was not found.
void DestroyChildrenLastFirst(GameObject* parent) {
    if (parent != nullptr)
        Flint::FlintExtensions::DestroyAllChildrenImmediate(parent->GetTransform());
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------------

void GuildBossMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    GameObject* main = root->Find("Layers/Main");
    // Emptied first, because LayerObject returns the first match and an old entry would win over a
    // new one.
    _layers.clear();
    const std::pair<Layer, const char*> pages[] = {{Layer::Main, "Main"},
                                                   {Layer::Help, "Help"},
                                                   {Layer::Trophy, "Trophy"},
                                                   {Layer::Apply, "Apply"},
                                                   {Layer::Record, "Record"}};
    // A page the prefab lacks gets no entry, so LayerObject answers null for it.
    for (const auto& [layer, name] : pages) {
        if (GameObject* page = root->Find(std::string("Layers/") + name))
            _layers.push_back({layer, page});
    }
    _bossName = UI::PartAt<platform::ui::UiLabel>(main, "Boss/Name");
    _bossDesc = UI::PartAt<platform::ui::UiLabel>(main, "Boss/Desc");
    _property = UI::PartAt<platform::ui::UiLabel>(main, "Boss/Property");
    _propertysp = UI::PartAt<platform::ui::UiSprite>(main, "Boss/PropertySp");
    _race = UI::PartAt<platform::ui::UiLabel>(main, "Boss/Race");
    _racesp = UI::PartAt<platform::ui::UiSprite>(main, "Boss/RaceSp");
    // Direct Find calls need a living parent, so each tests main (or the part found before it)
    // first.
    _affixobject = main != nullptr ? main->Find("Boss/Affix") : nullptr;
    _affix = UI::PartAt<platform::ui::UiLabel>(_affixobject, "Name");
    _affixsp = UI::PartAt<platform::ui::UiSprite>(_affixobject, "Icon");
    _progress = UI::PartAt<platform::ui::UiProgressBar>(main, "Boss/Progress");
    _victory = main != nullptr ? main->Find("Boss/Victory") : nullptr;
    _viewHolder = main != nullptr ? main->Find("Boss/Holder") : nullptr;
    _iconPref = main != nullptr ? main->Find("Boss/IconPref") : nullptr;
    _rewardGrid = UI::PartAt<platform::ui::UiGrid>(main, "Boss/Rewards");
    _rankLayer = main != nullptr ? main->Find("Rank") : nullptr;
    _rankGrid = UI::PartAt<platform::ui::UiGrid>(_rankLayer, "Grid");
    _rankItem = _rankLayer != nullptr ? _rankLayer->Find("ItemPref") : nullptr;
    _rankTip = _rankLayer != nullptr ? _rankLayer->Find("Tip") : nullptr;
    _unlockLayer = main != nullptr ? main->Find("Unlock") : nullptr;
    _remainning = UI::PartAt<platform::ui::UiLabel>(main, "Remaining");
    _active = UI::PartAt<platform::ui::UiLabel>(main, "Active");
    _btnReturn = main != nullptr ? main->Find("btnReturn") : nullptr;
    _bottomGrid = UI::PartAt<platform::ui::UiGrid>(main, "Bottom");
    GameObject* bottom = main != nullptr ? main->Find("Bottom") : nullptr;
    if (bottom != nullptr) {
        _btnReset = bottom->Find("btnReset");
        _btnChallenge = bottom->Find("btnChallenge");
        _btnRank = bottom->Find("btnRank");
        _btnHelp = bottom->Find("btnHelp");
        _btnTrophy = bottom->Find("btnTrophy");
    }
    // ChangeToLayer only shows, so whatever the prefab had active is hidden first; otherwise a
    // second page could lie over Main.
    for (const LayerObj& page : _layers)
        Show(page.Obj, false);
    ChangeToLayer(Layer::Main);
}

void GuildBossMenuLogic::onStart() {
    UI::MenuBase::onStart();
    // Both objects are templates: ShowBossBody copies the icon and InitRank the row, and each copy
    // is switched on with SetActive(true).
    Show(_iconPref, false);
    Show(_rankItem, false);
}

void GuildBossMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    // Needed before the comparisons: a button that was not found is a null pointer too, so a null
    // btn would match it and, for example, close the menu.
    if (btn == nullptr)
        return;
    if (btn == _btnReturn) {
        unpopMe();
    } else if (btn == _btnReset) {
        ResetBattle();
    } else if (btn == _btnChallenge) {
        EnterBattle();
    } else if (btn == _btnRank) {
        // The ranking menu is opened by a routine on the UI manager's base instance, since this
        // menu closes itself in the next step and should not host it.
        if (UI::UIManager* base = UI::UIManager::BaseInstance())
            base->StartCoroutine(base->popMenuAsync<UI::MenuBase>("GuildBossRankMenu", {}, true));
        unpopMe();
    } else if (btn == _btnHelp) {
        LeaveMain(Layer::Help);
    } else if (btn == _btnTrophy) {
        LeaveMain(Layer::Trophy);
    }
}

void GuildBossMenuLogic::OnDestroy() {
    // Ends the subscriptions made in Init, so later changes of the records no longer reach this
    // menu.
    _lifetime.Dispose();
}

void GuildBossMenuLogic::LeaveMain(Layer to) {
    Show(LayerObject(Layer::Main), false);
    ChangeToLayer(to);
}

void GuildBossMenuLogic::ChangeToLayer(Layer layer) {
    Show(LayerObject(layer), true);
}

GameObject* GuildBossMenuLogic::LayerObject(Layer layer) const {
    for (const LayerObj& page : _layers) {
        if (page.layer == layer)
            return page.Obj;
    }
    return nullptr;
}

// A routine passed here can go on after the menu is destroyed, so it must hold a WeakRef and test
// it after each wait, as InitRank does.
void GuildBossMenuLogic::RunOnBase(platform::Routine routine) {
    BossWidgets::RunOnBase(std::move(routine), this);
}

// ---- opening --------------------------------------------------------------------------------------

platform::Routine GuildBossMenuLogic::GetGuildRaid() {
    // The guild record is fetched only when there is none or its id is 0, which counts as having
    // no guild.
    const auto current = GuildReplies::Current();
    if (!current || current->ID()->Value() == 0)
        co_await GuildMenuLogic::GetGuildInfo({});
    // Read again instead of reusing current, which was taken before the fetch and may be null or
    // out of date.
    const auto guild = GuildReplies::Current();
    // Ends without a message; Init makes the same test afterwards, shows the text and closes the
    // menu.
    if (!guild || guild->ID()->Value() == 0)
        co_return;
    // The flag lives on the heap and is shared by the callback and this routine, so a reply that
    // comes after the routine has ended still writes to valid memory.
    auto arrived = std::make_shared<bool>(false);
    Guild::FetchGuildRaid(guild->ID()->Value(), [arrived] { *arrived = true; });
    auto replied = [arrived] { return *arrived; };
    co_await platform::WaitUntil(replied);
}

platform::Routine GuildBossMenuLogic::Init() {
    platform::WeakRef<GuildBossMenuLogic> self = this;
    co_await GetGuildRaid();
    // The menu can be destroyed during the fetch; no member may be touched before this test.
    if (!self)
        co_return;
    const auto guild = GuildReplies::Current();
    if (!guild || guild->ID()->Value() == 0) {
        // Nothing to show without a guild: the fetch's text, and the menu goes.
        GuildReplies::ShowText(kNoGuildText, "获取公会信息失败");
        unpopMe();
        co_return;
    }
    _lifetime.Add(UI::UIComponentExtensions::SubscribeToText<std::int32_t>(
        *Data::UserData::Instance().GuildBossFightChance(), _remainning));
    _lifetime.Add(
        UI::UIComponentExtensions::SubscribeToText<std::uint32_t>(*guild->LeftActive(), _active));
    // The current value is not skipped here, unlike in the two subscriptions below: its delivery
    // draws the boss block for the first time, and Init makes no call to InitBossInfo of its own.
    _lifetime.Add(guild->CurrentBossID()->Subscribe([self](std::uint32_t bossId) {
        if (self)
            self->InitBossInfo(bossId);
    }));
    // The reset's reply and the fight record it empties come on two channels: whichever is
    // later, the ranking is drawn from the record the client holds then, whether the guild record
    // is replaced or only its fight record.
    _lifetime.Add(Data::GameManager::CurrentGuildInfo().SkipLatestValueOnSubscribe().Subscribe(
        [self](const std::shared_ptr<Data::GuildInfo>&) {
            // Until the menu is initialized a change starts no draw here; the first ranking is the
            // one Init starts itself further down.
            if (self && self->Initialized)
                self->RunOnBase(self->InitRank());
        }));
    _lifetime.Add(
        guild->Raid()->SkipLatestValueOnSubscribe().Subscribe([self](const Data::GuildRaidRecord&) {
            if (self && self->Initialized)
                self->RunOnBase(self->InitRank());
        }));
    auto ranked = std::make_shared<bool>(false);
    // The ranking runs on the base group, so Init cannot await it directly; this wrapper awaits it
    // and raises the flag. Routine and flag are parameters, not captures: parameters are kept in
    // the coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement.
    RunOnBase([](platform::Routine rank, std::shared_ptr<bool> done) -> platform::Routine {
        co_await std::move(rank);
        *done = true;
    }(InitRank(), ranked));
    // The flag is also raised when InitRank returns early, be it for an empty ranking or because a
    // newer draw took over, so those cases do not hold up the opening.
    auto rankDrawn = [ranked] { return *ranked; };
    co_await platform::WaitUntil(rankDrawn);
    if (!self)
        co_return;
    // The base initialization comes last, after the first ranking draw has ended.
    co_await UI::MenuBase::Init();
}

// ---- boss display ---------------------------------------------------------------------------------

void GuildBossMenuLogic::InitBossInfo(std::uint32_t bossId) {
    // The old model and rewards go before any table is read, so a lookup that throws leaves empty
    // places and not the previous boss's parts.
    DestroyChildrenLastFirst(_viewHolder);
    DestroyChildrenLastFirst(_rewardGrid != nullptr ? _rewardGrid->GetGameObject() : nullptr);
    _bossId = bossId;
    // This runs inside the boss id subscription; an exception let out here would pass into the
    // code that published the id.
    try {
        ShowBossBody(bossId);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GuildBossMenu: ") + e.what());
    }
}

// Works from top to bottom: names, element and race, then affix, hit points, rewards and model. A
// lookup that throws outside the two inner try blocks ends the draw there, and what was already
// set stays on screen.
void GuildBossMenuLogic::ShowBossBody(std::uint32_t bossId) {
    const auto bosses = Config::GuildBossTable::Instance();
    const auto monsters = Config::MonsterPropertyTable::Instance();
    if (!bosses || !monsters) {
        Flint::FlintLog::LogError("GuildBossMenu: the guild boss tables are not loaded");
        return;
    }
    const auto& row = bosses->GetBossConfigByID(bossId);
    // Element and race come from the monster of difficulty 0, whatever difficulty is being fought;
    // affix, rewards and model use the current one.
    const auto& first = Config::GuildBossTable::GetBossDifficultyConfig(row, 0);
    const auto& monster = monsters->GetMonsterPropertyById(first.bossid());
    std::string title;
    // Reading entry 0 of an empty repeated field is out of range, so the title stays empty when
    // the boss has no stage levels.
    if (row.stagelevel_size() > 0)
        title = Flint::FlintExtensions::ToLocalization(row.stagelevel(0).title());
    // Stage name "A" with title "B" is shown as "A·B".
    SetText(_bossName, Flint::FlintExtensions::ToLocalization(row.stagename()) + "·" + title);
    SetText(_bossDesc, row.description());
    const auto element = Config::MonsterPropertyTable::GetElementType(monster);
    SetText(_property, Config::ConfigsExtensions::GetChNameByElementType(element));
    SetSprite(_propertysp, Config::ConfigsExtensions::GetNameByElementType(element));
    const auto racial = Config::MonsterPropertyTable::GetRacial(monster);
    SetText(_race, Config::ConfigsExtensions::ToSpecialString(racial));
    SetSprite(_racesp, Config::ConfigsExtensions::GetSpriteNameByRacialType(racial));

    const auto guild = GuildReplies::Current();
    // Null without a guild or without a fight; _bossDifficulty then keeps its last value, which is
    // 0 in a fresh menu.
    const Data::GuildRaidRecord raid = guild ? guild->Raid()->Value() : nullptr;
    if (raid)
        _bossDifficulty = raid->bossdifficulty();

    // The affix: the first extra skill of the shown difficulty.
    const auto& setup = Config::GuildBossTable::GetBossDifficultyConfig(row, _bossDifficulty);
    const auto extra = Config::BossFightConfigTable::GetBossExtraSkill(setup);
    // An empty list and a first id of 0 both mean that there is no affix.
    if (!extra.empty() && extra.front() != 0) {
        // Has its own try so that a bad skill costs only the affix; hit points, rewards and model
        // are still drawn. The catch hides the affix again because the failure can come after it
        // was shown.
        try {
            const auto skills = Config::SkillTable::Instance();
            if (!skills)
                throw std::runtime_error("the skill table is not loaded");
            const auto& skill = skills->GetSkillInfoById(extra.front());
            Show(_affixobject, true);
            SetText(_affix, skills->GetName(skill));
            if (auto* atlases = Flint::AtlasManager::Instance(); atlases && _affixsp)
                atlases->SetSpriteBySkillSpriteName(Config::SkillTable::GetIconName(skill),
                                                    _affixsp);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
            Show(_affixobject, false);
        }
    } else {
        Show(_affixobject, false);
    }

    if (raid) {
        // At 0 hit points alive is false: the victory mark shows, while the bar and the Challenge
        // button are hidden.
        const bool alive = raid->bosshp() > 0.0f;
        Show(_victory, !alive);
        if (_progress != nullptr) {
            _progress->SetValue(GuildBossRules::HpRatio(raid->bosshp(), raid->bossinithp()));
            Show(_progress->GetGameObject(), alive);
        }
        Show(_btnChallenge, alive);
        Show(_btnReset, alive && guild && IsOwnerOf(*guild));
        Reposition(_bottomGrid);
    } else if (_progress != nullptr) {
        Show(_progress->GetGameObject(), false);
        Show(_btnChallenge, false);
        Reposition(_bottomGrid);
    }
    // The text is made from the bar's own value, so number and bar agree.
    if (_progress != nullptr)
        UI::SetTextAt(_progress->GetGameObject(), "txt",
                      GuildBossRules::PercentText(_progress->Value()));

    // Rewards of the shown difficulty.
    const auto items = Config::ItemTable::Instance();
    for (const auto& reward : setup.reward()) {
        GameObject* icon = GameObject::Instantiate(_iconPref, _rewardGrid->GetGameObject());
        icon->SetName(std::to_string(reward.itemid()));
        icon->SetActive(true);
        icon->GetTransform()->SetLocalScale({1, 1, 1});
        // Copied out because the press handler below captures it and is called long after this
        // loop step has ended.
        const std::uint32_t itemId = reward.itemid();
        // An item missing from the table leaves its entry without a picture; the remaining rewards
        // are still built.
        try {
            if (items)
                SetSprite(icon, "icon", Config::ItemTable::GetAni(items->GetItemById(itemId)));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("GuildBossMenu: ") + e.what());
        }
        platform::ui::UiEventListener::Get(icon)->onPress.Replace(
            [itemId](GameObject* go, bool) { UI::ItemInfoLogic::ShowItemInfo(go, itemId); });
    }
    Reposition(_rewardGrid);

    // The model of the shown difficulty's monster.
    const auto& shown = monsters->GetMonsterPropertyById(setup.bossid());
    const std::string path = kBossModels + shown.animation();
    auto prefab = platform::Resources::Load<platform::Prefab>(path);
    // A missing prefab is only logged: the block stays complete apart from the model.
    if (!prefab) {
        Flint::FlintLog::LogWarning("GuildBossMenu: boss model missing: " + path);
        return;
    }
    GameObject* model = prefab->Instantiate();
    model->SetName("Boss");
    platform::Transform* t = model->GetTransform();
    // With false the model does not keep its world placement; the local position, scale and
    // rotation are then set outright, so the values saved in the prefab's root have no effect.
    t->SetParent(_viewHolder->GetTransform(), false);
    t->SetLocalPosition({});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalEulerAngles({0, 180, 0});
    // Strips the model's root down to its Transform, leaving components on child objects alone.
    // Counting down keeps the indexes still to be visited valid when a component is removed.
    for (int i = model->ComponentCount() - 1; i >= 0; --i) {
        platform::Component* c = model->GetComponentAt(i);
        if (dynamic_cast<platform::Transform*>(c) == nullptr)
            platform::Component::Destroy(c);
    }
    Flint::FlintExtensions::SetAllChildLayer(t, "UI", true);
    // Held weakly because InitBossInfo may already have destroyed this model for the next boss;
    // the handler added here remains and then finds nothing to do.
    platform::WeakRef<GameObject> built = model;
    OnDestroyEvent.Add([built] {
        if (built)
            GameObject::Destroy(built.Get());
    });
    // Comes last, once the model is parented, scaled and on its layer.
    if (auto* mesh = _viewHolder->GetComponent<UI::MeshWidget>())
        mesh->UpdateWidget();
}

// ---- damage ranking -------------------------------------------------------------------------------

platform::Routine GuildBossMenuLogic::InitRank() {
    platform::WeakRef<GuildBossMenuLogic> self = this;
    // Marks this draw. If draw 1 is waiting when a new record starts draw 2, _rankRun becomes 2;
    // draw 1 wakes, finds 2 instead of its own 1 and ends, so the rows are not added twice.
    const std::uint32_t run = ++_rankRun;
    const auto guild = GuildReplies::Current();
    Show(_rankLayer, true);
    Show(_unlockLayer, false);
    Show(_btnReset, guild && IsOwnerOf(*guild));
    const Data::GuildRaidRecord raid = guild ? guild->Raid()->Value() : nullptr;
    // Without a fight there is nothing to challenge.
    Show(_btnChallenge, raid != nullptr);
    Reposition(_bottomGrid);
    // Only a redraw waits a frame between clearing and refilling; with an empty grid the draw goes
    // straight on.
    if (_rankGrid != nullptr && _rankGrid->GetTransform()->ChildCount() > 0) {
        DestroyChildrenLastFirst(_rankGrid->GetGameObject());
        co_await platform::NextFrame{};
        if (!self || self->_rankRun != run)
            co_return;
    }
    Reposition(_rankGrid);
    // No fight and a fight without any damage look the same to the player: the tip instead of
    // rows.
    if (!raid || raid->damage_size() == 0) {
        Show(_rankTip, true);
        co_return;
    }
    Show(_rankTip, false);
    const std::weak_ptr<Data::GuildInfo> held = guild;
    // Looks into the cache when called, not when created, so the same test gives a new answer
    // after the member fetch below.
    auto known = [held](std::uint32_t id) {
        const auto g = held.lock();
        return g && g->LocalMemberMsgCache().count(id) > 0;
    };
    // A single fighter missing from the cache is enough to empty it and fetch the members again;
    // when all are known, no request is made.
    if (!GuildBossRules::UnknownFighters(*raid, known).empty()) {
        guild->LocalMemberMsgCache().clear();
        co_await GuildMenuLayer::GetMembersInfo();
        if (!self || self->_rankRun != run)
            co_return;
    }
    const auto current = held.lock();
    if (!current || _rankGrid == nullptr || _rankItem == nullptr)
        co_return;
    for (const auto& row : GuildBossRules::TopPositions(*raid, known)) {
        // at() throws for an absent id. This relies on TopPositions, which is given known, to
        // return cached ids only, and on there being no wait between that call and this loop.
        const auto& member = current->LocalMemberMsgCache().at(row.Id);
        GameObject* item = GameObject::Instantiate(_rankItem, _rankGrid->GetGameObject());
        item->SetName(std::to_string(row.Id));
        item->SetActive(true);
        item->GetTransform()->SetLocalScale({1, 1, 1});
        UI::SetTextAt(item, "num", std::to_string(row.Number));
        // A cache entry can exist and still hold null, in which case name and avatar are passed on
        // as empty text.
        UI::SetTextAt(item, "Name", BossWidgets::PlayerText(member ? member->name() : ""));
        SetSprite(item, "iconPref/icon", member ? member->avatar() : "");
        UI::SetTextAt(item, "shanghai", UI::MenuBaseExtensions::ToFormattedString(row.Damage));
    }
    Reposition(_rankGrid);
}

// ---- reset and challenge --------------------------------------------------------------------------

void GuildBossMenuLogic::ResetBattle() {
    const auto guild = GuildReplies::Current();
    if (!guild)
        return;
    // The exact cost is enough: with RESETCOST at 16000, 15999 is refused and 16000 goes on to the
    // question.
    if (guild->LeftActive()->Value() < RESETCOST) {
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::Format(
            BossMenuText(10457, "活跃度不足，需花费{0}的活跃度重置副本"), RESETCOST));
        return;
    }
    // Copied now, so the confirmed reset goes to the guild the question was asked for, even if the
    // current record changes while the popup is open.
    const std::uint32_t guildId = guild->ID()->Value();
    platform::WeakRef<GuildBossMenuLogic> self = this;
    UI::KZExtensions::PopCommonMenu(
        UI::TranslationManager::Format(BossMenuText(10458, "确定花费{0}活跃度重置副本?"),
                                       RESETCOST),
        [guildId, self] {
            auto* rest = Net::OXRestClient::Instance();
            if (rest == nullptr)
                return;
            // A successful reply redraws the ranking, and so can the raid subscription in Init
            // when the record changes; if the two overlap, _rankRun lets the later one finish. On
            // a failed reply nothing is redrawn here.
            Guild::ResetRaid(*rest, guildId, [self](bool ok) {
                if (ok && self)
                    self->RunOnBase(self->InitRank());
            });
        });
}

void GuildBossMenuLogic::EnterBattle() {
    auto& user = Data::UserData::Instance();
    const auto guild = GuildReplies::Current();
    const Data::GuildRaidRecord raid = guild ? guild->Raid()->Value() : nullptr;
    // Without a raid record the boss counts as having 0 hit points, the same value as a beaten
    // one.
    const float hp = raid ? raid->bosshp() : 0.0f;
    // Tested at the click as well, because InitRank shows the Challenge button for any raid
    // record, even one whose boss is down.
    switch (GuildBossRules::ChallengeRefusal(user.GuildBossFightChance()->Value(), hp)) {
        case GuildBossRules::Refusal::NoAttempts:
            UI::KZExtensions::PopFloatingBar(BossMenuText(10459, "剩余次数不足，无法挑战"));
            return;
        case GuildBossRules::Refusal::Defeated:
            UI::KZExtensions::PopFloatingBar(BossMenuText(10460, "boss已被击败，无法挑战"));
            return;
        case GuildBossRules::Refusal::None:
            break;
    }
    if (!UI::MenuBaseExtensions::CanEnterPlayMode(
            static_cast<std::int32_t>(Data::GameMode::GuildBoss)))
        return;
    auto* game = Data::GameManager::Instance();
    // A guild boss battle that is already running is resumed. This must come before the loadout
    // choice, which would lead to a new start.
    if (game != nullptr && game->isGameStart() &&
        game->CurrentMode() == Data::GameMode::GuildBoss) {
        game->restoreGame();
        return;
    }
    platform::WeakRef<GuildBossMenuLogic> self = this;
    // The loadout is chosen first and the battle starts from its callback; if the menu is gone by
    // then, nothing starts.
    StartCoroutine(
        Hero::ChooseLoadoutThenStart(user.BattleCfgGuild()->Value(), [self](std::uint32_t id) {
            if (self)
                self->StartGame(id);
        }));
}

// The game starts only in the callback of the enter request. The callback captures just the id and
// looks up the game manager when it runs, so it does not depend on this menu still existing.
void GuildBossMenuLogic::StartGame(std::uint32_t battleCfgId) {
    Guild::EnterGuildBoss([battleCfgId] {
        if (auto* game = Data::GameManager::Instance())
            game->StartGameGuildBoss(battleCfgId);
    });
}

}  // namespace Orvex::Guild
