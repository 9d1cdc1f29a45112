/*
 * Fills the two festival boss pages from a boss config row and runs their challenge buttons. Init
 * looks up the row, binds the button, fills the shared widgets, subscribes to live values and
 * shows the page; Clear ends the subscriptions, hides the page and lets Init run again. Hit points
 * reach the bar by different ways: the world boss page asks the server once and then follows
 * pushes, while the single boss page follows the player's stored record. A challenge first returns
 * to a battle left in the background, else it takes an attempt and a loadout, asks the server to
 * enter, and closes the menu.
 */
#include "features/modes/activityraid/BossRaidPages.h"

#include <cmath>
#include <exception>
#include <optional>
#include <type_traits>
#include <string>
#include <utility>

#include "Configs/WorldBoss.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/modes/activityraid/SingleBossRequests.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/core/ConfigsExtensions.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossRaidReplyRules.h"
#include "data/modes/IRootBuffCfg.h"
#include "data/modes/MessageParamWorldBoss.h"
#include "data/modes/SingleBossTable.h"
#include "data/modes/WorldBossTable.h"
#include "data/shop/TicketType.h"
#include "features/modes/activityraid/ActivityRaidRequests.h"
#include "features/modes/activityraid/ActivityRaidWidgets.h"
#include "features/modes/raid/WorldBossGradeRule.h"
#include "features/modes/raid/WorldBossManager.h"
#include "features/modes/raid/WorldBossRequests.h"
#include "framework/ClientTime.h"
#include "framework/CommonExtensions.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SingleBossFightData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RewardDescription.h"

namespace Orvex::ActivityRaid {
namespace {

using platform::GameObject;

// InitRules looks up this many "name<k>" and "damage<k>" labels in a rule row, k from 0 to 6.
constexpr int kGradeSlots = 7;  // D to SSS

// The children of path that carry T, in order (the slots of a template's slot list).
template <class T>
std::vector<T*> BossPageSlots(GameObject* page, const char* path) {
    // A null page or an absent path gives an empty list, so the fill functions simply have nothing
    // to loop over.
    std::vector<T*> slots;
    GameObject* holder = page != nullptr ? page->Find(path) : nullptr;
    if (holder == nullptr)
        return slots;
    platform::Transform* t = holder->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        // A GameObject is the child itself and is taken as it is. Any other T is looked up as a
        // component, and a child without it is skipped, so an index in the result counts only the
        // children that carry T.
        if constexpr (std::is_same_v<T, GameObject>)
            slots.push_back(child);
        else if (T* part = child->GetComponent<T>())
            slots.push_back(part);
    }
    return slots;
}

// Box k shows drop k. With 5 boxes and 3 drops, boxes 0 to 2 are filled and 3 and 4 are hidden;
// drops beyond the last box are not shown. An empty list hides every box.
void FillBossRewards(const std::vector<UI::ItemBox*>& boxes,
                     const google::protobuf::RepeatedPtrField<Config::WorldBossRewardInfo>& drops) {
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (boxes[k] == nullptr)
            continue;
        const bool shown = k < static_cast<std::size_t>(drops.size());
        // Set on every fill, since a box hidden by an earlier fill has to come back when it has a
        // drop again.
        boxes[k]->GetGameObject()->SetActive(shown);
        if (!shown)
            continue;
        const auto& drop = drops[static_cast<int>(k)];
        // A kind the cell cannot show, or an id its table lacks, leaves no empty cell behind.
        const std::int32_t type = drop.itemtype();
        if (type < 1 || type > 4) {
            boxes[k]->GetGameObject()->SetActive(false);
            continue;
        }
        // One bad drop must not stop the page: the exception is caught per box, that box is
        // hidden, and the loop goes on to the next.
        try {
            UI::MenuBaseExtensions::SetDescription(boxes[k], type, drop.itemid(), drop.mincount());
        } catch (const std::exception& e) {
            boxes[k]->GetGameObject()->SetActive(false);
            Flint::FlintLog::LogWarning(std::string("boss page reward: ") + e.what());
        }
    }
}

