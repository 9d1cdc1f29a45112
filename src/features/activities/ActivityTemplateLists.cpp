/*
 * Builds the rows of the list page in its three forms: missions, dated missions and charge
 * missions. Each builder pairs config entries with the record's steps by index, sorts the pairs by
 * a state key and copies the "pref" template into "sv/grid" for each pair. Open rows then watch
 * the record's values, so a claim or new progress changes the row without a redraw. A press goes
 * through Press to the ClaimStep hook, with the entry's config index rather than its place on
 * screen. The dated and charge lists also name their rows by number, because their grid sorts by
 * name. Init must have stored the key, the inner index and the record first.
 */
#include <algorithm>
#include <string>

#include "data/activities/ActivityChargeTable.h"
#include "data/activities/ActivityTable.h"
#include "data/core/ItemTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "features/activities/ActivityTemplate1.h"
#include "features/activities/ActivityWidgets.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;
using StepRecord = Data::ActivityData::OneActivity::RewardInfo;

// Claims one charge mission allows. A row counts down from it and takes the finished look once the
// claimed count gets there.
constexpr std::int32_t kMaxChargeClaims = 5;
// Both the bundle's own item id and the base of the single gems' ids: a gem of level 3 is item
// 102100 + 3 = 102103.
constexpr std::uint32_t kGemBundleId = 102100;

// A reward's name and count as the language writes them ("钻石x20", "Jewels x20").
std::string CountedName(const std::string& name, std::int64_t count) {
    return UI::TranslationManager::Format(UI::TranslationManager::GetTermTranslation("{0}x{1}"),
                                          name, count);
}

// The claimed or finished look: mask and the finish text, no button.
void Finished(GameObject* row, std::int32_t textId) {
    UI::ShowAt(row, "mask", true);
    UI::ShowAt(row, "finish", true);
    UI::SetTextAt(row, "finish", UI::TranslationManager::GetTransResultById(textId));
    UI::ShowAt(row, "btn", false);
}

// Both sides are compared as 64-bit signed numbers. Compared as unsigned, a target of -1 would
// turn into 4294967295 and never be reached; here a value of 0 already reaches it.
bool Reached(std::uint32_t val, std::int32_t param) {
    return static_cast<std::int64_t>(val) >= param;
}

// The day case of a dated entry: -1 expired, 1 not yet open, 0 open (also for undated entries).
int DayCase(bool overdue, const std::string& time, platform::DateTime& day) {
    if (!overdue)
        return 0;
    // A date that does not read is logged and the entry counts as open, so a config slip does not
    // hide the row.
    if (!platform::DateTime::TryParse(time, day)) {
        Flint::FlintLog::LogError("activity reward date does not read: " + time);
        return 0;
    }
    // The clock part is cut off, so an entry stays open through its whole day. For a day of 3 May,
    // 2 May gives 1, 3 May at 15:00 gives 0 and 4 May gives -1.
    const platform::DateTime today = Flint::ClientTime::Now().Date();
    if (today > day)
        return -1;
    if (today < day)
        return 1;
    return 0;
}

// Rows without a "btn" child, or with one that is no button, are left without a handler.
void OnClick(GameObject* row, std::function<void()> action) {
    if (GameObject* btn = row->Find("btn")) {
        if (auto* button = btn->GetComponent<platform::ui::UiButton>())
            button->SetOnClick(std::move(action));
    }
}

void Progress(GameObject* row, std::uint32_t val, std::int32_t param, bool shown) {
    GameObject* go = row->Find("progress");
    if (!go)
        return;
    go->SetActive(shown);
    // The bar is capped at full and a target of 0 or less reads as empty, which also avoids the
    // division. The caption keeps the raw numbers: 3 of 4 gives 0.75 and "3/4", 6 of 4 gives 1.0
    // and "6/4".
    if (auto* bar = go->GetComponent<platform::ui::UiProgressBar>())
        bar->SetValue(param > 0 ? std::min(1.0f, static_cast<float>(val) / param) : 0.0f);
    UI::SetTextAt(row, "progress/txt", std::to_string(val) + "/" + std::to_string(param));
}

