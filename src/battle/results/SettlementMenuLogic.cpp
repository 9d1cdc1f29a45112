/*
 * Runs a battle's settlement screen from opening to close: the first parameter chooses the panel,
 * the buttons and the way out, and the second carries the rewards or the damage. Init clears what
 * an earlier opening left, hides the other menus, awaits the reveal and then shows the buttons.
 * The reveal routines share one row: _rewardcount is its planned length, from which positions are
 * centred, and _boxAvailable the next free slot, so the count must be set before a cell is placed.
 * The routines span many frames, so weak references tell them whether the screen still exists.
 * Closing goes through unpopMe, which acts once per opening.
 */
#include "battle/results/SettlementMenuLogic.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "DataStructs/UserData.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/results/DetailDataMenu.h"
#include "battle/results/RewardPopups.h"
#include "data/core/ItemTable.h"
#include "data/modes/ChestConfigTable.h"
#include "data/modes/TrialConfigTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitUntil.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UIJointCenter.h"

namespace Orvex::Data {
namespace {

using platform::GameObject;
using Type = SettlementType;

// The types whose screen is closed by a tap anywhere on the trigger instead of by buttons;
// ShowButtons gives them a plain unpopMe, with no return to another menu.
bool IsTapType(Type type) {
    return type == Type::FloorBoss || type == Type::Encounter || type == Type::BranchTask ||
           type == Type::Hunter || type == Type::TowerRebirth;
}

// PopDetailMenu asks this before it opens a record; for a type not listed, the detail button does
// nothing and the screen stays open.
bool HasRecord(Type type) {
    switch (type) {
        case Type::MonsterFestival:
        case Type::Duel:
        case Type::Trial:
        case Type::FloorBoss:
        case Type::Activity:
        case Type::GuildBoss:
        case Type::RaidSolo:
        case Type::ResourceRaid:
        case Type::WorldBoss:
            return true;
        default:
            return false;
    }
}

// The number of entries the opener handed over as rewards, for the event log.
std::size_t RewardEntries(const UI::MenuBase::Param& param) {
    // Entry 0 is the settlement type, so rewards start at entry 1. Init also uses the result to
    // decide whether the common panel needs its full height.
    if (param.size() < 2)
        return 0;
    const std::any& p = param[1];
    if (const auto* l = std::any_cast<SettlementMenuLogic::ItemCounts>(&p))
        return l->size();
    if (const auto* l = std::any_cast<SettlementMenuLogic::ItemAmounts>(&p))
        return l->size();
    if (const auto* l = std::any_cast<SettlementMenuLogic::MixedRewards>(&p))
        return l->size();
    if (const auto* l = std::any_cast<SettlementMenuLogic::HunterCounts>(&p))
        return l->size();
    // For a trial, entry 1 is only the chest code, and for a boss only the damage; their rewards
    // are in entry 2. A lost boss fight counts as 0 whatever items its message lists.
    if (param.size() >= 3) {
        if (const auto* m = std::any_cast<SettlementMenuLogic::TrialRewards>(&param[2]))
            return m->size();
        if (const auto* w = std::any_cast<Message::WorldBossMsg>(&param[2]))
            return w->success() ? static_cast<std::size_t>(w->items_size()) : 0;
        if (const auto* s = std::any_cast<Message::SingleBossMsg>(&param[2]))
            return s->success() ? static_cast<std::size_t>(s->items_size()) : 0;
    }
    return 0;
}

}  // namespace

void SettlementMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    UI::FindPart(root, PlayMethodCommon, "PlayMethodCommon");
    UI::FindPart(root, Duel, "Duel");
    UI::FindPart(root, Trial, "Trial");
    UI::FindPart(root, ContinueLabel, "ContinueLabel");
    UI::FindPart(root, BranchTask, "BranchTask");
    UI::FindPart(root, Itembg, "Itembg");
    UI::FindPart(root, TowerRebirthBg, "TowerRebirthBg");
    UI::FindPart(root, btnConfirm, "btnConfirm");
    UI::FindPart(root, btnContinue, "btnContinue");
    UI::FindPart(root, btnJump, "btnJump");
    UI::FindPart(root, btnDetail, "btnDetail");
    UI::FindPart(root, Trigger, "Trigger");
    UI::FindPart(root, _trialCenter, "Trial/TrialRewards");
    UI::FindPart(root, _showWorldBossReward, "WorldBoss");
    UI::FindPart(root, _floatingBar, "FloatingBar");
    UI::FindPart(root, _floatingBarLabel, "FloatingBar/Label");
    UI::FindPart(root, _floatingBarTitle, "FloatingBar/Title");
    UI::FindPart(root, _floatingBarContent, "FloatingBar/Content");
    // Collects numbered parts from 0 upwards and stops at the first number missing, so a gap hides
    // what follows: with Reward0, Reward1 and Reward3 present, the list holds two cells. The list
    // sizes found here limit how many rewards the screen can show.
    const auto list = [root](const std::string& prefix, auto& into) {
        into.clear();
        for (int i = 0;; ++i) {
            typename std::decay_t<decltype(into)>::value_type part;
            UI::FindPart(root, part, (prefix + std::to_string(i)).c_str());
            if (!part)
                break;
            into.push_back(part);
        }
    };
    list("Rewards/Reward", Rewards);
    list("Chests/Chest", Chests);
    list("Supporters/Supporter", Supporters);
    list("Artifacts/Artifact", Artifacts);
    list("Trial/TrialRewards/Reward", TrialRewardCells);
    // Remembers the panel's built size and title position before FitCommonPanel changes them, so a
    // later opening with content can get them back.
    if (PlayMethodCommon) {
        if (auto* frame = PlayMethodCommon->GetComponent<platform::ui::UiWidget>())
            _commonFrameHeight = frame->Height();
        if (GameObject* title = PlayMethodCommon->Find("Title"))
            _commonTitleY = title->GetTransform()->LocalPosition().y;
    }
}

