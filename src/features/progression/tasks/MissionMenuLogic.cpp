/*
 * Runs the mission board: it keeps one row per mission in UserData, gives that row the buttons its
 * flag calls for, and sends the player's choice on to the assignment menu, the purchase step or
 * the reward menu. Init fetches if the board does not fit the building, waits for the answer,
 * builds the rows and only then watches the mission collection, so later adds, replacements and
 * removals change single rows. A once-a-second check drives the countdown and fetches again when a
 * record is out of date. GettingMission is shared by these paths and keeps them from sending a
 * second fetch while one is pending. Work that resumes after a wait goes through weak references,
 * because the menu or a row may be gone by then.
 */
#include "features/progression/tasks/MissionMenuLogic.h"

#include <algorithm>
#include <any>
#include <optional>
#include <exception>
#include <utility>

#include "Configs/GuildMissionReward.pb.h"
#include "Messages/MissionMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/idle/OnHookCalculater.h"
#include "data/progression/MissionChance.h"
#include "data/progression/MissionTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/social/GuildMissionRewardTable.h"
#include "features/progression/tasks/AssignMission.h"
#include "features/progression/tasks/MissionRecords.h"
#include "features/progression/tasks/MissionRewardMenu.h"
#include "features/progression/tasks/MissionViews.h"
#include "framework/AtlasManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestException.h"
#include "platform/engine/Task.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "features/progression/tasks/TaskRequests.h"