// Gaps are not closed up: ids {7, 0, 9} on four boxes show boxes 0 and 2 and hide 1 and 3.
void FillBossSkills(const std::vector<GameObject*>& boxes, const std::vector<std::uint32_t>& ids) {
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (boxes[k] == nullptr)
            continue;
        // Boxes past the end of the list get id 0 and so take the same hidden path as an empty
        // entry.
        const std::uint32_t id = k < ids.size() ? ids[k] : 0;
        boxes[k]->SetActive(id != 0);
        if (id != 0)
            UI::CardSeams::ShowSkillBox(boxes[k], id, 1);
    }
}

// Both boss kinds share one row type, so the table has to be found from the row. The world boss
// table is asked first and claims the row when its Id is not 0; its answer is then final, even a
// null one. Otherwise the single boss table is asked. Null means no reward for the player's level,
// and Init then refuses to open the page.
const Config::WorldBossReward* RewardOfRank(const Config::OneWorldBoss& cfg) {
    const std::uint32_t rank = Data::UserData::Instance().Level()->Value();
    if (const auto world = Config::WorldBossTable::Instance(); world && world->Id(cfg) != 0)
        return world->GetRewardConfigByRank(cfg, rank);
    if (const auto single = Config::SingleBossTable::Instance())
        return single->GetRewardConfigByRank(cfg, rank);
    return nullptr;
}

std::string BossPageText(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

// The caller must keep the returned handle and dispose it, as the attempts belong to the user data
// and not to the page. A page without the label gets an empty handle.
platform::rx::Disposable BindAttempts(platform::ui::UiLabel* label,
                                      platform::rx::ReactiveProperty<std::int32_t>& attempts) {
    if (label == nullptr)
        return {};
    // The label is held weakly because the subscription sits on a property that can outlive it.
    platform::WeakRef<platform::ui::UiLabel> shown = label;
    return attempts.Subscribe([shown](std::int32_t n) {
        if (shown)
            shown->SetText(std::to_string(n));
    });
}

// The challenge button runs the page's challenge flow on the page.
template <class Page>
void BindBossChallenge(const BossPageParts& parts, platform::WeakRef<Page> page) {
    if (parts._btnChallenge == nullptr)
        return;
    // Init runs again after each Clear, so the click is replaced; an added handler would start the
    // challenge once per Init. The weak page reference keeps a late click from reaching a
    // destroyed page.
    platform::ui::UiEventListener::ReplaceClick(parts._btnChallenge->GetGameObject(), [page] {
        if (page)
            page->StartCoroutine(page->OnChallengeClicked());
    });
}

// A running boss battle behind the menus of that mode: back to it, the raid menu closed.
bool ResumeBossBattle(Data::GameMode mode) {
    // True means the click is used up and the caller must stop. A background battle of another
    // mode gives false, and the challenge then goes on as usual.
    auto* game = Data::GameManager::Instance();
    if (game == nullptr || !game->isRunBackGround() || game->CurrentMode() != mode)
        return false;
    CloseActivityRaidMenu();
    game->restoreGame();
    return true;
}

}  // namespace

// ---- shared parts ----