// The reward's name and amount as a row's "desc" reads them: a gem bundle names the gem of its
// level and counts its gems; a kind without a name reads nothing.
std::string NamedAmount(std::uint32_t itemType, std::uint32_t item, std::int64_t num) {
    std::string name;
    switch (itemType) {
        case 1: {
            const auto items = Config::ItemTable::Instance();
            if (!items)
                break;
            // For the bundle, `num` is not the amount to show: the gem table splits it into a
            // level and a count. If the gem of that level has no item row, the code falls through
            // to the bundle's own name with the plain `num`.
            if (item == kGemBundleId) {
                const auto [level, count] = Config::GemTable::CalculateGemLevelAndCount(num);
                if (const auto* row = items->Contents().Find(kGemBundleId + level))
                    return CountedName(items->GetName(row->value()), count);
            }
            if (const auto* row = items->Contents().Find(item))
                name = items->GetName(row->value());
            break;
        }
        case 2: {
            const auto supporters = Config::SupportTable::Instance();
            if (const auto* row = supporters ? supporters->Contents().Find(item) : nullptr)
                name = Flint::FlintExtensions::ToLocalization(row->value().realname());
            break;
        }
        case 3: {
            const auto artifacts = Config::SupportArtifactTable::Instance();
            if (const auto* row = artifacts ? artifacts->Contents().Find(item) : nullptr)
                name = Flint::FlintExtensions::ToLocalization(row->value().name());
            break;
        }
        case 4: {
            const auto shows = Config::ShowTable::Instance();
            if (const auto* row = shows ? shows->GetShowConfig(item) : nullptr)
                name = Flint::FlintExtensions::ToLocalization(row->name());
            break;
        }
        default:
            return {};
    }
    return CountedName(name, num);
}

// A reward cell of a row: the shared cell's icon and detail, the amount on the icon, the reward's
// name and amount where the cell has a "desc" and, where it has one, the step's text.
void FillReward(GameObject* cell, std::uint32_t itemType, std::uint32_t item, std::int64_t num,
                const std::string& mission) {
    ShowType4Reward(static_cast<std::int32_t>(itemType), item, num, cell);
    // Kind 0, which charge missions pass for the row itself, leaves the "desc" text as the
    // template has it.
    if (itemType >= 1 && itemType <= 4)
        UI::SetTextAt(cell, "desc", NamedAmount(itemType, item, num));
    UI::SetTextAt(cell, "iconBg/txt", std::to_string(num));
    UI::SetTextAt(cell, "name", Flint::FlintExtensions::ToLocalization(mission));
}

// A config entry with its record step and index, and the key the list sorts it by.
struct Paired {
    std::shared_ptr<StepRecord> record;
    // Position in the config list and in the record's steps. Sorting moves the pair but not this
    // number, and it is what a claim sends.
    std::int32_t index = 0;
    // The value the step's progress has to reach.
    std::int32_t param = 0;
    bool overdue = false;
    std::string time;
    // Larger keys come first in the list.
    double key = 0;
};

// The sorts ask for this only when the target is not reached, so the result is at least 0 and
// below 1. That keeps it under the claimable keys (2 and 100) and above the negative ones.
double Fraction(const StepRecord& r, std::int32_t param) {
    return param == 0 ? 0 : static_cast<double>(r.Val()->Value()) / param;
}

// The dated and charge lists' entries, sorted: claimable first, then by progress, then not yet
// open, claimed, expired; ties by index.
template <class Entries>
std::vector<Paired> PairDated(const Entries& entries, const Data::ActivityData::OneActivity& data) {
    std::vector<Paired> paired;
    // Stops at the shorter of the two lists, so a config entry without a record step gets no row,
    // and neither does a step without an entry.
    for (int i = 0; i < entries.size() && i < data.Rewards()->Count(); ++i) {
        const auto& entry = entries.Get(i);
        Paired p{(*data.Rewards())[i], i, entry.param(), entry.overdue(), entry.time(), 0};
        const StepRecord& r = *p.record;
        platform::DateTime day;
        const int dayCase = DayCase(p.overdue, p.time, day);
        // Either sign is enough: the record's own flag, or progress that has reached the target.
        const bool claimable = r.CanRewardGet()->Value() || Reached(r.Val()->Value(), p.param);
        // The order of these tests matters, because an entry can match several. An unclaimed,
        // claimable entry gets 100 even if its day has passed; a claimed entry of a past day gets
        // -100, not -10. An open entry at 3 of 4 gets 0.75 and so stands ahead of one at 1 of 4
        // with 0.25.
        if (claimable && !r.RewardGot()->Value())
            p.key = 100;
        else if (dayCase < 0)
            p.key = -100;
        else if (r.RewardGot()->Value())
            p.key = -10;
        else if (dayCase > 0)
            p.key = -1;
        else
            p.key = Fraction(r, p.param);
        paired.push_back(std::move(p));
    }
    // The sort must be stable: equal keys, such as several claimable entries at 100, keep their
    // config order.
    std::stable_sort(paired.begin(), paired.end(),
                     [](const Paired& a, const Paired& b) { return a.key > b.key; });
    return paired;
}