void SettlementMenuLogic::FitCommonPanel(bool holdsContent) {
    if (!PlayMethodCommon)
        return;
    // Without content, the panel shrinks to a band with its title at the centre line. A frame
    // built no higher than the band is treated the same way, and the minimum below keeps it from
    // being stretched.
    const bool band = !holdsContent || _commonFrameHeight <= CommonBandHeight;
    if (auto* frame = PlayMethodCommon->GetComponent<platform::ui::UiWidget>())
        frame->SetHeight(band ? std::min(CommonBandHeight, _commonFrameHeight)
                              : _commonFrameHeight);
    if (GameObject* title = PlayMethodCommon->Find("Title")) {
        platform::Vector3 at = title->GetTransform()->LocalPosition();
        at.y = band ? 0.0f : _commonTitleY;
        title->GetTransform()->SetLocalPosition(at);
    }
}

// Hides all that an earlier opening may have shown and restarts the card counters. InitMenu, the
// reveal and ShowButtons then switch on only what this type needs, so this has to run before them.
void SettlementMenuLogic::ResetInit() {
    for (auto& cell : Rewards)
        UI::Show(cell, false);
    for (auto& chest : Chests)
        UI::Show(chest, false);
    for (auto& card : Supporters)
        UI::Show(card, false);
    for (auto& card : Artifacts)
        UI::Show(card, false);
    for (auto& cell : TrialRewardCells)
        UI::Show(cell, false);
    for (auto* button : {&btnConfirm, &btnContinue, &btnDetail, &btnJump})
        UI::Show(*button, false);
    for (auto* panel :
         {&Duel, &Trial, &BranchTask, &TowerRebirthBg, &PlayMethodCommon, &_floatingBar})
        UI::Show(*panel, false);
    UI::Show(_showWorldBossReward, false);
    _isPopDetail = false;
    _supportersShown = 0;
    _artifactsShown = 0;
    UI::Show(ContinueLabel, false);
}

