/*
 * Shows the damage ranking in two tabs: the tab object named "0" lists the fighters of the current
 * raid record, "1" a ranking requested by boss id. Init connects the return button, the activity
 * label and the tab toggles, then calls OnTabChanged, which starts the routine of the active tab.
 * Both routines show their own grid, keep it if it has rows, and otherwise load the missing member
 * records before making rows with NewItem. That order matters, because NewItem reads the member
 * cache and makes no row for an id it lacks.
 */
#include "features/social/guild/boss/GuildBossRankMenuLogic.h"

#include <string>
#include <utility>

#include "DataStructs/RankData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "data/social/RankingRules.h"
#include "features/social/guild/boss/GuildBossRequests.h"
#include "features/social/guild/boss/GuildBossRules.h"
#include "features/social/guild/boss/GuildBossWidgets.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiToggle.h"
#include "state/records/GuildInfo.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UIComponentExtensions.h"

namespace Orvex::Guild {
namespace {

using platform::GameObject;
using UI::SetText;
using UI::Show;

// Handed as a predicate to the functions that pick out unknown members. It reads the current guild
// at each call, so it sees members fetched in between; without a guild everyone counts as unknown.
bool RankMenuKnows(std::uint32_t id) {
    const auto guild = GuildReplies::Current();
    return guild && guild->LocalMemberMsgCache().count(id) > 0;
}

// GetSomeGuildMember for the ids the cache lacks; waits for its callback (none on a failure).
platform::Routine FetchMissingMembers(std::vector<std::uint32_t> ids) {
    auto* rest = Net::OXRestClient::Instance();
    // With nothing missing no request is sent and the caller goes on at once. Without a client it
    // goes on as well, and NewItem then logs and skips the members still unknown.
    if (ids.empty() || rest == nullptr)
        co_return;
    // Shared with the callback, so a reply arriving after this routine has ended still has a flag
    // to write to.
    auto arrived = std::make_shared<bool>(false);
    Guild::GetSomeGuildMember(*rest, ids, [arrived](const Message::GuildMsg&) { *arrived = true; });
    auto replied = [arrived] { return *arrived; };
    co_await platform::WaitUntil(replied);
}

// Serves as the "already built" mark of a tab: one that ended up without rows is tried again when
// it is next opened.
bool HasRows(platform::ui::UiGrid* grid) {
    return grid != nullptr && grid->GetTransform()->ChildCount() > 0;
}

}  // namespace

void GuildBossRankMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    // Emptied first so that no toggle is listed twice, which would give it two change handlers in
    // Init.
    _tabs.clear();
    if (GameObject* tabs = root->Find("Tabs")) {
        platform::Transform* t = tabs->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i)
            if (auto* toggle =
                    t->GetChild(i)->GetGameObject()->GetComponent<platform::ui::UiToggle>()) {
                // All tabs get the same group, which is what OnTabChanged asks for the active
                // toggle; children without a toggle are passed over.
                toggle->Group = kToggleGroup;
                _tabs.push_back(toggle);
            }
    }
    _active = UI::PartAt<platform::ui::UiLabel>(root, "Active");
    _rankLayer = root->Find("RankLayer");
    _rankPref = _rankLayer != nullptr ? _rankLayer->Find("RankPref") : nullptr;
    _sv = UI::PartAt<platform::ui::UiScrollView>(_rankLayer, "SV");
    _selfRankGrid = UI::PartAt<platform::ui::UiGrid>(_rankLayer, "SV/SelfGrid");
    _allRankGrid = UI::PartAt<platform::ui::UiGrid>(_rankLayer, "SV/AllGrid");
    _btnReturn = root->Find("btnReturn");
}

void GuildBossRankMenuLogic::OnDestroy() {
    _lifetime.Dispose();
}

platform::Routine GuildBossRankMenuLogic::Init() {
    // The row template stays hidden; NewItem switches on each copy it makes.
    Show(_rankPref, false);
    Show(_rankLayer, true);
    platform::WeakRef<GuildBossRankMenuLogic> self = this;
    platform::ui::UiEventListener::ReplaceClick(_btnReturn, [self] {
        if (self)
            self->unpopMe();
    });
    if (const auto guild = GuildReplies::Current())
        _lifetime.Add(UI::UIComponentExtensions::SubscribeToText<std::uint32_t>(
            *guild->LeftActive(), _active));
    // A single switch can report a change from the toggle turned off as well as from the one
    // turned on; OnTabChanged drops the repeat by comparing with _currentTab.
    for (platform::ui::UiToggle* toggle : _tabs) {
        toggle->OnChange.Add([self] {
            if (self)
                self->OnTabChanged();
        });
    }
    // Called once by hand so that the tab active at opening is drawn without waiting for a click.
    OnTabChanged();
    co_await UI::MenuBase::Init();
}

void GuildBossRankMenuLogic::OnTabChanged() {
    platform::ui::UiToggle* active = platform::ui::UiToggle::GetActiveToggle(kToggleGroup);
    // Between two tabs there may be no active toggle for a moment, and the same tab may report
    // again; neither may start a second build.
    if (active == nullptr || active == _currentTab)
        return;
    _currentTab = active;
    // The object's name is the key, so renaming the tab objects in the prefab breaks the switch;
    // under another name no list is started.
    const std::string& name = active->GetGameObject()->Name();
    if (name == "0")
        StartCoroutine(InitSelfRank());
    else if (name == "1")
        StartCoroutine(InitAllRank());
}