namespace Orvex::Tasks {
namespace {

using Data::MissionData;
using Data::UserData;
using namespace MissionViews;

// The config level of a mission, 0 when the table lacks it.
std::uint32_t LevelOf(std::uint32_t missionId) {
    // The lookup may throw for an id the table does not hold. Catching it here lets sorting and
    // counting go on, with the unknown mission below the real levels, which OnLevel counts from 1.
    try {
        const auto table = MissionRecords::Table();
        return table->GetLevel(table->GetMissionById(missionId));
    } catch (const std::exception&) {
        return 0;
    }
}

// Turns the flag into a sort rank, since the flag's own order is not the display order: 2
// (finished) gives 0, 1 (under way) gives 2, and the rest, the open ones, give 1.
int FlagRank(std::int32_t flag) {
    return flag == 2 ? 0 : flag == 1 ? 2 : 1;
}

}  // namespace

// Looks the parts up by path under this row's own object. A cloned row needs this call because the
// copy constructor passes on only the base, which leaves the part pointers null and the lists
// empty.
void MissionBox::Bind() {
    GameObject* root = GetGameObject();
    MissionName = UI::PartAt<UiLabel>(root, "MissionName");
    MissionLevel = UI::PartAt<UiLabel>(root, "MissionLevel");
    btnAccept = UI::PartAt<UiButton>(root, "btnAccept");
    btnLabel = UI::PartAt<UiLabel>(root, "btnAccept/Label");
    btnComplete = UI::PartAt<UiButton>(root, "btnComplete");
    CostLabel = UI::PartAt<UiLabel>(root, "btnComplete/Cost");
    RecommendRank = UI::PartAt<UiLabel>(root, "RecommendRank");
    TimeLabel = UI::PartAt<UiLabel>(root, "TimeLabel");
    RedPoint = UI::PartAt<GameObject>(root, "btnAccept/RedPoint");
    // Emptied first so that binding the same row again does not append its boxes and sprites a
    // second time.
    ExtraRewards.clear();
    Profession.clear();
    ProfessionLevel.clear();
    // The template decides how many boxes there are: names are tried from Reward0 upward and the
    // first gap ends the search. With Reward0, Reward1 and Reward3 present, only the first two are
    // found.
    for (int i = 0;; ++i) {
        auto* box = UI::PartAt<UI::ItemBox>(root, "Reward" + std::to_string(i));
        if (!box)
            break;
        ExtraRewards.push_back(box);
    }
    for (int i = 0;; ++i) {
        auto* sprite = UI::PartAt<UiSprite>(root, "Profession" + std::to_string(i));
        if (!sprite)
            break;
        Profession.push_back(sprite);
        // Pushed together with the sprite so both lists share an index. A sprite without a Level
        // child still gets a null entry, which keeps the later pairs aligned.
        ProfessionLevel.push_back(UI::PartAt<UiLabel>(sprite->GetGameObject(), "Level"));
    }
    AcceptGo = {UI::PartAt<GameObject>(root, "AcceptInfo")};
    CompleteGo = {UI::PartAt<GameObject>(root, "CompleteInfo")};
}

// ---- Board ----

void MissionMenuLogic::OnAwake() {
    UI::TabFunctionMenu::OnAwake();
    GameObject* root = GetGameObject();
    ListView = UI::PartAt<GameObject>(root, "ListView/Grid");
    TaskPrefab = UI::PartAt<GameObject>(root, "ListView/TaskPrefab");
    btnRefresh = UI::PartAt<UiButton>(root, "btnRefresh");
    NextTime = UI::PartAt<UiLabel>(root, "NextTime");
    _icon = UI::PartAt<UiSprite>(root, "btnRefresh/Icon");
    _refreshCost = UI::PartAt<UiLabel>(root, "btnRefresh/Cost");
    // The template stays in the hierarchy as the source for Clone but must not show as a row
    // itself. ShowMissions switches each clone on.
    UI::Show(TaskPrefab, false);
}

void MissionMenuLogic::OnEnable() {
    UI::TabFunctionMenu::OnEnable();
    // Enabling the menu again would otherwise leave the earlier loop running beside the new one,
    // with two checks a second.
    StopCoroutine(kPerSecond);
    // The menu comes in as a parameter, not as a capture: a coroutine copies its parameters into
    // its frame, while captures would die with this temporary lambda at the first wait.
    StartCoroutine(kPerSecond, [](platform::WeakRef<MissionMenuLogic> menu) -> platform::Routine {
        while (menu) {
            co_await platform::WaitForSeconds{1.0f};
            // Checked again because the menu can be destroyed during the one-second wait.
            if (menu)
                menu->PerSecondCheck();
        }
    }(this));
}

void MissionMenuLogic::OnDestroy() {
    // Ended before the base teardown, so that no data change calls into a menu that is being taken
    // apart.
    _subscriptions.Dispose();
    UI::TabFunctionMenu::OnDestroy();
}

// Maps bands of building levels to the highest mission level on offer: building level 9 lies in 8
// to 11 and gives 3. The 0 that Init passes when the building is missing matches no band and gives
// 1.
std::uint32_t MissionMenuLogic::GetMissionLevelByBuilidng(std::uint32_t buildingLevel) {
    if (buildingLevel >= 1 && buildingLevel <= 3)
        return 1;
    if (buildingLevel >= 4 && buildingLevel <= 7)
        return 2;
    if (buildingLevel >= 8 && buildingLevel <= 11)
        return 3;
    if (buildingLevel >= 12 && buildingLevel <= 15)
        return 4;
    if (buildingLevel >= 16 && buildingLevel <= 20)
        return 5;
    return 1;
}

platform::Task<void> MissionMenuLogic::FetchBoard() {
    // Set before the request goes out, so a check that runs while the reply is pending does not
    // send another one.
    GettingMission = true;
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    // Taken before the wait; afterwards members are touched through it only, since the menu may
    // have closed in the meantime.
    platform::WeakRef<MissionMenuLogic> self = this;
    Message::MissionMsg reply;
    try {
        reply = co_await Tasks::GetMissions(*rest);
    } catch (const Net::RestException&) {
        co_return;  // the request client logged it and offered the retry
    }
    if (!self)
        co_return;
    if (reply.success())
        self->GettingMission = false;
    else
        self->_fetchRefused = true;
}

// Compares the number of missions held at each level up to the highest with the number the level
// table asks for. For highest 3 it checks levels 1, 2 and 3, and the first difference, too many as
// well as too few, triggers one fetch for the whole board.
void MissionMenuLogic::OnLevel(std::uint32_t highest) {
    if (GettingMission)
        return;
    try {
        const auto sizes = Config::MissionLevelTable::Instance();
        if (!sizes)
            throw std::logic_error("the mission level (MissionLevel) table is not loaded");
        for (std::uint32_t level = 1; level <= highest; ++level) {
            std::int32_t held = 0;
            // Missions missing from the mission table count as level 0, so they fill no level's
            // quota.
            for (const auto& [id, mission] : *UserData::Instance().Missions())
                held += LevelOf(id) == level ? 1 : 0;
            if (held != sizes->GetMissionCount(level)) {
                FetchBoard();
                return;
            }
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

void MissionMenuLogic::PerSecondCheck() {
    const platform::DateTime now = Flint::ClientTime::Now();
    bool outOfDate = false;
    for (const auto& [id, mission] : *UserData::Instance().Missions()) {
        // A record whose end time has passed while its flag is not yet 2 is behind the server, so
        // the board is fetched again. Several such records still lead to a single fetch.
        if (mission && mission->CompleteTime() < now && mission->MissionFlag()->Value() != 2)
            outOfDate = true;
    }
    if (outOfDate && !GettingMission)
        FetchBoard();
    // The labels are gathered afresh on each check and not kept, because rows can be destroyed
    // between two checks.
    std::vector<UiLabel*> labels;
    for (const auto& [id, row] : _currentShowedMission) {
        if (auto* box = row ? row->GetComponent<MissionBox>() : nullptr; box && box->TimeLabel)
            labels.push_back(box->TimeLabel);
    }
    ShowLeftTime(labels);
}

platform::Routine MissionMenuLogic::Init() {
    // Both flags have to be reset before the building watch is added below: OnLevel returns at
    // once while GettingMission is set, and a leftover refusal would end the wait early.
    GettingMission = false;
    _fetchRefused = false;
    // Old watches go before the old rows do, so that none of them acts on a destroyed row. Clear,
    // unlike Dispose, leaves the container open for the subscriptions added below.
    _subscriptions.Clear();
    for (auto& [id, row] : _currentShowedMission)
        GameObject::Destroy(row);
    _currentShowedMission.clear();
    // The minimum time lies before any current time, so the next ShowLeftTime works out the
    // refresh moment anew.
    completeTime = platform::DateTime::MinValue();
    if (auto* grid = ListView ? ListView->GetComponent<platform::ui::UiGrid>() : nullptr) {
        grid->OnCustomSort = [](const platform::Transform* a, const platform::Transform* b) {
            // The grid wants a "comes before" answer, so the three-way result is reduced to
            // negative or not. Equal rows then give false in both directions, as a sort requires.
            return MissionSort(a, b) < 0;
        };
    }
    platform::WeakRef<MissionMenuLogic> self = this;
    if (btnRefresh) {
        btnRefresh->SetOnClick([self] {
            if (self)
                self->StartCoroutine(self->TryRefresh());
        });
    }
    UserData& user = UserData::Instance();
    std::shared_ptr<Data::BuildingData> building;
    for (const auto& b : *user.Buildings()) {
        if (b && b->ID() == kBuilding)
            building = b;
    }
    if (building) {
        _subscriptions.Add(building->Level()->Subscribe([self](std::uint32_t level) {
            if (self)
                self->OnLevel(GetMissionLevelByBuilidng(level));
        }));
    } else {
        OnLevel(GetMissionLevelByBuilidng(0));
    }
    PerSecondCheck();  // then every second while the menu is on (OnEnable)

    // Waits frame by frame until the fetch has succeeded or been refused. Without a fetch under
    // way the loop is skipped and the rows are built from the data already held.
    while (self && GettingMission && !_fetchRefused)
        co_await platform::NextFrame{};
    if (!self)
        co_return;

    auto& points = user.RedPointSubjects();
    // Opening the board counts as having seen the arrange notice, so its flag is lowered first and
    // the red points depending on it are worked out after that.
    if (const auto flag = points.find(Data::RedPointCondition::Mission_Arrange);
        flag != points.end() && flag->second) {
        flag->second->SetValue(false);
        user.UpdateBClassRedpoint({Data::RedPointCondition::Mission_Arrange});
    }
    // The rows are built before the collection is watched, with no wait in between, so on the main
    // thread no change can fall into the gap.
    ShowMissions();
    const auto& missions = *user.Missions();
    _subscriptions.Add(missions.ObserveRemove().Subscribe([self](const auto& e) {
        if (!self)
            return;
        const auto row = self->_currentShowedMission.find(e.Key);
        if (row == self->_currentShowedMission.end()) {
            Flint::FlintLog::LogError("Current showed missions doesn't contains key " +
                                      std::to_string(e.Key));
            return;
        }
        // Destroying the row also ends its flag watch, through MissionBox::OnDestroy. The map
        // entry is erased along with it so that no pointer to the dead row remains.
        GameObject::Destroy(row->second);
        self->_currentShowedMission.erase(row);
    }));
    _subscriptions.Add(missions.ObserveAdd().Subscribe([self](const auto& e) {
        if (self) {
            self->ShowMissions(e.Value);
            self->RefreshPosition();
        }
    }));
    // A replaced record keeps its id and therefore its row. ShowMissions refills that row and
    // moves its flag watch to the new record, as the old one no longer stands for the mission.
    _subscriptions.Add(missions.ObserveReplace().Subscribe([self](const auto& e) {
        if (self) {
            self->ShowMissions(e.NewValue);
            self->RefreshPosition();
        }
    }));
    _subscriptions.Add(user.MissionRefreshDaily()->Subscribe([self](std::int32_t refreshes) {
        if (self)
            self->ShowRefreshCost(refreshes);
    }));
    co_await UI::TabFunctionMenu::Init();
}

namespace {
constexpr const char* kRefreshesUsedUp = "今日刷新次数已用完";
}  // namespace

void MissionMenuLogic::ShowRefreshCost(std::int32_t refreshes) {
    // An item id of 0 means "no price" below, so a missing table or a failed lookup hides the icon
    // and the price instead of showing a stale one.
    Config::TicketConfigTable::Cost cost{0, 0};
    try {
        // The table is asked for the price of the next refresh, hence the plus one: after 2
        // refreshes today it is asked for the third.
        if (const auto tickets = Config::TicketConfigTable::Instance())
            tickets->GetCostByIdAndTimes(UserData::Instance(), Config::TicketType::Mission,
                                         static_cast<std::uint32_t>(refreshes) + 1, cost);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    std::int64_t shown = cost.second;
    // For this item the table's number is a multiplier of the player's base gold reward, not an
    // amount. With 2 in the table and a base of 1500 the label shows 3000; a fraction is cut off
    // by the cast.
    if (cost.first == Config::ConfigsExtensions::GPM_ID) {
        shown = static_cast<std::int64_t>(
            static_cast<float>(cost.second) *
            Data::OnHookCalculater::GetBaseGoldReward(UserData::Instance()));
    }
    // Past the day's last priced refresh the table names no item: no price, rather than a 0 of
    // no currency (a tap says that none is left).
    const bool priced = cost.first != 0;
    UI::Show(_icon, priced);
    UI::Show(_refreshCost, priced);
    if (!priced)
        return;
    UI::SetText(_refreshCost, UI::MenuBaseExtensions::ToFormattedString(shown));
    if (auto* atlases = Flint::AtlasManager::Instance(); atlases && _icon)
        atlases->SetSpriteByItemId(cost.first, _icon);
}

// Looks the price up again at the tap, from the current count of refreshes, instead of relying on
// what the label shows.
platform::Routine MissionMenuLogic::TryRefresh() {
    Config::TicketConfigTable::Cost cost{0, 0};
    if (const auto tickets = Config::TicketConfigTable::Instance())
        tickets->GetCostByIdAndTimes(
            UserData::Instance(), Config::TicketType::Mission,
            static_cast<std::uint32_t>(UserData::Instance().MissionRefreshDaily()->Value()) + 1,
            cost);
    if (cost.first == 0) {
        UI::KZExtensions::PopFloatingBar(kRefreshesUsedUp);
        co_return;
    }
    platform::WeakRef<MissionMenuLogic> self = this;
    Net::OXRestClient* rest =
        co_await UI::MenuBaseExtensions::Purchase(this, cost.first, cost.second);
    // The refresh is sent with the client that Purchase hands back; a null one ends the attempt
    // without a request.
    if (rest && self)
        Tasks::ApplyRefreshMissions(*rest, {}, {});
}

int MissionMenuLogic::CompareMission(const MissionData& a, const MissionData& b) {
    // The flag outweighs level and id. For flags 1 and 0 the ranks are 2 and 1, so the result is 1
    // and the open mission goes ahead of the running one whatever their levels.
    const int fa = FlagRank(a.MissionFlag()->Value());
    const int fb = FlagRank(b.MissionFlag()->Value());
    if (fa != fb)
        return fa < fb ? -1 : 1;
    const std::uint32_t la = LevelOf(a.MissionId());
    const std::uint32_t lb = LevelOf(b.MissionId());
    if (la != lb)
        return la > lb ? -1 : 1;
    // The id settles what is still level, so two different missions never compare as equal and the
    // order does not change from one sort to the next.
    if (a.MissionId() != b.MissionId())
        return a.MissionId() < b.MissionId() ? -1 : 1;
    return 0;
}

int MissionMenuLogic::MissionSort(const platform::Transform* x, const platform::Transform* y) {
    // Runs inside the grid's sort, so errors are logged and answered with 0 rather than thrown
    // through it. Rows without a box or without a record also count as equal.
    try {
        const auto* bx = x ? x->GetGameObject()->GetComponent<MissionBox>() : nullptr;
        const auto* by = y ? y->GetGameObject()->GetComponent<MissionBox>() : nullptr;
        if (!bx || !by)
            return 0;
        const auto& missions = *UserData::Instance().Missions();
        const auto* mx = missions.Find(bx->MissionId);
        const auto* my = missions.Find(by->MissionId);
        if (!mx || !my || !*mx || !*my)
            return 0;
        return CompareMission(**mx, **my);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return 0;
    }
}

void MissionMenuLogic::ShowMissions() {
    for (const auto& [id, mission] : *UserData::Instance().Missions())
        ShowMissions(mission);
    // One layout pass after the loop is enough; the single-mission overload leaves positioning to
    // its caller for this reason.
    RefreshPosition();
    if (const auto row = _currentShowedMission.find(1); row != _currentShowedMission.end())
        btnAccept_1 = row->second->GetComponent<MissionBox>()->btnAccept;
    // Started on the main menu group, so the coroutine belongs to that object and not to this
    // menu. It holds the menu weakly and stops by itself once the menu is gone.
    if (auto* group = UI::MainMenuUIGroupManager::Instance())
        group->StartCoroutine(DelayRestrict());
}

void MissionMenuLogic::ShowMissions(const std::shared_ptr<MissionData>& mission) {
    if (!mission || !ListView || !TaskPrefab)
        return;
    const std::uint32_t id = mission->MissionId();
    GameObject* row = nullptr;
    // A mission already on the board keeps its row and is only refilled, so calling this again for
    // the same id creates no duplicate.
    if (const auto held = _currentShowedMission.find(id); held != _currentShowedMission.end()) {
        row = held->second;
    } else {
        row = Flint::FlintExtensions::Clone(TaskPrefab);
        row->SetActive(true);
        row->SetName("Task" + std::to_string(id));
        Flint::FlintExtensions::setParent(row, ListView->GetTransform(), 1.0f);
        auto* box = row->GetComponent<MissionBox>();
        (box ? box : row->AddComponent<MissionBox>())->Bind();
        _currentShowedMission[id] = row;
    }
    auto* box = row->GetComponent<MissionBox>();
    // The id is the row's link to its data: MissionSort finds the record by it, and the button
    // handlers read it when tapped.
    box->MissionId = id;
    // Remains 0 if the lookup below throws. The row is still shown then, with its rewards and
    // buttons but without freshly filled texts.
    std::int32_t cost = 0;
    try {
        const auto table = MissionRecords::Table();
        const Config::OneMission& config = table->GetMissionById(id);
        cost = table->GetCost(config);
        MissionRecords::ShowHeading(*table, config, box->MissionName, box->MissionLevel,
                                    box->RecommendRank);
        const auto& demands = table->GetMissionSkillDemands(config);
        AssignMission::ShowSkills(box->Profession, box->ProfessionLevel,
                                  {demands.begin(), demands.end()});
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    // A mission carries at most two rewards. With only the first one set, box 0 is shown, and box
    // 1 and any further boxes of the template are hidden.
    const Config::ItemInfo* rewards[] = {mission->Reward1().get(), mission->Reward2().get()};
    for (std::size_t i = 0; i < box->ExtraRewards.size(); ++i) {
        const bool shown = i < 2 && rewards[i] != nullptr;
        UI::Show(box->ExtraRewards[i], shown);
        if (shown)
            box->ExtraRewards[i]->SetDescription(rewards[i]->item(), rewards[i]->num());
    }
    platform::WeakRef<MissionMenuLogic> self = this;
    platform::WeakRef<MissionBox> weakBox = box;
    // The holder keeps one watch at a time, so setting a new one drops the watch on the record
    // shown before. Otherwise a refilled row would react to two records.
    box->FlagWatch.SetDisposable(
        mission->MissionFlag()->Subscribe([self, weakBox, cost](std::int32_t flag) {
            if (!self || !weakBox)
                return;
            MissionBox& b = *weakBox;
            // Flag 1 shows the complete button and its info; any other flag shows the accept
            // button and its info. Both sets are switched on every change, so the two never appear
            // together.
            const bool running = flag == 1;
            UI::Show(b.btnComplete, running);
            for (GameObject* go : b.CompleteGo)
                UI::Show(go, running);
            UI::Show(b.btnAccept, !running);
            for (GameObject* go : b.AcceptGo)
                UI::Show(go, !running);
            UI::Show(b.RedPoint, flag == 2);
            auto* sprite =
                b.btnAccept ? b.btnAccept->GetGameObject()->GetComponent<UiSprite>() : nullptr;
            // Open and finished rows share the accept button. Sprite, text and click handler are
            // therefore set in both branches, or a row changing state would keep the look or the
            // action of its former one.
            if (flag == 2) {
                if (sprite)
                    sprite->SetSpriteName("btn_x68_2");
                UI::SetText(b.btnLabel, Text(kCollectText));
                if (b.btnAccept)
                    b.btnAccept->SetOnClick([self, weakBox] {
                        if (self && weakBox)
                            self->PopRewardMenu(weakBox->btnAccept->GetGameObject());
                    });
            } else if (running) {
                UI::SetText(b.CostLabel, std::to_string(cost));
                if (b.btnComplete)
                    b.btnComplete->SetOnClick([self, weakBox] {
                        if (self && weakBox)
                            self->StartCoroutine(self->PopCompleteImmediatelyMenu(
                                weakBox->btnComplete->GetGameObject()));
                    });
            } else {
                if (sprite)
                    sprite->SetSpriteName("btn_x68");
                UI::SetText(b.btnLabel, Text(kAcceptText));
                if (b.btnAccept)
                    b.btnAccept->SetOnClick([self, weakBox] {
                        if (self && weakBox)
                            self->PopAssignMissionMenu(weakBox->btnAccept->GetGameObject());
                    });
            }
        }));
}

void MissionMenuLogic::RefreshPosition() {
    if (auto* grid = ListView ? ListView->GetComponent<platform::ui::UiGrid>() : nullptr)
        grid->Reposition();
}

platform::Routine MissionMenuLogic::DelayRestrict() {
    platform::WeakRef<MissionMenuLogic> self = this;
    const platform::DateTime start = Flint::ClientTime::Now();
    // Pulls the list back inside its bounds on every frame for 0.8 seconds, which covers layout
    // changes that come after the call. The scroll view sits on the parent of the grid object, as
    // in the path ListView/Grid.
    while (self && (Flint::ClientTime::Now() - start).TotalSeconds() < 0.8) {
        GameObject* view =
            self->ListView ? self->ListView->GetTransform()->Parent()->GetGameObject() : nullptr;
        if (auto* scroll = view ? view->GetComponent<platform::ui::UiScrollView>() : nullptr)
            scroll->RestrictWithinBounds(true, false, true);
        co_await platform::NextFrame{};
    }
}

// The parts are joined without padding: 1 hour, 5 minutes and 9 seconds give "1:5:9".
std::string MissionMenuLogic::LeftTimeText(const platform::TimeSpan& left) {
    return std::to_string(left.Hours()) + ":" + std::to_string(left.Minutes()) + ":" +
           std::to_string(left.Seconds());
}

void MissionMenuLogic::ShowLeftTime(const std::vector<UiLabel*>& timeLabels) {
    time = Flint::ClientTime::Now();
    // The target is kept until it has passed and only then moved on. At the very moment it is
    // reached the label still reads "0:0:0".
    if (time > completeTime) {
        completeTime = CalculateNextTime(time, Config::MissionRefreshClock::Offsets());
    }
    const std::string text = LeftTimeText(completeTime - time);
    UI::SetText(NextTime, text);
    // The rows show the same text as the board: time to the next refresh, not to the end of their
    // own run.
    for (UiLabel* label : timeLabels)
        UI::SetText(label, text);
}

platform::DateTime MissionMenuLogic::CalculateNextTime(
    const platform::DateTime& currentTime, const std::vector<platform::TimeSpan>& timesToCompare) {
    return Config::MissionRefreshClock::CalculateNextTime(currentTime, timesToCompare);
}

// Works only for a button that is a direct child of the row, as btnAccept and btnComplete are in
// Bind. A null button, a missing parent or a parent without a box gives null, which callers take
// as nothing to do.
MissionBox* MissionMenuLogic::RowOf(GameObject* btn) const {
    platform::Transform* parent = btn ? btn->GetTransform()->Parent() : nullptr;
    return parent ? parent->GetGameObject()->GetComponent<MissionBox>() : nullptr;
}

void MissionMenuLogic::PopAssignMissionMenu(GameObject* btn) {
    MissionBox* row = RowOf(btn);
    if (!row)
        return;
    Flint::FlintLog::Log(
        "Accept button of " + row->GetGameObject()->Name() + " in mission menu is clicked.",
        Flint::FlintLogType::UI);
    // Two separate limits of 9 apply: runs under way now, then runs started in this cycle. With 8
    // running but 9 already started, the first check passes and the second one refuses.
    if (MissionRecords::RunningCount() >= kMostRunning) {
        UI::KZExtensions::PopFloatingBar(Text(kRunningFullText));
        return;
    }
    if (UserData::Instance().MissionArrangeCount() >= kMostRunning) {
        UI::KZExtensions::PopFloatingBar(Text(kCycleFullText));
        return;
    }
    const std::uint32_t id = row->MissionId;
    platform::WeakRef<MissionBox> weakRow = row;
    UI::UIManager::BaseInstance()->popMenu<AssignMission>(
        AssignMission::MenuName, [weakRow, id](AssignMission* menu) {
            // The menu may open after the row has been removed, so the row is held weakly while
            // the id is copied. The assignment can then still be set up without it.
            if (weakRow)
                UI::Show(weakRow->RedPoint, false);
            if (menu)
                menu->Initialize(id);
        });
}

platform::Routine MissionMenuLogic::PopCompleteImmediatelyMenu(GameObject* btn) {
    MissionBox* row = RowOf(btn);
    if (!row)
        co_return;
    // Copied before the purchase wait, during which a board change may destroy the row.
    const std::uint32_t id = row->MissionId;
    std::int32_t cost = 0;
    try {
        const auto table = MissionRecords::Table();
        // Read from the table again rather than from the label. If the mission is not found the
        // method ends here, so no purchase is started with a cost of 0.
        cost = table->GetCost(table->GetMissionById(id));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        co_return;
    }
    platform::WeakRef<MissionMenuLogic> self = this;
    Net::OXRestClient* const paid =
        co_await UI::MenuBaseExtensions::Purchase(this, Config::ConfigsExtensions::COIN_ID, cost);
    if (paid && self)
        self->TryComplete(id);
}

platform::Task<void> MissionMenuLogic::TryComplete(std::uint32_t missionId) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    platform::WeakRef<MissionMenuLogic> self = this;
    Message::MissionMsg reply;
    try {
        reply = co_await Tasks::RequestCompleteMission(*rest, missionId);
    } catch (const Net::RestException&) {
        co_return;  // the request client logged it and offered the retry
    }
    if (!reply.success() || !self)
        co_return;
    // The row is looked up by id again after the request, since the board may have replaced or
    // dropped it meanwhile. Without a row no reward menu opens.
    const auto row = self->_currentShowedMission.find(missionId);
    if (row == self->_currentShowedMission.end())
        co_return;
    // The accept button serves only as the way to the row: PopRewardMenu takes a button and finds
    // the mission through its parent, whether or not the button is showing.
    if (auto* box = row->second->GetComponent<MissionBox>(); box && box->btnAccept)
        self->PopRewardMenu(box->btnAccept->GetGameObject());
}

void MissionMenuLogic::PopRewardMenu(GameObject* btn) {
    MissionBox* row = RowOf(btn);
    if (!row)
        return;
    Flint::FlintLog::Log(
        "Reward button of " + row->GetGameObject()->Name() + " in mission menu is clicked.",
        Flint::FlintLogType::UI);
    // The id travels as std::any holding a std::uint32_t, so the receiving menu has to read it
    // back as exactly that type.
    UI::UIManager::BaseInstance()->popMenu<MissionRewardMenu>(MissionRewardMenu::MenuName, {}, true,
                                                              {std::any(row->MissionId)});
}

// ---- Guild mission period reward ----

void MissionExtraRewardBox::SetAchieved(bool achieved) {
    _achieved = achieved;
    UI::Show(_achievedGo, achieved);
}

void MissionExtraRewardBox::SetDescription(const Config::OnePeriodMissionReward& cfg) {
    const auto table = Config::GuildMissionRewardTable::Instance();
    // Without a loaded table the needed point falls back to 0, and the rewards are shown all the
    // same.
    SetDescription(cfg, table ? table->NeededPoint(cfg) : 0);
}

void MissionExtraRewardBox::SetDescription(const Config::OnePeriodMissionReward& cfg,
                                           std::uint32_t neededPoint) {
    const auto count = static_cast<std::size_t>(cfg.reward_size());
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        // Boxes past the tier's rewards are hidden so that nothing is left over from an earlier
        // tier. Rewards past the last box are not shown: 3 rewards with 2 boxes display the first
        // 2.
        UI::Show(_rewards[i], i < count);
        if (i < count && _rewards[i])
            _rewards[i]->SetDescription(cfg.reward(static_cast<int>(i)).item(),
                                        cfg.reward(static_cast<int>(i)).num());
    }
    if (!_target)
        return;
    // The colour fills {0} and the needed point {1}. The text has its own percent sign, so a
    // needed point of 60 reads as 60%.
    _target->SetText(UI::TranslationManager::FormatById(
        kTargetText, UI::KZExtensions::Color2String(_targetColor), neededPoint));
}

}  // namespace Orvex::Tasks