platform::Routine SettlementMenuLogic::Init(Param param) {
    // The screen can be destroyed while this routine waits, so the members are touched after a
    // reveal only if this reference still holds.
    platform::WeakRef<SettlementMenuLogic> self = this;
    _rewardcount = 0;
    _boxAvailable = 0;
    _unPoped = false;
    GetGameObject()->SetActive(true);
    ResetInit();
    UI::Show(Itembg, false);

    if (!param.empty()) {
        // On a mismatch the error is logged and _menuType keeps its earlier value, with which the
        // opening continues.
        if (const auto* type = std::any_cast<SettlementType>(&param[0]))
            _menuType = *type;
        else
            Flint::FlintLog::LogError(std::string("settlement: the first parameter is no "
                                                  "settlement type but ") +
                                          param[0].type().name(),
                                      Flint::FlintLogType::UI);
    }
    BattleEventLog::Add("settlement", {"opened", SettlementTypeName(_menuType)},
                        {static_cast<double>(RewardEntries(param))});

    UI::UIManager* base = UI::UIManager::BaseInstance();
    // A branch task leaves the other menus visible and makes sure the button menu is on. The other
    // types hide everything but settlement screens and the named chest menu; unpopMe later reverts
    // this.
    if (_menuType != Type::BranchTask) {
        if (base != nullptr)
            base->HideAllMenusExceptWhen([](UI::MenuBase* m) {
                return dynamic_cast<SettlementMenuLogic*>(m) != nullptr ||
                       m->GetGameObject()->Name() == "BlessChestMenu";
            });
    } else if (base != nullptr && base->ButtonMenu() != nullptr) {
        base->ButtonMenu()->GetGameObject()->SetActive(true);
    }

    _resultSound =
        _playWinSound ? Flint::AudioManager::SoundType::win : Flint::AudioManager::SoundType::lose;
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(_resultSound);

    // The handlers are set on each opening but the buttons stay hidden until ShowButtons, so the
    // player cannot leave through them during the reveal.
    if (btnContinue)
        btnContinue->SetOnClick([self] {
            if (self)
                self->BackToTargetMenu();
        });
    if (btnConfirm)
        btnConfirm->SetOnClick([self] {
            if (self)
                self->OnConfirm();
        });
    if (btnJump)
        btnJump->SetOnClick([self] {
            UI::MenuBaseExtensions::ToMenu(JumpRoute);
            if (self)
                self->unpopMe();
        });
    if (btnDetail)
        btnDetail->SetOnClick([self] {
            if (!self)
                return;
            // On the global group: the record's opening outlives this screen, which it closes.
            if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
                global->StartCoroutine(self->PopDetailMenu());
            else
                self->StartCoroutine(self->PopDetailMenu());
        });

    InitMenu();
    // The guild boss passes a damage figure, not a reward list, so RewardEntries gives 0 for it;
    // it is named here because its floating bar still needs the full panel.
    FitCommonPanel(_menuType == Type::GuildBoss || RewardEntries(param) > 0);
    // Reveal reads entry 1 without a check of its own, so this test is its precondition. The
    // parameters live in this routine's frame, which is why the awaited routines may keep
    // references into them.
    if (param.size() >= 2) {
        platform::Routine reveal = Reveal(param);
        co_await std::move(reveal);
        if (!self)
            co_return;
    }
    // Comes after the reveal, and the automatic close is started only here, so its time does not
    // run while rewards are still appearing.
    ShowButtons(NeedHideDetailBtn(param));
    if (ClosesItself())
        StartCoroutine(AutoUnpop());

    if (_menuType == Type::GuildBoss) {
        if (_floatingBarTitle)
            _floatingBarTitle->SetText(
                UI::TranslationManager::GetTransResultById(GuildBossDamageText));
        // Reveal has no branch for a float, so the damage passed it untouched and is read here. A
        // missing or differently typed value shows as 0; otherwise it is rounded to the nearest
        // whole number, 1234.5 giving 1235.
        const float* damage = param.size() >= 2 ? std::any_cast<float>(&param[1]) : nullptr;
        if (_floatingBarContent)
            _floatingBarContent->SetText(
                std::to_string(std::llround(damage != nullptr ? *damage : 0.0f)));
        UI::Show(_floatingBarLabel, false);
        UI::Show(_floatingBarTitle, true);
        UI::Show(_floatingBarContent, true);
    } else if (_menuType == Type::WorldBoss) {
        // Runs with the buttons already shown, so the player may close the screen while the boss's
        // items are still appearing; hence the check after the wait.
        platform::Routine boss = RevealWorldBoss(param);
        co_await std::move(boss);
        if (!self)
            co_return;
    }
    platform::Routine opening = UI::MenuBase::Init();
    co_await std::move(opening);
}

// Of the tap types, these three also close by themselves after _autoUnpopTime; a branch task and a
// tower rebirth wait for the player.
bool SettlementMenuLogic::ClosesItself() const {
    return _menuType == Type::FloorBoss || _menuType == Type::Encounter ||
           _menuType == Type::Hunter;
}

void SettlementMenuLogic::OnConfirm() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    // An active main menu group means the town is already on screen, so closing is enough;
    // otherwise the player still has to be led back to the target menu.
    const bool town =
        main != nullptr && main->GroupRoot && main->GroupRoot->GetGameObject()->ActiveInHierarchy();
    if (town)
        unpopMe();
    else
        BackToTargetMenu();
}

