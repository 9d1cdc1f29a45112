/*
 * Drives a panel that follows one supporter record's level and rank and lets the player pay for
 * its next evolution. Init binds the widgets, wires the two buttons and subscribes to the record;
 * level changes refresh the cap line and costs, while rank changes decide whether the evolve
 * button is open. A press runs the purchase, then the request, whose callback swaps the normal
 * view for the result view until the player confirms. Table lookups take the current level for
 * what holds now and level + 1 for the next evolution.
 */
#include "features/gear/supporters/SupporterEvolveMenu.h"

#include <exception>

#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "features/gear/supporters/DetailParts.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "ui/widgets/UIJointCenter.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters {
namespace {

using Config::SupportEvolveTable;
using Config::SupportTable;
using Data::UserData;

}  // namespace

void SupporterEvolveMenu::Awake() {
    Bind();
}

void SupporterEvolveMenu::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _rankUpLabel, "Normal/RankUp");
    UI::FindPart(root, _rankBefore, "Result/RankBefore");
    UI::FindPart(root, _rankAfter, "Result/RankAfter");
    UI::FindPart(root, _btnEvolve, "Normal/btnEvolve");
    UI::FindPart(root, _btnConfirmAfterUpgrade, "Result/btnConfirmAfterUpgrade");
    UI::FindPart(root, _jointCenter, "Normal/Costs");
    UI::FindPart(root, _unlockedSkill, "Result/UnlockedSkill");
    DetailParts::ChildrenOf(root->Find("Normal/Costs"), _itemsBox);
    // Bind runs from Awake and again from Init, so these lists are filled just when empty; a
    // second run adds no duplicate, and entries already set are kept.
    if (_hideAfterUpgrade.empty() && root->Find("Normal"))
        _hideAfterUpgrade.emplace_back(root->Find("Normal"));
    if (_showAfterUpgrade.empty() && root->Find("Result"))
        _showAfterUpgrade.emplace_back(root->Find("Result"));
}

void SupporterEvolveMenu::OnDestroy() {
    // The record is shared and can outlive the panel, so its subscriptions are dropped here.
    _watch.Clear();
    Flint::FlintBehaviour::OnDestroy();
}

void SupporterEvolveMenu::Init(SupporterRef sd) {
    Bind();
    _sd = sd;
    platform::WeakRef<SupporterEvolveMenu> self = this;
    if (auto* button = _btnConfirmAfterUpgrade.Get())
        button->SetOnClick([self] {
            if (self)
                self->HideAfterUpgrade();
        });
    if (auto* button = _btnEvolve.Get())
        button->SetOnClick([self] {
            if (self)
                self->StartCoroutine(self->Evolve());
        });
    // The previous supporter's subscriptions go before the null check, so Init with null leaves
    // the panel watching nothing rather than the old record.
    _watch.Clear();
    if (!sd)
        return;
    _watch.Add(sd->Level()->Subscribe([self](std::uint32_t level) {
        if (self)
            DetailParts::Guarded("supporter evolution", [&] { self->OnLevelChange(level); });
    }));
    _watch.Add(sd->Rank()->Subscribe([self](std::uint32_t rank) {
        if (self)
            DetailParts::Guarded("supporter evolution", [&] { self->OnRankChange(rank); });
    }));
}

void SupporterEvolveMenu::OnLevelChange(std::uint32_t level) {
    const auto supporters = SupportTable::Instance();
    const auto evolve = SupportEvolveTable::Instance();
    if (!_sd || !supporters || !evolve)
        return;
    const UserData& user = UserData::Instance();
    // At the highest level open to this player there is no next evolution to price, so the panel
    // is hidden before any level + 1 lookup.
    if (level >= supporters->GetMaxLevel(supporters->GetSupporterConfigById(_sd->ID()), user)) {
        GetGameObject()->SetActive(false);
        return;
    }
    const auto& row = evolve->GetSupporterEvolveConfigByID(_sd->ID());
    const std::uint32_t cap = evolve->GetMaxRankByLevel(row, level);
    // This handler can close the button but leaves opening it to OnRankChange, which also checks
    // the highest level.
    if (_sd->Rank()->Value() < cap) {
        if (auto* button = _btnEvolve.Get())
            button->SetIsEnabled(false);
    }
    if (auto* label = _rankUpLabel.Get())
        label->SetText(UI::TranslationManager::FormatById(
            kCapLineTextId, cap, evolve->GetMaxRankByLevel(row, level + 1)));
    const SupportEvolveTable::Costs* costs =
        SupportEvolveTable::GetCostRequirementByLevel(row, level + 1);
    // No cost row counts as zero costs and hides the cells. With two costs and four cells, cells 0
    // and 1 are filled and cells 2 and 3 are switched off.
    const int count = costs ? costs->size() : 0;
    for (std::size_t i = 0; i < _itemsBox.size(); ++i) {
        UI::ItemBox* cell = _itemsBox[i].Get();
        if (!cell)
            continue;
        const bool shown = static_cast<int>(i) < count;
        cell->GetGameObject()->SetActive(shown);
        if (shown) {
            const auto& cost = costs->Get(static_cast<int>(i));
            cell->SetDescription(cost.item(), static_cast<std::int64_t>(cost.num()), _normalColor,
                                 _insufficientColor);
        }
    }
    if (auto* joint = _jointCenter.Get())
        joint->Reposition();
}