// Hidden until another day: expired rows (5000 + p) or rows of a later day (3000 + p) with their
// opening date; false for an open row.
bool OtherDay(GameObject* row, int dayCase, const platform::DateTime& day, int position) {
    if (dayCase < 0) {
        Finished(row, 10331);
        // The grid sorts names as text, so the leading digit ranks the groups: 1000 open, 3000
        // later day, 4000 claimed, 5000 expired. The position orders rows inside a group. With
        // four digits throughout, text order equals number order, which holds for fewer than 1000
        // rows.
        row->SetName(std::to_string(5000 + position));
    } else if (dayCase > 0) {
        UI::ShowAt(row, "finish", true);
        UI::SetTextAt(row, "finish",
                      UI::TranslationManager::FormatById(10332, day.Month(), day.Day()));
        UI::ShowAt(row, "btn", false);
        row->SetName(std::to_string(3000 + position));
    } else {
        return false;
    }
    // Both cases are switched off after being dressed, so the row exists under the grid with its
    // text and name but is not shown.
    row->SetActive(false);
    return true;
}

}  // namespace

void ActivityTemplate2::WatchOpenRow(GameObject* row, const std::shared_ptr<StepRecord>& record,
                                     std::int32_t param, std::int32_t index) {
    platform::WeakRef<ActivityTemplate2> self = this;
    // No reply callback is passed: the finished look comes from the watch on the claimed flag
    // below, not from the press.
    OnClick(row, [self, index] {
        if (self)
            self->Press(index, {});
    });
    platform::WeakRef<GameObject> weak = row;
    // Only a change to claimed acts here; a false value leaves the look to the progress watch.
    _rows.Add(record->RewardGot()->Subscribe([weak](bool got) {
        if (weak && got)
            Finished(weak.Get(), 10300);
    }));
    // The record only weakly: the watch lives in the record's own value.
    std::weak_ptr<StepRecord> held = record;
    // A strong reference would make the record own a handler that owns the record, and neither
    // would ever be freed.
    _rows.Add(record->Val()->Subscribe([weak, held, param](std::uint32_t val) {
        const std::shared_ptr<StepRecord> record = held.lock();
        // Progress can still arrive after the claim. Without the claimed check it would take the
        // mask off and bring the button back on a finished row.
        if (!weak || !record || record->RewardGot()->Value())
            return;
        UI::ShowAt(weak.Get(), "mask", false);
        UI::ShowAt(weak.Get(), "finish", false);
        // Button and bar exclude each other. With a target of 4, a value of 3 shows the bar at
        // "3/4" and no button; a value of 4 shows the button and hides the bar.
        UI::ShowAt(weak.Get(), "btn", Reached(val, param));
        Progress(weak.Get(), val, param, param >= 0 && !Reached(val, param));
    }));
}

GameObject* ActivityTemplate2::NewRow(const std::string& mission, std::uint32_t itemType,
                                      std::uint32_t item, std::int64_t num) {
    GameObject* pref = GetGameObject()->Find("pref");
    GameObject* grid = GetGameObject()->Find("sv/grid");
    // Null tells the builders that the page has no template or no grid. They stop at the first
    // such row, since the next one would fail the same way.
    if (!pref || !grid)
        return nullptr;
    GameObject* row = GameObject::Instantiate(pref, grid);
    row->GetTransform()->SetLocalScale({1, 1, 1});
    // Set explicitly, so the row shows even if the template is kept inactive.
    row->SetActive(true);
    FillReward(row, itemType, item, num, mission);
    return row;
}

// Takes the order from the grid's own child list, not from the order of creation. The result is
// empty if the page has no grid.
std::vector<GameObject*> ActivityTemplate2::Rows() const {
    std::vector<GameObject*> out;
    GameObject* grid = GetGameObject()->Find("sv/grid");
    if (!grid)
        return out;
    if (auto* g = grid->GetComponent<platform::ui::UiGrid>()) {
        for (platform::Transform* t : g->GetChildList())
            out.push_back(t->GetGameObject());
    }
    return out;
}

void ActivityTemplate2::Press(std::int32_t index, std::function<void(bool)> done) {
    // Without an installed hook the press is only logged and `done` is not called, so a caller
    // must not count on a reply.
    if (ClaimStep) {
        ClaimStep(_key, _activityIndex, index, std::move(done));
        return;
    }
    Flint::FlintLog::LogWarning("activity " + std::to_string(_key) + ": no claim request");
}