// Returns null when no row was made, which InitSelfRank uses for its count. index counts from 0
// and is shown plus one; InitAllRank passes Number - 1, so number 1 arrives as index 0 and reads
// "1" again.
GameObject* GuildBossRankMenuLogic::NewItem(std::uint32_t id, double score, std::size_t index,
                                            platform::ui::UiGrid* grid) {
    const auto guild = GuildReplies::Current();
    // Without a guild there is no map to search, so a default iterator of the same type stands in.
    // It must not be compared, hence the test of guild comes first in the condition below.
    const auto member = guild ? guild->LocalMemberMsgCache().find(id)
                              : decltype(guild->LocalMemberMsgCache().find(id)){};
    if (!guild || member == guild->LocalMemberMsgCache().end()) {
        Flint::FlintLog::LogError("GuildBossRankMenuLogic:" + std::to_string(id) +
                                  " GuildMemberMsg not found!");
        return nullptr;
    }
    if (_rankPref == nullptr || grid == nullptr)
        return nullptr;
    GameObject* row = Flint::FlintExtensions::Clone(_rankPref);
    row->SetName(std::to_string(id));
    row->SetActive(true);
    UI::SetTextAt(row, "rank", std::to_string(index + 1));
    UI::SetTextAt(row, "name",
                  BossWidgets::PlayerText(member->second ? member->second->name() : ""));
    UI::SetTextAt(row, "dmg", GuildBossRules::WholeText(score));
    Show(row->Find("btnDetail"), false);
    Flint::FlintExtensions::setParent(row, grid->GetTransform(), 1.0f);
    return row;
}

platform::Routine GuildBossRankMenuLogic::InitSelfRank() {
    platform::WeakRef<GuildBossRankMenuLogic> self = this;
    Show(_allRankGrid != nullptr ? _allRankGrid->GetGameObject() : nullptr, false);
    Show(_selfRankGrid != nullptr ? _selfRankGrid->GetGameObject() : nullptr, true);
    // Rows built earlier are kept, and coming back to the tab only scrolls to the top.
    if (HasRows(_selfRankGrid)) {
        if (_sv != nullptr)
            _sv->ResetPosition();
        co_return;
    }
    const auto guild = GuildReplies::Current();
    const Data::GuildRaidRecord raid = guild ? guild->Raid()->Value() : nullptr;
    if (!raid || raid->damage_size() == 0)
        co_return;
    // The member records must be there before the first NewItem; the menu can close during the
    // wait.
    co_await FetchMissingMembers(GuildBossRules::UnknownFighters(*raid, &RankMenuKnows));
    if (!self)
        co_return;
    // Counts the rows really made and is both the limit and the displayed rank. If the second of
    // three fighters has no member record, the first reads "1" and the third "2", with no gap.
    std::size_t made = 0;
    for (const auto& row : GuildBossRules::ByDamage(*raid)) {
        if (made >= GuildBossRules::kSelfRankRows)
            break;
        if (NewItem(row.Id, row.Damage, made, _selfRankGrid) != nullptr)
            ++made;
    }
    if (_selfRankGrid != nullptr)
        _selfRankGrid->Reposition();
}

platform::Routine GuildBossRankMenuLogic::InitAllRank() {
    platform::WeakRef<GuildBossRankMenuLogic> self = this;
    Show(_selfRankGrid != nullptr ? _selfRankGrid->GetGameObject() : nullptr, false);
    Show(_allRankGrid != nullptr ? _allRankGrid->GetGameObject() : nullptr, true);
    if (HasRows(_allRankGrid)) {
        if (_sv != nullptr)
            _sv->ResetPosition();
        co_return;
    }
    // The reply is kept in _allRank, so a later visit that finds no rows builds from it without
    // another request.
    if (!_allRank) {
        const auto guild = GuildReplies::Current();
        const Data::GuildRaidRecord raid = guild ? guild->Raid()->Value() : nullptr;
        // Without a fight the request goes out with boss id 0.
        Guild::GetGuildRaidRank(
            raid ? raid->bossid() : 0, [self](const Data::RankDataProto& reply) {
                if (self)
                    self->_allRank = std::make_shared<Data::RankDataProto>(reply);
            });
        // Also ends when the menu is destroyed: the callback then stores nothing, and the wait
        // would otherwise go on for good.
        auto replied = [self] { return !self || self->_allRank != nullptr; };
        co_await platform::WaitUntil(replied);
        if (!self)
            co_return;
    }
    // A copy of the shared pointer keeps the reply alive through the member fetch and the loop,
    // independent of the member variable.
    const auto ranking = _allRank;
    co_await FetchMissingMembers(Data::RankingRules::UnknownMembers(*ranking, &RankMenuKnows));
    if (!self)
        co_return;
    // RankingRules::GuildRaidRows logs the members left out; rows are numbered over the drawn ones.
    for (const auto& row : Data::RankingRules::GuildRaidRows(*ranking, &RankMenuKnows))
        NewItem(row.Entry.uid(), static_cast<double>(static_cast<float>(row.Entry.score())),
                row.Number - 1, _allRankGrid);
    // Laid out once after the last row, not after each one.
    if (_allRankGrid != nullptr)
        _allRankGrid->Reposition();
}

}  // namespace Orvex::Guild