// Opens the button when the rank has reached the current level's cap and the level is not the
// evolve table's highest for this player. With a cap of 20, rank 19 keeps it closed and rank 20
// opens it.
void SupporterEvolveMenu::OnRankChange(std::uint32_t rank) {
    const auto evolve = SupportEvolveTable::Instance();
    auto* button = _btnEvolve.Get();
    if (!_sd || !evolve || !button)
        return;
    const auto& row = evolve->GetSupporterEvolveConfigByID(_sd->ID());
    const std::uint32_t level = _sd->Level()->Value();
    if (rank < evolve->GetMaxRankByLevel(row, level)) {
        button->SetIsEnabled(false);
        return;
    }
    button->SetIsEnabled(level != SupportEvolveTable::GetMaxLevel(row, UserData::Instance()));
}

platform::Routine SupporterEvolveMenu::Evolve() {
    const auto evolve = SupportEvolveTable::Instance();
    auto* rest = Net::OXRestClient::Instance();
    if (!_sd || !evolve || !rest)
        co_return;
    // Held locally because Init may give the panel another supporter during the purchase; the
    // request then still names the one whose costs were listed.
    const SupporterRef sd = _sd;
    const auto& row = evolve->GetSupporterEvolveConfigByID(sd->ID());
    std::vector<std::uint32_t> ids;
    std::vector<std::int64_t> counts;
    if (const auto* costs =
            SupportEvolveTable::GetCostRequirementByLevel(row, sd->Level()->Value() + 1)) {
        for (const auto& cost : *costs) {
            ids.push_back(cost.item());
            counts.push_back(cost.num());
        }
    }
    platform::WeakRef<SupporterEvolveMenu> self = this;
    Net::OXRestClient* const paid =
        co_await UI::MenuBaseExtensions::Purchase(nullptr, std::move(ids), std::move(counts));
    // Ends here when the purchase yields no client or the panel has gone while it was awaited; no
    // request is sent in either case.
    if (!paid || !self)
        co_return;
    Supporters::RequestEvolveSupporter(*rest, sd->ID(), [self] {
        if (self)
            self->ShowAfterEvolve();
    });
}

void SupporterEvolveMenu::ShowAfterEvolve() {
    for (const auto& go : _hideAfterUpgrade)
        UI::Show(go.Get(), false);
    for (const auto& go : _showAfterUpgrade)
        UI::Show(go.Get(), true);
    const auto evolve = SupportEvolveTable::Instance();
    const auto supporters = SupportTable::Instance();
    if (!_sd || !evolve || !supporters)
        return;
    // The record's level is taken as already raised, so level - 1 is the one just left: after
    // going from 2 to 3, the labels show the caps of levels 2 and 3.
    const std::uint32_t level = _sd->Level()->Value();
    const auto& row = evolve->GetSupporterEvolveConfigByID(_sd->ID());
    if (auto* label = _rankBefore.Get())
        label->SetText(platform::SafeFormat("Lv.{0}", evolve->GetMaxRankByLevel(row, level - 1)));
    if (auto* label = _rankAfter.Get())
        label->SetText(platform::SafeFormat("Lv.{0}", evolve->GetMaxRankByLevel(row, level)));
    platform::GameObject* cell = _unlockedSkill.Get();
    if (!cell)
        return;
    const std::uint32_t rank = _sd->Rank()->Value();
    const std::uint32_t skillLevel = _sd->SkillLevel()->Value();
    const auto& skills = supporters->GetSupporterConfigById(_sd->ID()).skill();
    // True for a skill that is locked at the old level and unlocked at the new one. Rank is the
    // same in both calls, so the level alone makes the difference.
    const auto opened = [&](auto unlocked, std::int32_t index) {
        return !unlocked(level - 1, rank, index) && unlocked(level, rank, index);
    };
    // One skill is shown at most: the active one first, then the passive one, then the first
    // captain skill in index order. An id of 0 is passed over.
    if (skills.activeskill() != 0 && opened(SupportTable::IsSkillUnlocked, 0)) {
        SupporterCardSeams::ShowSkill(cell, skills.activeskill(), skillLevel);
    } else if (skills.passiveskill() != 0 && opened(SupportTable::IsSkillUnlocked, 1)) {
        SupporterCardSeams::ShowSkill(cell, skills.passiveskill(), skillLevel);
    } else {
        int found = -1;
        for (int i = 0; i < skills.leaderskill_size(); ++i) {
            if (skills.leaderskill(i) != 0 && opened(SupportTable::IsCaptainSkillUnlocked, i)) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            cell->SetActive(false);
            return;
        }
        SupporterCardSeams::ShowSkill(cell, skills.leaderskill(found), 1);
    }
    // Done after ShowSkill, on the text the label then holds, so that the marker is not shown to
    // the player.
    if (platform::GameObject* go = cell->Find("SkillDescription")) {
        if (auto* label = go->GetComponent<platform::ui::UiLabel>()) {
            std::string text = label->Text();
            DetailParts::RemoveAll(text, _colorForReplace);
            label->SetText(std::move(text));
        }
    }
}

void SupporterEvolveMenu::HideAfterUpgrade() {
    for (const auto& go : _hideAfterUpgrade)
        UI::Show(go.Get(), true);
    for (const auto& go : _showAfterUpgrade)
        UI::Show(go.Get(), false);
}

}  // namespace Orvex::Supporters