void ActivityTemplate2::InitItemsType3() {
    auto table = Config::ActivityTable::Instance();
    const auto* entry = table ? table->Contents().Find(_key) : nullptr;
    if (!entry || !_data || _activityIndex >= entry->value().repeatedactivities_size())
        return;
    const auto& rewards = entry->value().repeatedactivities(_activityIndex).rewards();
    std::vector<Paired> paired;
    for (int i = 0; i < rewards.size() && i < _data->Rewards()->Count(); ++i) {
        Paired p{(*_data->Rewards())[i], i, rewards.Get(i).param(), false, {}, 0};
        const StepRecord& r = *p.record;
        // Claimed steps go last with -1 and claimable ones first with 2; the rest fall between
        // them by progress, for example 0.5 for 2 of 4.
        if (r.RewardGot()->Value())
            p.key = -1;
        else if (r.CanRewardGet()->Value() || Reached(r.Val()->Value(), p.param))
            p.key = 2;
        else
            p.key = Fraction(r, p.param);
        paired.push_back(std::move(p));
    }
    std::stable_sort(paired.begin(), paired.end(),
                     [](const Paired& a, const Paired& b) { return a.key > b.key; });
    for (const Paired& p : paired) {
        // Looked up by the config index, because the loop runs in sorted order.
        const auto& reward = rewards.Get(p.index);
        GameObject* row = NewRow(reward.mission(), reward.itemtype(), reward.item(), reward.num());
        if (!row)
            return;
        // A claimed row needs no handler and no watches; it keeps this look.
        if (p.record->RewardGot()->Value())
            Finished(row, 10300);
        else
            WatchOpenRow(row, p.record, p.param, p.index);
    }
    // The layout runs once, after the last row is in place.
    if (GameObject* grid = GetGameObject()->Find("sv/grid"))
        grid->GetComponent<platform::ui::UiGrid>()->Reposition();
}

void ActivityTemplate2::InitItemsType4() {
    auto table = Config::ActivityTable::Instance();
    const auto* entry = table ? table->Contents().Find(_key) : nullptr;
    if (!entry || !_data || _activityIndex >= entry->value().repeatedactivities_size())
        return;
    const auto& rewards = entry->value().repeatedactivities(_activityIndex).rewards();
    const std::vector<Paired> paired = PairDated(rewards, *_data);
    GameObject* gridObject = GetGameObject()->Find("sv/grid");
    auto* grid = gridObject ? gridObject->GetComponent<platform::ui::UiGrid>() : nullptr;
    // The row names given below take effect only with this sorting, so it is set before the layout
    // runs.
    if (grid)
        grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    for (std::size_t p = 0; p < paired.size(); ++p) {
        const Paired& e = paired[p];
        const auto& reward = rewards.Get(e.index);
        GameObject* row = NewRow(reward.mission(), reward.itemtype(), reward.item(), reward.num());
        if (!row)
            return;
        const int position = static_cast<int>(p);
        platform::DateTime day;
        const int dayCase = DayCase(e.overdue, e.time, day);
        // Tested before the day, so a claimed row stays visible with its claimed look even when
        // its day has passed; OtherDay would hide it.
        if (e.record->RewardGot()->Value()) {
            Finished(row, 10300);
            row->SetName(std::to_string(4000 + position));
        } else if (!OtherDay(row, dayCase, day, position)) {
            // The name is set once. A row claimed while the page is open takes the finished look
            // but keeps its place among the open rows until the list is built again.
            row->SetName(std::to_string(1000 + position));
            WatchOpenRow(row, e.record, e.param, e.index);
        }
    }
    if (grid)
        grid->Reposition();
}