void SettlementMenuLogic::InitMenu() {
    if (Rewards.size() > 1)
        _rewardItemBoxInterval = RewardInterval;
    // The chest spacing is measured from the first two chests as built in the resource, so moving
    // them there changes the whole row. With fewer than two, the earlier value stays.
    if (Chests.size() > 1 && Chests[0] && Chests[1])
        _chestsInterval = Chests[1]->GetTransform()->LocalPosition().x -
                          Chests[0]->GetTransform()->LocalPosition().x;
    switch (_menuType) {
        case Type::Duel:
            UI::Show(Duel, true);
            break;
        // The hunter settlement borrows the trial's panel, although its rewards appear in the
        // ordinary row.
        case Type::Trial:
        case Type::Hunter:
            UI::Show(Trial, true);
            break;
        case Type::BranchTask:
            UI::Show(BranchTask, true);
            break;
        case Type::GuildBoss:
            UI::Show(PlayMethodCommon, true);
            UI::Show(_floatingBar, true);
            break;
        case Type::TowerRebirth:
            UI::Show(TowerRebirthBg, true);
            break;
        case Type::WorldBoss:
            UI::Show(_showWorldBossReward, true);
            break;
        default:
            UI::Show(PlayMethodCommon, true);
            break;
    }
}

// A list longer than the row is cut to the cells there are: 7 rewards with 5 cells give 5. The
// same number centres the row, so the cells stay in the middle.
std::int32_t SettlementMenuLogic::ClampedCount(std::size_t length) const {
    return static_cast<std::int32_t>(std::min(length, Rewards.size()));
}

// The type held in entry 1 decides what is shown, and std::any matches exact types only, so an
// opener must pass precisely one of the types tested here. Anything else reveals nothing, which is
// normal for the two boss types that pass a damage figure.
platform::Routine SettlementMenuLogic::Reveal(const Param& param) {
    const std::any& p = param[1];
    if (const auto* counts = std::any_cast<ItemCounts>(&p)) {
        _rewardcount = ClampedCount(counts->size());
        co_await platform::WaitForSeconds{FirstRevealWait};
        platform::Routine show = ShowRewards(*counts);
        co_await std::move(show);
    } else if (const auto* amounts = std::any_cast<ItemAmounts>(&p)) {
        _rewardcount = ClampedCount(amounts->size());
        co_await platform::WaitForSeconds{FirstRevealWait};
        platform::Routine show = ShowRewards(*amounts);
        co_await std::move(show);
    } else if (const auto* duel = std::any_cast<Message::PVPMsg>(&p)) {
        UI::CardSeams::ShowDuelReward(Duel.Get(), *duel);
        // The opening ends once the panel's display has: the buttons come with the rank shown.
        co_await platform::WaitForSeconds{DuelRewardSeconds};
    } else if (const auto* code = std::any_cast<std::int32_t>(&p)) {
        const TrialRewards* map =
            param.size() >= 3 ? std::any_cast<TrialRewards>(&param[2]) : nullptr;
        // Without a reward map the trial shows its chests and nothing more.
        if (map == nullptr) {
            platform::Routine chests = ShowChests(*code);
            co_await std::move(chests);
            co_return;
        }
        ItemCounts list(map->begin(), map->end());
        // The cells appear with an amount of 0 while the chests play; ShowReward afterwards fills
        // in the real amounts. Rewards beyond the cells are dropped.
        for (std::size_t i = 0; i < list.size() && i < TrialRewardCells.size(); ++i) {
            if (UI::ItemBox* cell = TrialRewardCells[i].Get()) {
                cell->GetGameObject()->SetActive(true);
                cell->SetDescription(list[i].first, std::int64_t{0});
            }
        }
        // Has to follow the switching on of the cells, so that the centring sees which of them are
        // in use.
        if (_trialCenter)
            _trialCenter->Reposition();
        platform::Routine chests = ShowChests(*code);
        co_await std::move(chests);
        platform::Routine reward = ShowReward(std::move(list));
        co_await std::move(reward);
    } else if (const auto* mixed = std::any_cast<MixedRewards>(&p)) {
        platform::Routine show = RevealMixed(*mixed);
        co_await std::move(show);
    } else if (const auto* hunter = std::any_cast<HunterCounts>(&p)) {
        // The hunter's 32-bit counts are revealed as the 64-bit rewards are.
        ItemCounts widened(hunter->begin(), hunter->end());
        _rewardcount = ClampedCount(widened.size());
        co_await platform::WaitForSeconds{FirstRevealWait};
        platform::Routine show = ShowRewards(std::move(widened));
        co_await std::move(show);
    }
}

