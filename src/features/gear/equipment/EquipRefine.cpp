/*
 * Runs the refining panel: it shows the piece and its next level's gains, and raises a slot by one
 * level or by several at once. Init binds the piece, takes the slot levels from the embedded slot
 * panel, then works out the price and fills the attribute grid. Both buttons end in a server
 * request, and a successful reply leads to AfterRefine, which redraws everything that depends on
 * the level. Replies and coroutines can outlast the panel, so they hold a WeakRef and test it
 * before touching members.
 */
#include "features/gear/equipment/EquipRefine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/EquipUpgradeTable.h"
#include "features/gear/equipment/EquipInfoBase.h"
#include "features/gear/equipment/EquipPanelParts.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "ui/menu/MenuBase.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment {
namespace {

using Data::UserData;
using platform::GameObject;

using Groups = std::vector<std::pair<std::uint32_t, float>>;

// Sums by attribute id, in the order of first appearance.
Groups Grouped(const Config::ConfigsExtensions::AttributeList& list) {
    // A short vector searched in a line keeps the order of first appearance, which a map would
    // lose; that order becomes the order of the lines on screen.
    Groups groups;
    for (const auto& [id, value] : list) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [id = id](const auto& g) { return g.first == id; });
        if (found == groups.end())
            groups.emplace_back(id, value);
        else
            found->second += value;
    }
    return groups;
}

Config::ConfigsExtensions::AttributeList Attributes(const Data::EquipData& piece,
                                                    std::uint32_t offset) {
    // The offset is added to the refining level, so 0 gives the present values and 1 those of the
    // next level. Upgrade attributes go in front of the base ones, and an id found in both is
    // summed later by Grouped.
    auto list = Config::ConfigsExtensions::GetEquipUpgradeAttributes(&piece, offset);
    auto base = Config::ConfigsExtensions::GetEquipBaseAttributes(&piece, offset);
    list.insert(list.end(), base.begin(), base.end());
    return list;
}