void BossPageParts::Find(GameObject* page) {
    // Runs once per page through FindWidgets. The pointers are plain and not owned; they belong to
    // the page's own object tree.
    _bossName = UI::PartAt<platform::ui::UiLabel>(page, "bossName");
    _bossDesc = UI::PartAt<platform::ui::UiLabel>(page, "bossDesc");
    _bossElement = UI::PartAt<platform::ui::UiLabel>(page, "bossElement");
    _bossRace = UI::PartAt<platform::ui::UiLabel>(page, "bossRace");
    _leftChance = UI::PartAt<platform::ui::UiLabel>(page, "leftChance");
    _progressTxt = UI::PartAt<platform::ui::UiLabel>(page, "progressTxt");
    _bossElementSprite = UI::PartAt<platform::ui::UiSprite>(page, "elementSprite");
    _bossRaceSprite = UI::PartAt<platform::ui::UiSprite>(page, "raceSprite");
    _skills = BossPageSlots<GameObject>(page, "skills");
    _extraSkills = BossPageSlots<GameObject>(page, "extraSkills");
    _fightRewards = BossPageSlots<UI::ItemBox>(page, "fightRewards");
    _defeatRewards = BossPageSlots<UI::ItemBox>(page, "defeatRewards");
    // Without this holder the pointer stays null, and ShowBossInfo then fills the texts and
    // rewards but starts no boss view.
    GameObject* holder = page != nullptr ? page->Find("viewHolder") : nullptr;
    _viewHolder = holder != nullptr ? holder->GetTransform() : nullptr;
    _btnChallenge = UI::PartAt<platform::ui::UiButton>(page, "btnChallenge");
    _ruleGrid = UI::PartAt<platform::ui::UiGrid>(page, "rulesView/rules");
    _rulePrefab = page != nullptr ? page->Find("rulePref") : nullptr;
    _victoryGo = page != nullptr ? page->Find("victory") : nullptr;
    _progress = UI::PartAt<platform::ui::UiProgressBar>(page, "progress");
}

// bossView is the page's own coroutine handle: it is read to stop the earlier view and written
// with the new one, so it has to live as long as the page. The texts, skills and rewards are
// filled even when the view cannot start.
void BossPageParts::ShowBossInfo(const Config::OneWorldBoss& cfg, platform::Coroutine* bossView) {
    UI::SetText(_bossName, cfg.stagename());
    UI::SetText(_bossDesc, cfg.description());
    const auto monsters = Config::MonsterPropertyTable::Instance();
    const Config::OneMonsterProperty* boss = nullptr;
    // The monster lookup throws for an id it cannot serve. The error is logged and boss stays
    // null: element and race are left as they were, and the empty skill list hides the boss's
    // skill boxes.
    try {
        if (monsters != nullptr)
            boss = &monsters->GetMonsterPropertyById(cfg.boss().bossid());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("boss page: ") + e.what());
    }
    std::vector<std::uint32_t> skills;
    if (boss != nullptr) {
        const auto element = Config::MonsterPropertyTable::GetElementType(*boss);
        const auto racial = Config::MonsterPropertyTable::GetRacial(*boss);
        UI::SetText(_bossElement, Config::ConfigsExtensions::GetChNameByElementType(element));
        if (_bossElementSprite != nullptr) {
            const std::string name = Config::ConfigsExtensions::GetNameByElementType(element);
            // An element without a name still needs a sprite name, so "None" stands in for the
            // empty string.
            _bossElementSprite->SetSpriteName(name.empty() ? "None" : name);
        }
        if (_bossRace != nullptr) {
            // Racial 0 hides the whole label; the text is set either way, so it is right once the
            // label shows again.
            _bossRace->GetGameObject()->SetActive(boss->racial() != 0);
            _bossRace->SetText(Config::ConfigsExtensions::ToSpecialString(racial));
        }
        if (_bossRaceSprite != nullptr)
            _bossRaceSprite->SetSpriteName(
                Config::ConfigsExtensions::GetSpriteNameByRacialType(racial));
        for (const auto& [skill, level] : monsters->GetAllSkills(*boss)) {
            (void)level;
            skills.push_back(skill);
        }
    }
    // A skill id 0 is no skill: every slot up to the list's length shows only a real one.
    FillBossSkills(_skills, skills);
    // The extra skills come from the boss row itself and not from the monster table, so they show
    // even when the monster lookup failed.
    FillBossSkills(_extraSkills,
                   {cfg.boss().bossextraskill().begin(), cfg.boss().bossextraskill().end()});
    const Config::WorldBossReward* reward = RewardOfRank(cfg);
    // The fight rewards are the drops of the rank's first grade, index 0. grade(0) needs at least
    // one entry, hence the size test; without one all the boxes are hidden.
    if (reward != nullptr && reward->grade_size() > 0)
        FillBossRewards(_fightRewards, reward->grade(0).drop());
    else
        FillBossRewards(_fightRewards, {});
    FillBossRewards(_defeatRewards, cfg.killreward());
    UI::UIManager* host = UI::UIManager::BaseInstance();
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (_viewHolder == nullptr || host == nullptr || global == nullptr || bossView == nullptr)
        return;
    // The earlier view routine is stopped first, so that two of them never fill the same holder.
    // The new one runs on the UI manager and not on the page, which may still be hidden at this
    // point.
    if (*bossView)
        host->StopCoroutine(*bossView);
    *bossView = host->StartCoroutine(global->InitBossView(cfg.boss().bossid(), _viewHolder));
}