platform::Routine SettlementMenuLogic::RevealMixed(const MixedRewards& list) {
    // The length of the whole list, since items, supporters and artifacts stand in one row. With
    // two items and one supporter it is 3: the items take slots 0 and 1, and the supporter slot 2.
    _rewardcount = static_cast<std::int32_t>(list.size());
    ItemCounts items;
    // Points into the list, which stays alive in Init's parameters until the reveal has ended. The
    // items go first as one batch and the cards follow one at a time, whatever their order in the
    // list.
    std::vector<const std::any*> others;
    for (const std::any& element : list) {
        if (const auto* pair = std::any_cast<std::pair<std::uint32_t, std::int64_t>>(&element))
            items.push_back(*pair);
        else if (!std::any_cast<std::pair<std::uint32_t, double>>(&element))
            others.push_back(&element);
    }
    if (!items.empty()) {
        platform::Routine show = ShowRewards(std::move(items));
        co_await std::move(show);
    }
    for (const std::any* element : others) {
        if (const auto* supporter = std::any_cast<SupporterProto>(element)) {
            platform::Routine show = ShowSupporter(supporter, nullptr);
            co_await std::move(show);
        } else if (const auto* surplus = std::any_cast<SuperfluousSupporterProto>(element)) {
            platform::Routine show = ShowSupporter(nullptr, surplus);
            co_await std::move(show);
        } else if (const auto* artifact = std::any_cast<SupporterArtifactProto>(element)) {
            platform::Routine show = ShowArtifact(*artifact);
            co_await std::move(show);
        }
    }
}

platform::Routine SettlementMenuLogic::RevealWorldBoss(const Param& param) {
    const float* damage = param.size() >= 2 ? std::any_cast<float>(&param[1]) : nullptr;
    // At most one of the two pointers is set, as both look at entry 2. The panel gets its result
    // first, with a missing damage as 0, and then the items follow.
    const auto* world =
        param.size() >= 3 ? std::any_cast<Message::WorldBossMsg>(&param[2]) : nullptr;
    const auto* single =
        param.size() >= 3 ? std::any_cast<Message::SingleBossMsg>(&param[2]) : nullptr;
    if (_showWorldBossReward)
        _showWorldBossReward->Show(damage != nullptr ? *damage : 0.0f, world, single);
    ItemCounts items;
    if (world != nullptr && world->success()) {
        for (const auto& item : world->items())
            items.emplace_back(item.id(), item.count());
    } else if (single != nullptr && single->success()) {
        for (const auto& item : single->items())
            items.emplace_back(item.id(), item.count());
    } else {
        co_return;
    }
    _rewardcount = ClampedCount(items.size());
    platform::Routine show = ShowRewards(std::move(items));
    co_await std::move(show);
}

void SettlementMenuLogic::PlaceInRow(GameObject* go, std::int32_t slot, std::int32_t total,
                                     float interval) const {
    platform::Transform* at = go->GetTransform();
    platform::Vector3 position = at->LocalPosition();
    // Centres the row on x = 0 and leaves y and z alone. With 3 cells and an interval of 135,
    // slots 0, 1 and 2 come to -135, 0 and 135; with 2 cells they come to -67.5 and 67.5.
    position.x = static_cast<float>(total - (slot << 1) - 1) * -0.5f * interval;
    at->SetLocalPosition(position);
}

void SettlementMenuLogic::PlayRewardSound() const {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::reward);
}