// Nearest integer, halves to the even neighbour (the default rounding mode).
std::int32_t RoundHalfEven(float value) {
    // For example 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace

// Copies only the references to child widgets, each together with the source object. The piece,
// the levels and the callbacks are not carried over, so a clone needs its own Init.
EquipRefine::EquipRefine(const EquipRefine& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    EquipInfoBase.CopyFrom(other.EquipInfoBase, source);
    BtnRefine.CopyFrom(other.BtnRefine, source);
    BtnOneKeyRefine.CopyFrom(other.BtnOneKeyRefine, source);
    Grid.CopyFrom(other.Grid, source);
    AttrPref.CopyFrom(other.AttrPref, source);
}

void EquipRefine::Start() {
    Wire();
}

void EquipRefine::Wire() {
    // Both Start and Init come through here, in either order, so the flag keeps the handlers from
    // being set twice.
    if (_wired)
        return;
    _wired = true;
    GameObject* self = GetGameObject();
    UI::Show(AttrPref.Get(self), false);
    platform::WeakRef<EquipRefine> panel = this;
    if (auto* button = BtnRefine.Get(self))
        button->SetOnClick([panel] {
            if (panel)
                panel->BtnRefineClicked();
        });
    if (auto* button = BtnOneKeyRefine.Get(self))
        button->SetOnClick([panel] {
            if (panel)
                panel->BtnOneKeyRefineClicked();
        });
    _parent = GetComponentInParent<UI::MenuBase>(true);
}

// Gives 0 for a body part outside 0 to 7 or a slot without a level, so callers can use the result
// without a check of their own.
std::uint32_t EquipRefine::SlotLevel() const {
    if (_bodyPart < 0 || _bodyPart >= 8)
        return 0;
    const auto& slot = _userUpgradeData[static_cast<std::size_t>(_bodyPart)];
    return slot ? slot->Value() : 0;
}

void EquipRefine::Init(std::shared_ptr<Data::EquipData> equipdata, std::int32_t bodyPart) {
    Wire();
    _equipData = std::move(equipdata);
    _bodyPart = bodyPart;
    GameObject* self = GetGameObject();
    platform::WeakRef<EquipRefine> panel = this;
    // Only the refining half of the result is kept. The entries are shared reactive properties, so
    // a later level change is seen through them without another Init.
    _userUpgradeData =
        PanelParts::InitSlotPanel(EquipInfoBase.Get(self), _equipData, bodyPart, [panel] {
            // The slot panel's close closes the whole panel, its buttons and back with it.
            if (panel)
                panel->GetGameObject()->SetActive(false);
            if (panel && panel->OnBtnCloseClicked)
                panel->OnBtnCloseClicked();
        }).upgrade;
    // A piece worn from the change list: this panel's figures are its, not the old piece's.
    if (auto* info = EquipInfoBase.Get(self))
        info->OnPieceChanged = [panel](const std::shared_ptr<Data::EquipData>& piece) {
            if (panel)
                panel->Init(piece, panel->_bodyPart);
        };
    self->SetActive(true);
    RecomputePrice();
    StartCoroutine(InitAttrChanges());
}

void EquipRefine::RecomputePrice() {
    const auto table = Config::EquipUpgradeTable::Instance();
    if (!table)
        return;
    const auto& row = table->GetConfigByLevel(UserData::Instance().Level()->Value());
    const std::uint32_t level = SlotLevel();
    if (level >= table->MaxEquipLevel(row))
        return;
    // The price is that of the level to be reached: a slot at level 4 shows the cost of level 5.
    _price = table->GetCostByUpgradeLevel(row, level + 1);
    if (auto* button = BtnRefine.Get(GetGameObject()))
        UI::SetTextAt(button->GetGameObject(), "cost", std::to_string(_price));
}

void EquipRefine::BtnRefineClicked() {
    StartCoroutine(Refine());
}

platform::Routine EquipRefine::Refine() {
    platform::WeakRef<EquipRefine> panel = this;
    platform::Task<Net::OXRestClient*> buy =
        UI::MenuBaseExtensions::Purchase(_parent.Get(), GoldId, _price);
    const bool bought = co_await buy;
    // The purchase may take a while and the panel can be gone by then, so the weak reference is
    // tested before any member is read.
    if (!bought || !panel)
        co_return;
    // Read after the wait, so it reflects the level at this moment. A slot can't pass the hero's
    // level: to go from 12 to 13 the hero must be at least 13.
    const std::uint32_t level = SlotLevel();
    if (UserData::Instance().CurrentLevel()->Value() < level + 1) {
        PanelParts::PopText(LevelLimitTextId);
        co_return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    // Copied out so that the failure message can name the part even when the panel no longer
    // exists.
    const std::int32_t bodyPart = _bodyPart;
    Equipment::EquipUpgrade(
        *rest, static_cast<std::uint32_t>(bodyPart), _price,
        [panel, bodyPart](const Message::CommonMsg& reply) {
            if (!reply.success()) {
                Flint::FlintLog::Log("Part:" + std::to_string(bodyPart) + " 精练失败");
                return;
            }
            if (panel)
                panel->AfterRefine(" Refined. 当前精练等级：");
        });
}

void EquipRefine::AfterRefine(const std::string& what) {
    // The new level isn't passed in; price, attributes and log text all read it from the shared
    // level property.
    RecomputePrice();
    StartCoroutine(InitAttrChanges());
    if (auto* info = EquipInfoBase.Get(GetGameObject())) {
        info->RefreshATK();
        info->CreateAttrs();
    }
    Flint::FlintLog::Log("Part:" + std::to_string(_bodyPart) + what + std::to_string(SlotLevel()),
                         Flint::FlintLogType::UI);
    if (OnEquipRefined)
        OnEquipRefined();
}

// Works only from its arguments, without touching the panel or the store. A refusalTextId other
// than 0 means that nothing should be sent.
EquipRefine::OneKeyPlan EquipRefine::PlanOneKey(const Config::EquipUpgradeTable& table,
                                                const Config::OneLevelEquipUpgrade& row,
                                                std::uint32_t level, std::uint32_t heroLevel,
                                                std::int64_t gold) {
    OneKeyPlan plan;
    if (heroLevel < level + 1 || table.MaxEquipLevel(row) <= level + 1) {
        plan.refusalTextId = LevelLimitTextId;
        return plan;
    }
    // Aims for the next multiple of ten, capped by the hero's level: from 23 the goal is 30, or 27
    // for a hero at 27, and from 30 it is 40. The check above guarantees a target over the present
    // level, so the unsigned difference below can't wrap.
    plan.target = std::min(heroLevel, level - level % 10 + 10);
    std::int64_t sum = 0;
    for (std::uint32_t k = 0; k < plan.target - level; ++k) {
        sum += table.GetCostByUpgradeLevel(row, level + k + 1);
        // Cost and levels are stored only for steps the gold covers. With 250 gold and steps of
        // 100, 110 and 120 the sums are 100, 210 and 330, so the plan is 2 levels for 210.
        if (sum > gold)
            break;
        plan.cost = sum;
        plan.levels = static_cast<std::int32_t>(k + 1);
    }
    if (plan.levels == 0)
        plan.refusalTextId = LackTextId;
    return plan;
}

void EquipRefine::BtnOneKeyRefineClicked() {
    const auto table = Config::EquipUpgradeTable::Instance();
    if (!table)
        return;
    UserData& user = UserData::Instance();
    const auto& row = table->GetConfigByLevel(user.Level()->Value());
    // Level() selects the table row, while CurrentLevel() is the hero level that caps the target.
    const OneKeyPlan plan =
        PlanOneKey(*table, row, SlotLevel(), user.CurrentLevel()->Value(), user.Gold()->Value());
    if (plan.refusalTextId != 0) {
        PanelParts::PopText(plan.refusalTextId);
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    platform::WeakRef<EquipRefine> panel = this;
    Equipment::OneKeyUpgrade(*rest, static_cast<std::uint32_t>(_bodyPart), plan.cost, plan.levels,
                             [panel](const Message::CommonMsg& reply) {
                                 if (reply.success() && panel)
                                     panel->AfterRefine(PanelParts::Says(OneKeyLogTextId));
                             });
}

std::vector<EquipRefine::AttrChange> EquipRefine::AttrChanges(const Data::EquipData& piece) {
    const Groups current = Grouped(Attributes(piece, 0));
    const Groups next = Grouped(Attributes(piece, 1));
    std::vector<AttrChange> changes;
    for (const auto& [id, before] : current) {
        const auto found = std::find_if(next.begin(), next.end(),
                                        [id = id](const auto& g) { return g.first == id; });
        // An attribute missing from either side gets no line. Both values are rounded before they
        // are subtracted, so the shown gain always leads from one rounded figure to the other:
        // 10.4 and 11.5 give 10 and +2.
        if (found != next.end())
            changes.push_back({id, RoundHalfEven(before), RoundHalfEven(found->second)});
    }
    return changes;
}

platform::Routine EquipRefine::InitAttrChanges() {
    platform::WeakRef<EquipRefine> panel = this;
    platform::ui::UiGrid* grid = Grid.Get(GetGameObject());
    if (!grid)
        co_return;
    // The wait is needed only when old lines were removed; an empty grid is filled at once.
    if (PanelParts::ClearGrid(grid))
        co_await platform::NextFrame{};
    if (!panel || !_equipData || !ScreenParts::EquipRow(_equipData->EID()))
        co_return;
    GameObject* prefab = AttrPref.Get(GetGameObject());
    // Fetched anew, since the pointer taken before the wait may no longer be valid.
    grid = Grid.Get(GetGameObject());
    if (!prefab || !grid)
        co_return;
    for (const AttrChange& change : AttrChanges(*_equipData)) {
        GameObject* line = PanelParts::AddClone(prefab, grid);
        UI::MenuBaseExtensions::SetEquipAttributeLabel(
            UI::PartAt<platform::ui::UiLabel>(line, "before"),
            UI::PartAt<platform::ui::UiLabel>(line, "before/txt1"), change.id, change.before);
        UI::MenuBaseExtensions::SetEquipAttributeLabel(
            nullptr, UI::PartAt<platform::ui::UiLabel>(line, "after"), change.id,
            change.after - change.before);
    }
    grid->Reposition();
}

}  // namespace Orvex::Equipment