// Rows are added and none removed, so a second call without ClearRules in between would list every
// rank twice. Clear and the _inited flag keep that order.
void BossPageParts::InitRules(const Config::OneWorldBoss& cfg) {
    if (_ruleGrid == nullptr || _rulePrefab == nullptr)
        return;
    for (const auto& block : cfg.reward()) {
        GameObject* row = GameObject::Instantiate(_rulePrefab, _ruleGrid->GetGameObject());
        // The copy is switched on explicitly, as a copied object takes over the template's active
        // state.
        row->SetActive(true);
        if (auto* rule = row->GetComponent<Raid::WorldBossGradeRule>()) {
            // The copy's own labels: "level", "name<k>" and "damage<k>".
            rule->_level = UI::PartAt<platform::ui::UiLabel>(row, "level");
            rule->_bg = UI::PartAt<platform::ui::UiWidget>(row, "bg");
            // The lists are emptied before the loop, so that after it both hold exactly seven
            // entries and index k matches label k.
            rule->_gradeName.clear();
            rule->_gradeDamage.clear();
            for (int k = 0; k < kGradeSlots; ++k) {
                const std::string n = std::to_string(k);
                rule->_gradeName.push_back(
                    UI::PartAt<platform::ui::UiLabel>(row, ("name" + n).c_str()));
                rule->_gradeDamage.push_back(
                    UI::PartAt<platform::ui::UiLabel>(row, ("damage" + n).c_str()));
            }
            // Comes after the labels are assigned, since the rule writes the block into them.
            rule->Init(block);
        }
    }
    // Laid out once, after the last row, so that every row has its place.
    _ruleGrid->Reposition();
}

// The children are destroyed at once and not later, so an Init straight after Clear lays out only
// its own rows.
void BossPageParts::ClearRules() {
    if (_ruleGrid != nullptr)
        Flint::FlintExtensions::DestroyAllChildrenImmediate(
            _ruleGrid->GetGameObject()->GetTransform());
}

// Takes percent, 0 to 100, while the bar takes 0 to 1: 37.5 sets the bar to 0.375 and the text to
// "37.500%". The state goes both ways: a later value above 0 hides the victory mark and enables
// the button again.
void BossPageParts::ShowBossHp(float bossHpPercent) {
    // NaN compares false with 0, so it would count as an unbeaten boss and go straight into the
    // bar.
    if (!std::isfinite(bossHpPercent)) {
        Flint::FlintLog::LogError("boss hit points are no number: the bar stays");
        return;
    }
    const bool beaten = bossHpPercent <= 0;
    if (_progress != nullptr)
        _progress->SetValue(beaten ? 0.0f : bossHpPercent / 100.0f);
    UI::Show(_victoryGo, beaten);
    UI::SetText(_progressTxt,
                beaten ? std::string("0%") : platform::Format("{0:F3}%", bossHpPercent));
    SetEnabledIf(_btnChallenge, !beaten);
}

// ---- world boss page ----

void WorldBossBase::FindWidgets() {
    // Both Init and Clear call this, because Clear may come first and needs the rule grid; the
    // flag makes the search happen once.
    if (_found)
        return;
    _found = true;
    _parts.Find(GetGameObject());
    _buff = UI::PartAt<platform::ui::UiLabel>(GetGameObject(), "buff");
    _buffHint = UI::PartAt<platform::ui::UiLabel>(GetGameObject(), "buffHint");
}