// The reward row's reveal: the 64-bit counts fill a cell (or its equipment look) after its wait and
// check the row of three; the fractional amounts count the slot at once and fill only items.
template <class Amount>
platform::Routine SettlementMenuLogic::RevealCells(
    std::vector<std::pair<std::uint32_t, Amount>> list) {
    constexpr bool whole = std::is_same_v<Amount, std::int64_t>;
    const std::int32_t n = ClampedCount(list.size());
    if (n == 0)
        co_return;
    // Each wait below may see the screen destroyed, so the loop tests this reference before it
    // reads a member again.
    platform::WeakRef<SettlementMenuLogic> self = this;
    PlayRewardSound();
    UI::Show(Itembg, true);
    // Only the start of an empty row waits; a batch that continues a row goes on at once.
    co_await platform::WaitForSeconds{_boxAvailable == 0 ? FirstRevealWait : 0.0f};
    auto items = Config::ItemTable::Instance();
    for (std::int32_t i = 0; self && i < n; ++i) {
        platform::WeakRef<UI::ItemBox> cell = Rewards[static_cast<std::size_t>(i)];
        if (!cell)
            continue;
        cell->GetGameObject()->SetActive(true);
        // The index i picks the cell object, while _boxAvailable picks its place in the row; the
        // two differ once other cards have taken slots or an unbound cell was skipped.
        PlaceInRow(cell->GetGameObject(), _boxAvailable, _rewardcount, _rewardItemBoxInterval);
        if constexpr (!whole)
            ++_boxAvailable;
        co_await platform::WaitForSeconds{CellWait};
        if (!self || !cell)
            co_return;
        const auto& [id, amount] = list[static_cast<std::size_t>(i)];
        // An id missing from the item table is taken for a piece of equipment, which is shown
        // without an amount.
        const bool known = items && items->ContainsItem(id);
        if constexpr (whole) {
            if (known)
                cell->SetDescription(id, amount);
            else
                cell->SetEquipDescription(id);
            const float x = cell->GetTransform()->LocalPosition().x;
            // Checks the position only for a row of three, where the places must be exactly -135,
            // 0 and 135. A deviation is logged and the cell stays where it is.
            if (_rewardcount == 3 && x != -135.0f && x != 0.0f && x != 135.0f)
                Flint::FlintLog::LogError(
                    platform::SafeFormat("奖励位置错误：-0.5f*({0}-({1}<<1)-1)*{2}={3}",
                                         _rewardcount, _boxAvailable, _rewardItemBoxInterval, x));
            // Raised only after the check, because the logged formula must show the slot this cell
            // was placed with.
            ++_boxAvailable;
        } else if (known) {
            cell->SetDescription(id, amount);
        }
    }
}

// Takes the list by value and moves it on, so the routine owns its rewards through all waits and
// the caller's copy may go.
platform::Routine SettlementMenuLogic::ShowRewards(ItemCounts list) {
    platform::Routine reveal = RevealCells(std::move(list));
    co_await std::move(reveal);
}

platform::Routine SettlementMenuLogic::ShowRewards(ItemAmounts list) {
    platform::Routine reveal = RevealCells(std::move(list));
    co_await std::move(reveal);
}

// Shows one supporter or artifact card in the shared row. The two references are members of this
// screen, so they must not be read after a wait before the weak reference is checked. With
// countFirst the slot is taken before the card's wait, otherwise only after the card was
// described.
platform::Routine SettlementMenuLogic::ShowCard(std::vector<platform::WeakRef<GameObject>>& cards,
                                                std::int32_t& shown, bool countFirst,
                                                std::function<void(GameObject* card)> describe) {
    platform::WeakRef<SettlementMenuLogic> self = this;
    PlayRewardSound();
    UI::Show(Itembg, true);
    co_await platform::WaitForSeconds{_boxAvailable == 0 ? FirstRevealWait : 0.0f};
    if (!self || cards.empty())
        co_return;
    // A further card of one kind takes the next card of its list while the resource has one.
    const std::size_t index = std::min(static_cast<std::size_t>(shown), cards.size() - 1);
    ++shown;
    platform::WeakRef<GameObject> card = cards[index];
    if (!card)
        co_return;
    card->SetActive(true);
    PlaceInRow(card.Get(), _boxAvailable, _rewardcount, _rewardItemBoxInterval);
    if (countFirst)
        ++_boxAvailable;
    co_await platform::WaitForSeconds{CellWait};
    if (!self || !card)
        co_return;
    describe(card.Get());
    if (!countFirst)
        ++_boxAvailable;
}

platform::Routine SettlementMenuLogic::ShowSupporter(const SupporterProto* supporter,
                                                     const SuperfluousSupporterProto* superfluous) {
    // Only the id is taken from whichever message is given, and the callback captures it by value,
    // so it does not depend on the pointers when it runs after the waits.
    const std::uint32_t id = supporter != nullptr     ? supporter->id()
                             : superfluous != nullptr ? superfluous->id()
                                                      : 0;
    platform::Routine show = ShowCard(Supporters, _supportersShown, false, [id](GameObject* card) {
        auto data = std::make_shared<SupporterData>();
        data->SetID(id);
        UI::CardSeams::Show(card, std::move(data));
    });
    co_await std::move(show);
}

// Counts its slot first, unlike a supporter. The same eid serves as both ids of the data shown on
// the card.
platform::Routine SettlementMenuLogic::ShowArtifact(SupporterArtifactProto artifact) {
    const std::uint32_t eid = artifact.eid();
    platform::Routine show = ShowCard(Artifacts, _artifactsShown, true, [eid](GameObject* card) {
        auto data = std::make_shared<SupporterArtifactData>();
        data->SetID(eid);
        data->SetEID(eid);
        UI::CardSeams::Show(card, std::move(data));
    });
    co_await std::move(show);
}

