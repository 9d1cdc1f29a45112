/*
 * Runs the page on which contributions are collected until the guild can be promoted, with one row
 * per contributor, a running total and an amount field. Awake finds the widgets; Start then wires
 * the clicks, subscribes to the guild's contribution table and builds the first rows. A changed
 * amount goes through Recount into _remainning, whose subscriber repaints the total and the
 * buttons. Raise and Promote send requests and leave totals and rows to the guild record. The
 * guild subscriptions stay in _dis until OnDestroy.
 */
#include "features/social/guild/menu/GuildMenuPromote.h"

#include <string>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "features/social/guild/menu/GuildMenuParts.h"
#include "features/social/guild/menu/GuildMenuRules.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildInfo.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Guild {
namespace {

using Rules = GuildMenuRules;
using Amount = std::shared_ptr<platform::rx::ReactiveProperty<std::int64_t>>;

void PromoteEnable(platform::GameObject* button, bool enabled) {
    if (button == nullptr)
        return;
    if (enabled)
        Flint::FlintExtensions::BeColours(button);
    else
        Flint::FlintExtensions::BeGray(button, false);
}

// The contributor's name, escaped; its id when the member record is missing (a member who left).
std::string ContributorName(std::uint32_t userid) {
    // Looked up on each call and not kept, so a row that showed an id gets the name at its next
    // update once the record is in the cache.
    const auto guild = GuildReplies::Current();
    if (guild) {
        const auto& cache = guild->LocalMemberMsgCache();
        if (const auto it = cache.find(userid); it != cache.end() && it->second)
            return UI::NewUIText::EscapeMarkup(it->second->name());
    }
    return std::to_string(userid);
}

// Adds up the whole table each time instead of keeping a running sum, so added and changed entries
// need no separate bookkeeping. Gives 0 without a guild; empty amounts are skipped.
std::int64_t Contributed() {
    const auto guild = GuildReplies::Current();
    std::int64_t sum = 0;
    if (guild)
        for (const auto& [id, amount] : *guild->Contribution())
            if (amount)
                sum += amount->Value();
    return sum;
}

}  // namespace

void GuildMenuPromote::Awake() {
    platform::GameObject* root = GetGameObject();
    _pref = root->Find("ItemPref");
    _grid = UI::PartAt<platform::ui::UiGrid>(root, "Grid");
    _total = UI::PartAt<platform::ui::UiLabel>(root, "total");
    _input = UI::PartAt<platform::ui::UiInputField>(root, "input");
    _btnRaise = root->Find("btnRaise");
    _btnPromote = root->Find("btnPromote");
    _btnBack = root->Find("btnBack");
}

void GuildMenuPromote::Start() {
    // The template stays in the scene as the source of the rows and must not show up as a row
    // itself.
    UI::Show(_pref, false);
    if (_grid != nullptr) {
        // The sorting is set before any row exists, because InitItem causes a layout that already
        // needs it.
        _grid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
        _grid->OnCustomSort = [this](const platform::Transform* a, const platform::Transform* b) {
            const auto amountOf = [this](const platform::Transform* t) -> std::int64_t {
                const auto it = _contributionItems.find(t->GetGameObject());
                return it != _contributionItems.end() && it->second ? it->second->Value() : 0;
            };
            // Larger amounts come first: with 300 for a and 120 for b the result is true. Equal
            // amounts give false both ways, as a sort comparison must. A row without an entry
            // counts as 0.
            return amountOf(b) < amountOf(a);
        };
    }
    AddClickEvent();
    Observe();
    InitItems();
}

void GuildMenuPromote::OnDestroy() {
    _dis.Dispose();
}

void GuildMenuPromote::AddClickEvent() {
    platform::WeakRef<GuildMenuPromote> self = this;
    MenuParts::OnPress(_btnRaise, [self] {
        if (self)
            self->Raise();
    });
    MenuParts::OnPress(_btnPromote, [self] {
        if (self)
            self->Promote();
    });
    MenuParts::OnPress(_btnBack, [self] {
        if (self && self->OnLayerClosed)
            self->OnLayerClosed();
    });
}

// If the target were 500 and the contributions 120 and 80, this would store 300. The value can
// drop below 0 when more than the target has come in.
void GuildMenuPromote::Recount() {
    _remainning.SetValue(Rules::kPromoteTarget - Contributed());
}