// Does nothing while the page is already open. Without a boss row, or without a reward for the
// player's level, it returns before _inited is set: the page is not shown, and a later call tries
// again.
void WorldBossBase::Init(Config::ActivityType type) {
    if (_inited)
        return;
    FindWidgets();
    const auto table = Config::WorldBossTable::Instance();
    const Config::OneWorldBoss* cfg = table != nullptr ? table->GetWorldBossConfig(type) : nullptr;
    if (cfg == nullptr || RewardOfRank(*cfg) == nullptr)
        return;
    _cfg = cfg;
    _activityType = static_cast<std::uint32_t>(type);
    _inited = true;
    // The button, timer and push callbacks share this weak reference, since each can fire after
    // the page is gone.
    platform::WeakRef<WorldBossBase> self = this;
    BindBossChallenge(_parts, self);
    // Shows a first text from the defeat count known so far; GetBossInfo draws it again with the
    // server's count.
    ShowBuff();
    _parts.ShowBossInfo(*_cfg, &_bossViewCoroutine);
    _parts.InitRules(*_cfg);
    // On the main runner: the page and the menu holding it may still be hidden while the menu
    // opens, and a hidden object starts no routine. The fetch checks the page after its reply.
    platform::RoutineRunner::Main().StartCoroutine(GetBossInfo());
    // The bonus depends on the day since the raid began, so a page left open has to recompute it
    // as time passes.
    _timer = Flint::CommonExtensions::EveryHourTimer().Subscribe([self](std::int64_t) {
        if (self)
            self->ShowBuff();
    });
    _chanceSubDis = BindAttempts(_parts._leftChance, *Data::UserData::Instance().WorldBossChance());
    _pushReceiver =
        platform::rx::MessageBroker::Default().Receive<Data::MessageParamWorldBoss>().Subscribe(
            [self](const Data::MessageParamWorldBoss& msg) {
                if (self)
                    self->ReceivePush(msg);
            });
    // Shown last, after the texts, rewards and rules are in place.
    GetGameObject()->SetActive(true);
    Flint::FlintLog::Log("world boss page: festival " + std::to_string(_activityType));
}

// The subscriptions go first, so no timer or push writes to a page being emptied. _inited goes
// back to false so that the next Init fills everything anew.
void WorldBossBase::Clear() {
    _timer.Dispose();
    _chanceSubDis.Dispose();
    _pushReceiver.Dispose();
    GetGameObject()->SetActive(false);
    FindWidgets();
    _parts.ClearRules();
    _inited = false;
}

// Only ends the subscriptions; the widgets may be going away together with the page and are not
// touched.
void WorldBossBase::OnDestroy() {
    _timer.Dispose();
    _chanceSubDis.Dispose();
    _pushReceiver.Dispose();
}

// Chooses one of three displays: the bonus with its hint while the boss is undefeated and a bonus
// applies, a "no bonus" hint when it is undefeated without one, and the defeated hint otherwise.
// The last two hide the bonus label and put the stage name into the hint.
void WorldBossBase::ShowBuff() {
    if (_cfg == nullptr)
        return;
    std::int32_t hint = DefeatedText;
    if (_defeatedTimes == 0) {
        const auto activities = Config::ActivityConfigTable::Instance();
        const auto* festival =
            activities != nullptr
                ? activities->GetBigActivityConfig(static_cast<Config::ActivityType>(_activityType))
                : nullptr;
        const auto* raid = festival != nullptr ? Config::ActivityConfigTable::GetRaidConfig(
                                                     *festival, Config::RaidType::WorldBoss)
                                               : nullptr;
        float bonus = 0;
        if (raid != nullptr) {
            const platform::DateTime start =
                activities->RaidTime(*raid).GetStartTime(Flint::ClientTime::ServerOpenTime);
            // A started day counts in full: 0.2 days after the start gives day 1, and 1.5 days
            // gives day 2.
            const auto day = static_cast<std::int32_t>(
                std::ceil((Flint::ClientTime::Now() - start).TotalDays()));
            bonus = Config::WorldBossTable::GetDamageBuff(*_cfg, day);
        }
        if (bonus != 0.0f) {
            if (_buff != nullptr) {
                _buff->GetGameObject()->SetActive(true);
                // The table holds a fraction and the text takes percent: 0.25 is shown as 25.
                _buff->SetText(UI::TranslationManager::FormatById(BuffText, bonus * 100.0f));
            }
            UI::SetText(_buffHint, BossPageText(BuffHintText));
            return;
        }
        hint = NoBuffText;
    }
    if (_buff != nullptr)
        _buff->GetGameObject()->SetActive(false);
    UI::SetText(_buffHint, UI::TranslationManager::FormatById(hint, _cfg->stagename()));
}