void ActivityTemplate2::InitItemsType4Template4() {
    auto table = Config::ActivityChargeTable::Instance();
    const auto* entry = table ? table->Contents().Find(_key) : nullptr;
    if (!entry || !_data || _activityIndex >= entry->value().repeatedactivities_size())
        return;
    const auto& missions = entry->value().repeatedactivities(_activityIndex).missions();
    const std::vector<Paired> paired = PairDated(missions, *_data);
    GameObject* gridObject = GetGameObject()->Find("sv/grid");
    auto* grid = gridObject ? gridObject->GetComponent<platform::ui::UiGrid>() : nullptr;
    if (grid)
        grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    platform::WeakRef<ActivityTemplate2> self = this;
    platform::WeakRef<platform::ui::UiGrid> weakGrid = grid;
    for (std::size_t p = 0; p < paired.size(); ++p) {
        const Paired& e = paired[p];
        const auto& mission = missions.Get(e.index);
        // The row itself carries only the mission text, hence kind 0; a charge mission can hold
        // several rewards, which get their own cells below.
        GameObject* row = NewRow(mission.mission(), 0, 0, 0);
        if (!row)
            return;
        GameObject* cell = row->Find("reward");
        GameObject* cells = row->Find("rewardGrid");
        for (const auto& reward : mission.rewards()) {
            // A template without the cell or its grid shows the mission without rewards.
            if (!cell || !cells)
                break;
            GameObject* copy = GameObject::Instantiate(cell, cells);
            copy->GetTransform()->SetLocalScale({1, 1, 1});
            copy->SetActive(true);
            FillReward(copy, reward.itemtype(), reward.item(), reward.num(), {});
        }
        const int position = static_cast<int>(p);
        platform::WeakRef<GameObject> weak = row;
        auto record = e.record;
        // Subscribed before the row's state is decided, so finished and hidden rows are covered as
        // well. After 2 claims the text is 5 - 2 = "3".
        _rows.Add(record->RewardGotCount()->Subscribe([weak](std::int32_t count) {
            if (weak)
                UI::SetTextAt(weak.Get(), "remainning", std::to_string(kMaxChargeClaims - count));
        }));
        platform::DateTime day;
        const int dayCase = DayCase(e.overdue, e.time, day);
        // Such a row is complete and needs no click handler or further watches.
        if (record->RewardGotCount()->Value() >= kMaxChargeClaims) {
            Finished(row, 10300);
            row->SetName(std::to_string(4000 + position));
            continue;
        }
        if (OtherDay(row, dayCase, day, position))
            continue;
        row->SetName(std::to_string(1000 + position));
        const std::int32_t index = e.index;
        // The handler may hold the record strongly: it belongs to the button and not to the
        // record, so no cycle arises.
        OnClick(row, [self, index, record] {
            if (!self)
                return;
            // Nothing is left to claim when the claimed count has caught up with the earned count.
            // With 2 claimed and 2 earned the press opens the shop menu and closes the hub; with 3
            // earned it sends a claim.
            if (record->RewardGotCount()->Value() >= record->RewardCanGetCount()->Value()) {
                if (UI::UIManager* base = UI::UIManager::BaseInstance())
                    base->StartCoroutine(base->popMenuAsync<UI::MenuBase>("SuperMarket", {}, true));
                if (auto* hub = self->GetGameObject()->GetComponentInParent<UI::MenuBase>())
                    hub->unpopMe();
                return;
            }
            // The count goes up only on a successful reply, and setting it informs the watches on
            // this row. The callback keeps the record alive, so a reply that comes after the page
            // has closed is still counted.
            self->Press(index, [record](bool success) {
                if (success)
                    record->RewardGotCount()->SetValue(record->RewardGotCount()->Value() + 1);
            });
        });
        const std::int32_t param = e.param;
        _rows.Add(
            record->RewardGotCount()->Subscribe([weak, weakGrid, position](std::int32_t count) {
                // The fifth claim moves the row from the 1000 group to the 4000 group, so the grid
                // has to be laid out again for it to drop below the open rows.
                if (!weak || count < kMaxChargeClaims)
                    return;
                Finished(weak.Get(), 10300);
                weak->SetName(std::to_string(4000 + position));
                if (weakGrid)
                    weakGrid->Reposition();
            }));
        // The record only weakly: the watches live in the record's own values.
        auto look = [weak, held = std::weak_ptr(record), param] {
            const auto record = held.lock();
            // At the limit the finished look must stand. This check makes the result independent
            // of which watch on the claimed count runs first.
            if (!weak || !record || record->RewardGotCount()->Value() >= kMaxChargeClaims)
                return;
            UI::ShowAt(weak.Get(), "mask", false);
            UI::ShowAt(weak.Get(), "finish", false);
            // The button stays visible when nothing can be claimed, since it then leads to the
            // shop; only its text changes.
            UI::ShowAt(weak.Get(), "btn", true);
            const bool claimable =
                record->RewardGotCount()->Value() < record->RewardCanGetCount()->Value();
            UI::SetTextAt(weak.Get(), "btn/txt",
                          UI::TranslationManager::GetTransResultById(claimable ? 10301 : 10333));
            Progress(weak.Get(), 0, param, false);
        };
        _rows.Add(record->RewardCanGetCount()->Subscribe([look](std::int32_t) { look(); }));
        _rows.Add(record->RewardGotCount()->Subscribe([look](std::int32_t) { look(); }));
    }
    // Runs after the loop, when each row has its final name, because the alphabetic order is read
    // from the names.
    if (grid)
        grid->Reposition();
}

}  // namespace Orvex::Activities