void GuildMenuPromote::Observe() {
    const auto guild = GuildReplies::Current();
    if (!guild) {
        Flint::FlintLog::LogWarning("GuildMenuPromote: no current guild");
        return;
    }
    platform::WeakRef<GuildMenuPromote> self = this;
    // Handles contributors who join in while the page is open: their amount is subscribed for the
    // total and they get a row. Those already in the table are subscribed by the loop below and
    // get their rows from InitItems.
    _dis.Add(guild->Contribution()->ObserveAdd().Subscribe(
        [self](const platform::rx::DictionaryAddEvent<std::uint32_t, Amount>& added) {
            if (!self || !added.Value)
                return;
            self->_dis.Add(added.Value->Subscribe([self](std::int64_t) {
                if (self)
                    self->Recount();
            }));
            self->InitItem(added.Key, added.Value);
        }));
    for (const auto& [id, amount] : *guild->Contribution())
        if (amount)
            _dis.Add(amount->Subscribe([self](std::int64_t) {
                if (self)
                    self->Recount();
            }));
    // Needed for an empty table, where no amount exists to trigger a count; the remainder is then
    // the full target.
    Recount();
    // Turns the remainder back into the collected sum for the label. Raise is open while something
    // remains and Promote once nothing does, so one of them is enabled at a time.
    _dis.Add(_remainning.Subscribe([self](std::int64_t remaining) {
        if (!self)
            return;
        if (self->_total != nullptr)
            self->_total->SetText(std::to_string(Rules::kPromoteTarget - remaining));
        PromoteEnable(self->_btnPromote, remaining <= 0);
        PromoteEnable(self->_btnRaise, remaining > 0);
        // Has to follow the two lines above, which look only at the remainder and would colour a
        // button again on a guild that is already promoted.
        const auto g = GuildReplies::Current();
        if (g && g->IsPromoted()->Value()) {
            PromoteEnable(self->_btnPromote, false);
            PromoteEnable(self->_btnRaise, false);
        }
    }));
    if (_input != nullptr)
        _input->OnChange.Add([self] {
            if (!self || self->_input == nullptr)
                return;
            // The rules judge the typed text against the remainder and the player's diamonds. Both
            // results are optional: an absent one leaves the button or the text untouched.
            const auto change =
                Rules::ContributionInput(self->_input->Value(), self->_remainning.Value(),
                                         Data::UserData::Instance().Diamond()->Value());
            if (change.ContributeEnabled)
                PromoteEnable(self->_btnRaise, *change.ContributeEnabled);
            if (change.Text)
                self->_input->SetValue(*change.Text);
        });
    // The promotion can arrive without any change of the amounts, so it needs its own
    // subscription. A false value is ignored, because the remainder then decides about the
    // buttons.
    _dis.Add(guild->IsPromoted()->Subscribe([self](bool promoted) {
        if (!self || !promoted)
            return;
        PromoteEnable(self->_btnPromote, false);
        PromoteEnable(self->_btnRaise, false);
    }));
}

void GuildMenuPromote::InitItems() {
    const auto guild = GuildReplies::Current();
    if (!guild)
        return;
    std::vector<std::pair<std::uint32_t, Amount>> rows;
    for (const auto& [id, amount] : *guild->Contribution())
        if (amount)
            rows.emplace_back(id, amount);
    // Creates the rows with the largest contribution first; equal amounts keep the order of the
    // table.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.second->Value() > b.second->Value();
    });
    for (const auto& [id, amount] : rows)
        InitItem(id, amount);
}

void GuildMenuPromote::InitItem(std::uint32_t userid, const Amount& contri) {
    if (_pref == nullptr || _grid == nullptr || !contri)
        return;
    platform::GameObject* row = Flint::FlintExtensions::Clone(_pref);
    row->SetName(std::to_string(userid));
    row->SetActive(true);
    platform::WeakRef<platform::ui::UiLabel> label = row->GetComponent<platform::ui::UiLabel>();
    if (!label)
        label = UI::PartAt<platform::ui::UiLabel>(row, "Label");
    platform::WeakRef<platform::ui::UiGrid> grid = _grid;
    // Entered before the subscription below, since the layout started there sorts by this map and
    // would take an unknown row for 0. The row is also put under the grid first, so that layout
    // includes it.
    _contributionItems[row] = contri;
    row->GetTransform()->SetParent(_grid->GetGameObject()->GetTransform(), false);
    row->GetTransform()->SetLocalScale({1, 1, 1});
    // Updates the text and lays the grid out again, because a new amount can move the row to
    // another place.
    _dis.Add(contri->Subscribe([label, grid, userid](std::int64_t amount) {
        if (label)
            label->SetText(UI::TranslationManager::FormatById(Rules::kContributionRowText,
                                                              ContributorName(userid), amount));
        if (grid)
            grid->Reposition();
    }));
}

void GuildMenuPromote::Raise() {
    const auto guild = GuildReplies::Current();
    if (!guild || guild->IsPromoted()->Value())
        return MenuParts::Float(Rules::kPromotedText);
    // A missing input field is treated like an empty text and goes through the same parsing.
    const auto amount = Rules::ParseAmount(_input != nullptr ? _input->Value() : "");
    // A text that is no amount (or none left to take) is never sent.
    if (!amount || *amount < 1 || *amount > Rules::kPromoteTarget) {
        Flint::FlintLog::Log("GuildMenuPromote: no amount to contribute");
        return;
    }
    // The amount is narrowed only after the range test, so it lies between 1 and kPromoteTarget
    // here. The reply is just shown as text and touches nothing on the page.
    if (auto* rest = Net::OXRestClient::Instance())
        Guild::GuildContributionRaise(
            *rest, static_cast<std::int32_t>(*amount),
            [](const Message::CommonMsgWithParam& reply) { Net::ShowServerText(reply); });
}

void GuildMenuPromote::Promote() {
    const auto guild = GuildReplies::Current();
    // The sum is taken from the guild again at the click, independent of the button's state.
    if (!guild || guild->IsPromoted()->Value() || Contributed() < Rules::kPromoteTarget)
        return MenuParts::Float(Rules::kPromotedText);
    platform::WeakRef<GuildMenuPromote> self = this;
    // Only a success closes the page, through the callback the back button uses too; otherwise it
    // stays open.
    if (auto* rest = Net::OXRestClient::Instance())
        Guild::GuildPromote(*rest, [self](const Message::CommonMsg& reply) {
            if (reply.success() && self && self->OnLayerClosed)
                self->OnLayerClosed();
        });
}

}  // namespace Orvex::Guild