// Runs on the main runner and so can outlive the page; after the await only self is used. A failed
// request or a refused reply leaves the page as Init filled it.
platform::Routine WorldBossBase::GetBossInfo() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return;
    platform::WeakRef<WorldBossBase> self = this;
    Message::WorldBossMsg reply;
    try {
        platform::Task<Message::WorldBossMsg> asked = Raid::GetWorldBoss(*rest, _activityType);
        reply = co_await std::move(asked);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GetWorldBoss: ") + e.what());
        co_return;
    }
    if (!self || !reply.success())
        co_return;
    // Stored before ShowBuff, which chooses its text by this count.
    self->_defeatedTimes = reply.defeatedtimes();
    self->_parts.ShowBossHp(reply.bosshppercent());
    self->ShowBuff();
}

// A quit push carries the boss's remaining percent and is ignored without a message. A rebirth
// push needs no message: it counts one more defeat and fills the bar to 100, which also switches
// the challenge button back on.
void WorldBossBase::ReceivePush(const Data::MessageParamWorldBoss& msg) {
    if (msg.Cmd == Data::BossRaidReplyRules::WorldBossQuit && msg.Msg != nullptr) {
        _parts.ShowBossHp(msg.Msg->bosshppercent());
    } else if (msg.Cmd == Data::BossRaidReplyRules::WorldBossRebirth) {
        ++_defeatedTimes;
        _parts.ShowBossHp(100);
    }
}

// Each early exit, whether a resumed battle, no loadout, a refusal or an exception, ends the flow
// before the join is handed on. The page is read only before the first await; afterwards the
// routine works on locals and shared objects.
platform::Routine WorldBossBase::OnChallengeClicked() {
    if (_cfg == nullptr || ResumeBossBattle(Data::GameMode::WorldBoss))
        co_return;
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return;
    const std::uint32_t activity = _activityType;
    auto& user = Data::UserData::Instance();
    // Handed over as a function, so the purchase is sent only if TakeAttemptAndLoadout asks for
    // it. It captures copies and does not need the page.
    auto buy = [rest, activity]() -> platform::Task<bool> {
        platform::Task<Message::WorldBossMsg> sent = Raid::BuyWorldBossChance(*rest, activity);
        const Message::WorldBossMsg reply = co_await std::move(sent);
        co_return reply.success();  // the request shows a refusal
    };
    try {
        platform::Task<std::optional<std::uint32_t>> taking =
            TakeAttemptAndLoadout(user.WorldBossChance()->Value(),
                                  static_cast<std::int32_t>(Config::TicketType::WorldBoss),
                                  user.WorldBossBuyDaily()->Value(), buy);
        const std::optional<std::uint32_t> loadout = co_await std::move(taking);
        // An empty result means no attempt or no loadout was taken; the menu stays open and
        // nothing is sent.
        if (!loadout)
            co_return;
        platform::Task<Message::WorldBossMsg> joining =
            Raid::JoinWorldBoss(*rest, activity, *loadout);
        const Message::WorldBossMsg joined = co_await std::move(joining);
        if (!joined.success())  // the request shows a refusal
            co_return;
        if (auto* manager = Raid::WorldBossManager::Instance())
            manager->Join(*loadout, joined);
        else
            Flint::FlintLog::LogError("world boss joined: no WorldBossManager");
        // Reached only after an accepted join, so a refused or failed one leaves the player on the
        // page.
        CloseActivityRaidMenu();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("world boss challenge: ") + e.what());
    }
}

// ---- single boss page ----