// Looks up the chests for this code and the player's level and lays them out all at once. A failed
// lookup is logged and leaves the list empty, so the routine ends after one frame.
platform::Routine SettlementMenuLogic::ShowChests(std::int32_t code) {
    platform::WeakRef<SettlementMenuLogic> self = this;
    Config::TrialConfigTable::Chests chests;
    try {
        if (auto table = Config::TrialConfigTable::Instance())
            chests = table->GetChests(code, UserData::Instance().Level()->Value());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    // Summed before any chest is placed, because the centring needs the length of the whole row.
    std::int32_t total = 0;
    for (const auto& [quality, count] : chests)
        total += count;
    auto qualities = Config::ChestConfigTable::Instance();
    for (const auto& [quality, count] : chests) {
        for (std::int32_t n = 0; n < count; ++n) {
            const auto slot = static_cast<std::size_t>(_boxAvailable);
            // A chest beyond those built in the resource is not drawn but still takes a slot, so
            // the count stays in step with the total.
            GameObject* chest = slot < Chests.size() ? Chests[slot].Get() : nullptr;
            if (chest != nullptr) {
                PlaceInRow(chest, _boxAvailable, total, _chestsInterval);
                chest->SetActive(true);
                GameObject* box = Flint::FlintExtensions::FindChild(chest, "box");
                auto* sprite = box ? box->GetComponent<platform::ui::UiSprite>() : nullptr;
                if (sprite != nullptr && qualities) {
                    // An unknown quality is logged and that chest keeps the sprite it had; the
                    // others are still laid out.
                    try {
                        sprite->SetSpriteName(qualities->GetChestByQuality(quality).chestquality());
                    } catch (const std::exception& e) {
                        Flint::FlintLog::LogError(e.what());
                    }
                }
            }
            ++_boxAvailable;
        }
    }
    // Gives the chests just switched on a frame before their animation state is read.
    co_await platform::NextFrame{};
    if (!self || total < 1)
        co_return;
    // The last chest's animation stands for the whole row. If the total exceeds the chests built,
    // or that chest has no animator, nothing is waited for.
    const auto last = static_cast<std::size_t>(total - 1);
    platform::WeakRef<platform::Animator> animator =
        last < Chests.size() && Chests[last] ? Chests[last]->GetComponent<platform::Animator>()
                                             : nullptr;
    // A normalized time of 1 means the state has played through once. The references are tested in
    // every round, as the screen may go in between.
    while (self && animator && animator->layerCount() > 0 &&
           animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f)
        co_await platform::NextFrame{};
}

platform::Routine SettlementMenuLogic::ShowReward(ItemCounts reward) {
    if (reward.empty() || TrialRewardCells.empty())
        co_return;
    platform::WeakRef<SettlementMenuLogic> self = this;
    const std::size_t last = std::min(reward.size() - 1, TrialRewardCells.size() - 1);
    // The cells from the last down to 1 start counting without being waited for, and cell 0 is
    // awaited below. With three rewards, 2 and 1 run alongside 0. Stopping at 1 also keeps the
    // unsigned index from wrapping below zero, and a single reward skips the loop.
    for (std::size_t index = last; index >= 1; --index) {
        if (UI::ItemBox* cell = TrialRewardCells[index].Get())
            StartCoroutine(
                cell->SetRewardsDescription(reward[index].first, reward[index].second, 0));
    }
    if (UI::ItemBox* first = TrialRewardCells[0].Get()) {
        platform::Routine count =
            first->SetRewardsDescription(reward[0].first, reward[0].second, 0);
        co_await std::move(count);
    }
    if (!self)
        co_return;
    // Keeps the finished amounts on view for a moment, since Init shows the buttons as soon as
    // this routine ends.
    co_await platform::WaitForSeconds{TrialRewardsHold};
}

bool SettlementMenuLogic::NeedHideDetailBtn(const Param& param) const {
    // An entry that is missing or holds no bool counts as false, so the detail button is hidden
    // only on an explicit true.
    const auto flag = [&param](std::size_t index) -> bool {
        const bool* value = index < param.size() ? std::any_cast<bool>(&param[index]) : nullptr;
        return value != nullptr && *value;
    };
    if (_menuType == Type::MonsterFestival)
        return param.size() >= 3 && flag(2);
    if (_menuType == Type::Trial) {
        // The flag's place depends on whether a reward map was passed: after type, code and map it
        // is entry 3, and after type and code alone it is entry 2.
        if (param.size() > 3 && std::any_cast<bool>(&param[3]))
            return flag(3);
        return param.size() >= 3 && flag(2);
    }
    return false;
}

// Chooses between three ways out: a tap that just closes, a tap that also returns to the target
// menu, or the row of buttons. In the last case the trigger is switched off again so that it does
// not cover them.
void SettlementMenuLogic::ShowButtons(bool forceHideDetail) {
    platform::WeakRef<SettlementMenuLogic> self = this;
    UI::Show(Trigger, true);
    if (IsTapType(_menuType)) {
        UI::Show(ContinueLabel, true);
        if (Trigger)
            Trigger->SetOnClick([self] {
                if (self)
                    self->unpopMe();
            });
    } else if (_menuType == Type::Raid) {
        UI::Show(ContinueLabel, true);
        if (Trigger)
            Trigger->SetOnClick([self] {
                if (self)
                    self->BackToTargetMenu();
            });
    } else {
        UI::Show(Trigger, false);
        UI::Show(btnConfirm, true);
        UI::Show(btnContinue, true);
        UI::Show(btnDetail, true);
        // The jump button is offered only on the losing screen.
        UI::Show(btnJump, !_playWinSound);
    }
    // Comes last, because it overrides the choice made above.
    if (forceHideDetail)
        DisableDetailBtn();
}

// Replaces the three buttons with a tap that does what btnConfirm would, so the player still has a
// way out. The jump button is left as ShowButtons set it.
void SettlementMenuLogic::DisableDetailBtn() {
    platform::WeakRef<SettlementMenuLogic> self = this;
    UI::Show(Trigger, true);
    UI::Show(ContinueLabel, true);
    if (Trigger)
        Trigger->SetOnClick([self] {
            if (self)
                self->OnConfirm();
        });
    UI::Show(btnConfirm, false);
    UI::Show(btnContinue, false);
    UI::Show(btnDetail, false);
}

// Checks once a frame and ends when the screen was closed or destroyed, so a caller is not left
// waiting for a screen that is gone.
platform::Routine SettlementMenuLogic::WaitUnpop() {
    platform::WeakRef<SettlementMenuLogic> self = this;
    while (self && !self->_unPoped)
        co_await platform::NextFrame{};
}

platform::Routine SettlementMenuLogic::AutoUnpop() {
    co_await platform::WaitForSeconds{_autoUnpopTime};
    // If the player has tapped already, the _unPoped test in unpopMe turns this call into nothing.
    unpopMe();
}

platform::Routine SettlementMenuLogic::PopDetailMenu() {
    if (!HasRecord(_menuType))
        co_return;
    platform::WeakRef<SettlementMenuLogic> self = this;
    // Set before the record opens, so that closing this screen does not bring the hidden menus
    // back over it.
    _isPopDetail = true;
    // Copied before the wait, as the record's opening may outlast this screen and its members.
    const SettlementType type = _menuType;
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance()) {
        platform::Routine open = global->popMenuAsync<DetailDataMenu>(
            DetailMenuName, std::function<void(DetailDataMenu*)>{}, true, Param{type});
        co_await std::move(open);
    }
    // The screen closes only after the record's opening was awaited, and only if it still exists.
    if (self)
        self->unpopMe();
}

void SettlementMenuLogic::BackToTargetMenu() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    // A tower rebirth stays where it is; for the other types the main menu is restored first, so
    // that the target menu opens on top of it.
    if (_menuType != Type::TowerRebirth && main != nullptr)
        main->BackToMainMenu();
    const std::string_view target = SettlementReturnMenu(_menuType);
    // A type without a return menu ends at the main menu.
    if (!target.empty() && main != nullptr)
        main->popMenu(std::string(target), true);
    unpopMe();
}

void SettlementMenuLogic::unpopMe(bool cached) {
    // Closed already (a tap before the automatic close): the second close would revert and close
    // whatever the framework has made of the screen since.
    if (_unPoped)
        return;
    // Set before anything is closed, so a call that comes back here during the closing returns at
    // once; WaitUnpop ends on it too.
    _unPoped = true;
    // Brings back the menus that Init hid, except when a battle record has been opened from this
    // screen.
    if (!_isPopDetail) {
        if (UI::UIManager* base = UI::UIManager::BaseInstance())
            base->RevertAllMenus();
    }
    BattleEventLog::Add("settlement", {"closed", SettlementTypeName(_menuType)});
    UI::MenuBase::unpopMe(cached);
}

}  // namespace Orvex::Data