void SingleBossBase::FindWidgets() {
    if (_found)
        return;
    _found = true;
    _parts.Find(GetGameObject());
    _rootBuff.Find(GetGameObject());
}

// Follows the same steps as the world boss page, but needs no fetch, timer or push: the hit points
// come from the player's record, and a root buff takes the place of the daily bonus.
void SingleBossBase::Init(Config::ActivityType type) {
    if (_inited)
        return;
    FindWidgets();
    const auto table = Config::SingleBossTable::Instance();
    const Config::OneWorldBoss* cfg = table != nullptr ? table->GetSingleBossConfig(type) : nullptr;
    if (cfg == nullptr || RewardOfRank(*cfg) == nullptr)
        return;
    _cfg = cfg;
    _activityType = static_cast<std::uint32_t>(type);
    _inited = true;
    platform::WeakRef<SingleBossBase> self = this;
    BindBossChallenge(_parts, self);
    _parts.ShowBossInfo(*_cfg, &_bossViewCoroutine);
    _parts.InitRules(*_cfg);
    ResourceRaidBase::ShowRootBuff(Config::RootBuffOf<Config::OneWorldBoss>(*_cfg), _rootBuff);
    auto& user = Data::UserData::Instance();
    _chanceSubDis = BindAttempts(_parts._leftChance, *user.SingleBossChance());
    // The record is created if the player has none for this festival, so there is always a
    // property to subscribe to. Later changes of the record move the bar without a call from here.
    _dataSubDis = user.GetOrAddSingleBoss(_activityType)->BossHP()->Subscribe([self](float hp) {
        if (self)
            self->_parts.ShowBossHp(hp);
    });
    GetGameObject()->SetActive(true);
    Flint::FlintLog::Log("single boss page: festival " + std::to_string(_activityType));
}

// Has to run before Init can fill the page again; it also removes the rule rows, which Init would
// otherwise add to.
void SingleBossBase::Clear() {
    _chanceSubDis.Dispose();
    _dataSubDis.Dispose();
    GetGameObject()->SetActive(false);
    FindWidgets();
    _parts.ClearRules();
    _inited = false;
}

void SingleBossBase::OnDestroy() {
    _chanceSubDis.Dispose();
    _dataSubDis.Dispose();
}

// Same order as the world boss challenge, but the battle is started here directly from the reply,
// with no manager in between.
platform::Routine SingleBossBase::OnChallengeClicked() {
    if (_cfg == nullptr || ResumeBossBattle(Data::GameMode::WorldBossSingle))
        co_return;
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return;
    const std::uint32_t activity = _activityType;
    auto& user = Data::UserData::Instance();
    // This purchase names no festival, so only the client is captured.
    auto buy = [rest]() -> platform::Task<bool> {
        platform::Task<Message::SingleBossMsg> sent = ActivityRaid::BuySingleBossChance(*rest);
        const Message::SingleBossMsg reply = co_await std::move(sent);
        co_return reply.success();  // the request shows a refusal
    };
    try {
        platform::Task<std::optional<std::uint32_t>> taking =
            TakeAttemptAndLoadout(user.SingleBossChance()->Value(),
                                  static_cast<std::int32_t>(Config::TicketType::SingleBoss),
                                  user.SingleBossBuyDaily()->Value(), buy);
        const std::optional<std::uint32_t> loadout = co_await std::move(taking);
        if (!loadout)
            co_return;
        platform::Task<Message::SingleBossMsg> entering =
            ActivityRaid::EnterSingleBossFight(*rest, activity, *loadout);
        const Message::SingleBossMsg entered = co_await std::move(entering);
        if (!entered.success())  // the request shows a refusal
            co_return;
        // The battle starts from the boss id and hit points of the entry reply and not from the
        // values on the page, which may be older.
        if (auto* game = Data::GameManager::Instance())
            game->StartGameWorldBossSingle(entered.bossid(), entered.bosshppercent(),
                                           entered.bosshpvalue(), *loadout);
        CloseActivityRaidMenu();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("single boss challenge: ") + e.what());
    }
}

}  // namespace Orvex::ActivityRaid
