// The role menu's equipment side: the tab switch, the slots with their levels and gem holes, the
// fashion slots, the routing of a slot click to the equipment feature's panels, one-key equip and
// one-key refine.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "Configs/Equip.pb.h"
#include "Configs/EquipUpgrade.pb.h"
#include "Configs/Gem.pb.h"
#include "Configs/GemPosition.pb.h"
#include "Configs/Show.pb.h"
#include "Configs/EquipEvolve.pb.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/ShowTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipmentSeam.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/hero/RoleMenuLogic.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "Messages/EquipMsg.pb.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CombineLatest.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "state/records/FashionData.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Hero {
namespace {

using Data::UserData;
using platform::GameObject;
using platform::ui::UiSprite;

// Draws worn equipment, gems and fashions onto the role menu's slot buttons and routes slot clicks
// to the panels that EquipmentSeam fills. A click stores the slot number, read from the button's
// name, in _bodyPart; the panels, their callbacks and the redraw after an evolve take the slot
// from there, so it has to be set before any of them runs. ShowEquipInfo and ShowEquipList record
// the opened view in state. Slots count from 0 here, while UserData's Equip, Upgrade, Gem and
// Fashion accessors count from 1. Subscriptions and panel callbacks hold a WeakRef to the menu and
// test it before use.
void Log(const std::string& line) {
    Flint::FlintLog::LogError("role menu: " + line, Flint::FlintLogType::UI);
}

// A null parent, a missing child or a child without a UiSprite makes this a no-op, so callers can
// pass the result of a lookup straight in. An empty sprite name is how the callers blank an icon.
void Sprite(GameObject* parent, std::string_view name, std::string sprite) {
    GameObject* go = parent ? parent->Find(name) : nullptr;
    if (auto* s = go ? go->GetComponent<UiSprite>() : nullptr)
        s->SetSpriteName(std::move(sprite));
}

// Null when the table is not there or has no such id; callers test the result and fall back to the
// empty look.
const Config::OneEquip* EquipRow(std::uint32_t eid) {
    const auto table = Config::EquipTable::Instance();
    const auto* entry = table ? table->Contents().Find(eid) : nullptr;
    return entry ? &entry->value() : nullptr;
}

// Takes the 0-based slot, so slot 0 reads Equip(1). The result can be null, and a record with EID
// 0 also counts as nothing worn.
std::shared_ptr<Data::EquipData> Worn(int slot) {
    return UserData::Instance().Equip(slot + 1)->Value();
}

// The button's name is its slot number: "5" gives 5. A null button, or a name that does not start
// with a number or overflows an int, gives -1, which the click handlers treat as no slot.
int SlotOf(GameObject* btn) {
    try {
        return btn ? std::stoi(btn->Name()) : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// The tab sprites are mirrored while the fashion side shows.
void TabLook(GameObject* tab, bool selected, bool flipped) {
    if (!tab)
        return;
    if (auto* sprite = tab->GetComponent<UiSprite>())
        sprite->SetFlip(flipped ? UiSprite::Flip::Horizontally : UiSprite::Flip::Nothing);
    if (selected) {
        UI::GreyButton(tab);
    } else {
        Flint::FlintExtensions::BeColours(tab);
    }
    if (GameObject* label = tab->FindDescendant("Label"))
        if (auto* l = label->GetComponent<platform::ui::UiLabel>()) {
            UI::UIStyleForOX::Instance().ApplyTo(
                *l, selected ? UI::UIStyleType::TabSelected : UI::UIStyleType::TabUnselected);
            // Set after the style, so the caption stays at 20 whatever size the style brings.
            l->SetFontSize(20);
        }
}

bool GuideFinished(std::uint32_t id) {
    return UserData::Instance().IsGuideFinished(id);
}

// The evolve row of slot s at its upgrade level; the table's error when there is none.
const Config::OneEquipEvolve& EvolveRow(int slot) {
    // Callers run this inside a try block, since a missing table throws. Unlike the Equip and
    // Upgrade accessors, the upgrade level list is indexed from 0, so the slot goes in unshifted.
    const auto table = Config::EquipEvolveTable::Instance();
    if (!table)
        throw std::runtime_error("no equipment evolve table");
    const UserData& user = UserData::Instance();
    return table->GetConfigByUpgradeLevel(
        table->GetEvolveConfigByLevel(user.Level()->Value()),
        user.GetAllEquipUpgradeLevels()[static_cast<std::size_t>(slot)]);
}

bool NeedsEvolve(int slot) {
    const auto table = Config::EquipUpgradeTable::Instance();
    bool isNeedEvolve = false;
    // Only the out-parameter matters here; CanUpgrade's own result is ignored. Without the table
    // the flag keeps its false, so no slot asks for an evolve.
    if (table)
        table->CanUpgrade(static_cast<std::uint32_t>(slot + 1), UserData::Instance(), isNeedEvolve);
    return isNeedEvolve;
}

}  // namespace

// Works in two modes. While the guide is unfinished it only subscribes to the eight upgrade levels
// and leaves the choice of a slot to OnEquipUpgradeLevelChange. Once the guide is finished it
// looks through the slots a single time and points targetEquip at the first one that needs an
// evolve and whose two costs are in the bag.
void RoleMenuLogic::InitEvolveGuide() {
    platform::WeakRef<RoleMenuLogic> self = this;
    if (!GuideFinished(kEvolveGuide)) {
        for (int s = 0; s < 8; ++s)
            UserData::Instance()
                .Upgrade(s + 1)
                ->Subscribe([self, s](std::uint32_t) {
                    if (self)
                        self->OnEquipUpgradeLevelChange(s);
                })
                .AddTo(_subscriptions);
        return;
    }
    const UserData& user = UserData::Instance();
    for (int s = 0; s < 8; ++s) {
        try {
            if (!NeedsEvolve(s))
                continue;
            const auto& row = EvolveRow(s);
            // A row whose first cost id is 0 is passed over, as is one the player cannot pay for
            // in full; the search then goes on with the next slot.
            if (row.cost1id() == 0 || user.GetItemCount(row.cost1id()) < row.cost1() ||
                user.GetItemCount(row.cost2id()) < row.cost2())
                continue;
            targetEquip = Part(BtnBodyParts[s]);
            return;
        } catch (const std::exception& e) {
            // A failed lookup ends the whole search instead of skipping the slot, and targetEquip
            // stays as it was.
            Log(std::string("evolve guide: ") + e.what());
            return;
        }
    }
}

// Does not look at the item counts itself: it subscribes to them, so the guide can start later,
// when the missing materials arrive. The guide is tested again here because it may have been
// finished since InitEvolveGuide subscribed.
void RoleMenuLogic::OnEquipUpgradeLevelChange(int index) {
    if (GuideFinished(kEvolveGuide) || !NeedsEvolve(index))
        return;
    // Ids and amounts are copied out of the row because the subscriptions below run long after
    // this call and must not hold a reference into the table.
    std::uint32_t id1 = 0, id2 = 0;
    std::int64_t need1 = 0, need2 = 0;
    try {
        const auto& row = EvolveRow(index);
        id1 = row.cost1id();
        id2 = row.cost2id();
        need1 = row.cost1();
        need2 = row.cost2();
    } catch (const std::exception& e) {
        Log(std::string("evolve guide: ") + e.what());
        return;
    }
    if (id1 == 0)
        return;
    platform::WeakRef<RoleMenuLogic> self = this;
    const auto reached = [self, index](bool enough) {
        if (!self || !enough)
            return;
        // The target is set before the guide is triggered, so that a guide step that reads
        // targetEquip already finds this slot's button.
        self->targetEquip = self->Part(self->BtnBodyParts[static_cast<std::size_t>(index)]);
        if (auto* guides = Guide::GuideManager2::Instance())
            guides->TriggerGuide(kEvolveGuide);
    };
    UserData& user = UserData::Instance();
    ++_evolveWatches;
    // With two materials both counts have to be high enough at the same time, hence the combined
    // stream. With a second id of 0 there is no second item to wait for, and the first count
    // decides alone.
    if (id2 != 0)
        platform::rx::CombineLatest(
            user.GetItemCountObservable(id1), user.GetItemCountObservable(id2),
            [need1, need2](std::int64_t a, std::int64_t b) { return a >= need1 && b >= need2; })
            .Subscribe(reached)
            .AddTo(_subscriptions);
    else
        user.GetItemCountObservable(id1)
            .Subscribe([reached, need1](std::int64_t a) { reached(a >= need1); })
            .AddTo(_subscriptions);
}

void RoleMenuLogic::ChangeToEquip() {
    if (GO* f = Part(FashionUI))
        f->SetActive(false);
    if (GO* e = Part(EquipUI))
        e->SetActive(true);
    // Both tabs are restyled on each switch, since selecting one has to undo the selected look of
    // the other. The last argument is the mirroring, off for both on this side and on for both on
    // the fashion side.
    TabLook(Part(BtnEquip), true, false);
    TabLook(Part(BtnFashion), false, false);
}

void RoleMenuLogic::ChangeToFashion() {
    if (GO* e = Part(EquipUI))
        e->SetActive(false);
    if (GO* f = Part(FashionUI))
        f->SetActive(true);
    TabLook(Part(BtnEquip), false, true);
    TabLook(Part(BtnFashion), true, true);
}

// With part from 0 to 7 only that slot is redrawn; any other value, -1 by convention, redraws all
// eight. The single redraw takes the slot as filled without checking, so a slot that turns out to
// have no table row is logged and drawn empty. The full pass tests for a worn piece first, so
// slots that are merely empty are not logged.
void RoleMenuLogic::InitEquips(int part) {
    const auto draw = [this](int s, bool present) {
        GO* face = SlotFace(Part(BtnBodyParts[s]));
        if (!face)
            return;
        const Config::OneEquip* row = nullptr;
        if (present) {
            const auto worn = Worn(s);
            row = worn ? EquipRow(worn->EID()) : nullptr;
            if (!row)
                Log("slot " + std::to_string(s) + ": no equipment row " +
                    std::to_string(worn ? worn->EID() : 0));
        }
        if (row) {
            // The rank picks both the background and the level frame: rank 3 shows "btn_Lv3".
            const std::uint32_t rank = Config::EquipTable::GetRank(*row);
            if (Equipment::EquipItem::_enableBg)
                Sprite(face, "di", Equipment::EquipItem::GetBgName(rank));
            UI::ShowAt(face, "icon", true);
            Sprite(face, "icon", Config::EquipTable::GetANI(*row));
            UI::ShowAt(face, "bg_lv", true);
            Sprite(face, "bg_lv", "btn_Lv" + std::to_string(rank));
            UI::ShowAt(face, "baseIcon", false);
        } else {
            // An empty slot borrows the background of rank 1 and shows the placeholder in
            // "baseIcon". The icon is blanked so that a removed piece does not stay visible under
            // it.
            if (Equipment::EquipItem::_enableBg)
                Sprite(face, "di", Equipment::EquipItem::GetBgName(1));
            Sprite(face, "icon", "");
            UI::ShowAt(face, "bg_lv", false);
            UI::ShowAt(face, "baseIcon", true);
        }
    };
    if (part >= 0 && part < 8) {
        draw(part, true);
        return;
    }
    for (int s = 0; s < 8; ++s) {
        const auto worn = Worn(s);
        draw(s, worn && worn->EID() != 0);
    }
}

// Counts the holes whose unlock condition holds and grows each slot's grid to that number.
// Children are only added, never removed, so repeated calls create nothing new until another hole
// unlocks.
void RoleMenuLogic::UpdateGemCount() {
    const auto positions = Config::GemPositionTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    for (int s = 0; s < 8; ++s) {
        GO* grid = SlotFace(Part(BtnBodyParts[s]));
        grid = grid ? grid->Find("Grid") : nullptr;
        if (!grid)
            continue;
        int n = 0;
        for (int h = 0; h < 3; ++h) {
            // Holes are numbered in rows of eight, one row per hole index: slot 2, hole 1 has the
            // key 8 * 1 + 2 + 1 = 11.
            const auto* entry = positions ? positions->Contents().Find(8 * h + s + 1) : nullptr;
            try {
                if (entry && conditions &&
                    conditions->CanUnlock(UserData::Instance(), entry->value().unlock(),
                                          std::int64_t{entry->value().param()}))
                    ++n;
            } catch (const std::exception& e) {
                // A condition that throws leaves just this hole uncounted; the remaining holes are
                // still tested.
                Log(std::string("gem hole condition: ") + e.what());
            }
        }
        GO* templ = Part(GemPref);
        bool added = false;
        while (templ && grid->GetTransform()->ChildCount() < n) {
            GO* hole = GameObject::Instantiate(templ, grid);
            // The template is kept hidden, so its copy has to be switched on.
            hole->SetActive(true);
            hole->GetTransform()->SetLocalScale({1, 1, 1});
            added = true;
        }
        if (added)
            if (auto* g = grid->GetComponent<platform::ui::UiGrid>())
                g->Reposition();
    }
    // New holes come up with the template's looks, so all of them are drawn once the grids have
    // grown.
    UpdateGems(-1, -1);
}

// A negative argument means all: -1, -1 covers the eight slots and three holes, while 2, 1 redraws
// only hole 1 of slot 2.
void RoleMenuLogic::UpdateGems(int bodyPart, int holeIndex) {
    const UserData& user = UserData::Instance();
    const auto gems = Config::GemTable::Instance();
    for (int s = bodyPart < 0 ? 0 : bodyPart; s < (bodyPart < 0 ? 8 : bodyPart + 1); ++s) {
        GO* grid = SlotFace(Part(BtnBodyParts[s]));
        grid = grid ? grid->Find("Grid") : nullptr;
        if (!grid)
            continue;
        for (int h = holeIndex < 0 ? 0 : holeIndex; h < (holeIndex < 0 ? 3 : holeIndex + 1); ++h) {
            // Holes that are not unlocked have no child in the grid, so there is nothing to draw
            // for them.
            if (h >= grid->GetTransform()->ChildCount())
                continue;
            GO* hole = grid->GetTransform()->GetChild(h)->GetGameObject();
            // The same number is a bit in EquipSocket and, plus one, the index of the gem: slot 2,
            // hole 1 gives k = 10, so bit 10 and Gem(11). The highest k is 8 * 2 + 7 = 23, which
            // fits the 32-bit mask.
            const int k = 8 * h + s;
            const bool punched =
                (static_cast<std::uint32_t>(user.EquipSocket()->Value()) >> k) & 1U;
            const std::uint32_t gem = user.Gem(k + 1)->Value();
            // Picks which of the hole's children "0", "1" and "2" shows: not punched, punched but
            // empty, or holding a gem. The punched bit wins, so a gem value behind an unpunched
            // hole is not drawn.
            const int look = !punched ? 0 : gem == 0 ? 1 : 2;
            for (int i = 0; i < 3; ++i)
                UI::ShowAt(hole, std::to_string(i), i == look);
            if (look != 2)
                continue;
            GO* filled = hole->Find("2");
            try {
                Sprite(filled, "gem",
                       "Gem" + std::to_string(gems ? gems->GetGemById(gem).color() : 0));
            } catch (const std::exception& e) {
                Log(e.what());
                Sprite(filled, "gem", "");
            }
        }
    }
}

void RoleMenuLogic::InitFashions() {
    // Earlier subscriptions are dropped first, so calling this again does not leave two handlers
    // drawing the same slot.
    for (auto& d : _fashionDis)
        d.Dispose();
    platform::WeakRef<RoleMenuLogic> self = this;
    for (int f = 0; f < 4; ++f)
        _fashionDis[f] = UserData::Instance().Fashion(f + 1)->Subscribe(
            [self, f](const std::shared_ptr<Data::FashionData>& fashion) {
                if (!self)
                    return;
                GO* face = SlotFace(self->Part(self->BtnFashionParts[f]));
                if (fashion && fashion->ID() != 0) {
                    const auto show = Config::ShowTable::Instance();
                    const auto* row = show ? show->GetShowConfig(fashion->ID()) : nullptr;
                    if (!row)
                        Log("no show row " + std::to_string(fashion->ID()));
                    Sprite(face, "icon", row ? row->ani() : "");
                    UI::ShowAt(face, "baseIcon", false);
                } else {
                    Sprite(face, "icon", "");
                    UI::ShowAt(face, "baseIcon", true);
                }
                // Cleared on each fashion change, whether a fashion was put on, swapped or taken
                // off.
                self->_playerUi = nullptr;
            });
}

void RoleMenuLogic::ShowViewHolder(bool resetState) {
    if (GO* holder = Part(ViewHolder))
        holder->SetActive(true);
    // Callers that merely back out of a click pass false, which leaves state as it was before the
    // click.
    if (resetState)
        state = 0;
}

void RoleMenuLogic::ShowFashion(GO* btn) {
    // The model is hidden before it is known whether a list can open, so the early return has to
    // bring it back.
    if (GO* holder = Part(ViewHolder))
        holder->SetActive(false);
    _bodyPart = SlotOf(btn);
    auto* seam = Equipment::EquipmentSeam::Current();
    GO* list = Part(FashionList);
    if (!seam || !list || _bodyPart < 0) {
        Flint::FlintLog::Log("role menu: no fashion list for slot " + std::to_string(_bodyPart),
                             Flint::FlintLogType::UI);
        ShowViewHolder(false);
        return;
    }
    platform::WeakRef<RoleMenuLogic> self = this;
    seam->InitPanel(*list, _bodyPart, {}, [self] {
        if (self)
            self->ShowViewHolder(true);
    });
}

bool RoleMenuLogic::IsNeedEvo() const {
    return _bodyPart >= 0 && NeedsEvolve(_bodyPart);
}

void RoleMenuLogic::ShowEquipInfo(GO* btn) {
    // Hidden up front for whichever panel opens; the exits here that open nothing call
    // ShowViewHolder(false) to undo it.
    if (GO* holder = Part(ViewHolder))
        holder->SetActive(false);
    _bodyPart = SlotOf(btn);
    if (_bodyPart < 0 || _bodyPart > 7) {
        ShowViewHolder(false);
        return;
    }
    const auto worn = Worn(_bodyPart);
    auto* seam = Equipment::EquipmentSeam::Current();
    if (worn && worn->EID() != 0) {
        // IsNeedEvo reads _bodyPart, so it can only be asked after the slot has been stored. A
        // worn piece opens the evolve panel when it has to evolve before it can be refined
        // further, and the refine panel otherwise.
        const bool evolve = IsNeedEvo();
        GO* panel = Part(evolve ? EquipEvo : EquipRefine);
        if (!seam || !panel) {
            Flint::FlintLog::Log("role menu: no detail panel for slot " + std::to_string(_bodyPart),
                                 Flint::FlintLogType::UI);
            ShowViewHolder(false);
            return;
        }
        // Both detail panels serve the same slot, so the one not wanted is closed before the other
        // is filled.
        if (GO* other = Part(evolve ? EquipRefine : EquipEvo))
            other->SetActive(false);
        InitDetailPanel(*panel, evolve);
        state = evolve ? 3 : 2;
        return;
    }
    bool fits = false;
    // Nothing is worn, so the list is worth opening only if some owned piece fits. GetSlot counts
    // from 1, so _bodyPart 4 matches slot 5.
    for (const auto& owned : *UserData::Instance().Equips()) {
        const auto* row = owned ? EquipRow(owned->EID()) : nullptr;
        if (row && Config::EquipTable::GetSlot(*row) == static_cast<std::uint32_t>(_bodyPart + 1)) {
            fits = true;
            break;
        }
    }
    if (fits)
        ShowEquipList(btn);
    else
        ShowViewHolder(false);
}

// The button argument is unused: the slot comes from _bodyPart, which the caller must have set.
// btnWear and state change only when the seam hands back a wear button.
void RoleMenuLogic::ShowEquipList(GO*) {
    auto* seam = Equipment::EquipmentSeam::Current();
    GO* list = Part(EquipList);
    if (!seam || !list) {
        Flint::FlintLog::Log("role menu: no equipment list for slot " + std::to_string(_bodyPart),
                             Flint::FlintLogType::UI);
        ShowViewHolder(false);
        return;
    }
    if (auto* wear = seam->InitEquipList(*list, _bodyPart)) {
        btnWear = wear;
        state = 1;
    }
}

void RoleMenuLogic::InitDetailPanel(GO& panel, bool evolve) {
    auto* seam = Equipment::EquipmentSeam::Current();
    if (!seam)
        return;
    platform::WeakRef<RoleMenuLogic> self = this;
    // Closing the evolve panel keeps the state; closing the refine panel goes back to the model.
    seam->InitPanel(
        panel, _bodyPart,
        [self, evolve] {
            if (self && evolve)
                self->OnEquipEvolved();
            else if (self)
                self->OnEquipRefined();
        },
        [self, evolve] {
            if (self)
                self->ShowViewHolder(!evolve);
        });
}

// A refine can bring the piece to the point where it must evolve; the refine panel then gives way
// to the evolve panel for the same slot.
void RoleMenuLogic::OnEquipRefined() {
    if (IsNeedEvo()) {
        if (GO* refine = Part(EquipRefine))
            refine->SetActive(false);
        if (GO* evo = Part(EquipEvo))
            InitDetailPanel(*evo, true);
    }
    // A running guide goes on from the model: the refine panel closes as its button would.
    const auto* guides = Guide::GuideManager2::Instance();
    GO* refine = Part(EquipRefine);
    if (guides && guides->CurrentGuide() && refine)
        if (GO* close = refine->FindDescendant("btnClose"))
            platform::ui::UiEventListener::Get(close)->OnClick();
}

void RoleMenuLogic::OnEquipEvolved() {
    if (GO* evo = Part(EquipEvo))
        evo->SetActive(false);
    if (GO* refine = Part(EquipRefine))
        InitDetailPanel(*refine, false);
    // The evolve may have changed the piece's look, so its slot is redrawn. The one-key button is
    // refreshed too, because RefineCap leaves out slots that wait for an evolve and this one may
    // now count again.
    InitEquips(_bodyPart);
    RefreshBtnOneKeyRefine();
}

// Gives the level a one-key refine may raise the slot to. takesPart is false, with a cap of 0,
// when nothing is worn, the table is missing or the piece must evolve first; callers have to test
// it before using the cap.
std::int64_t RoleMenuLogic::RefineCap(int slot, bool& takesPart) {
    takesPart = false;
    const UserData& user = UserData::Instance();
    const auto worn = user.Equip(slot + 1)->Value();
    const auto table = Config::EquipUpgradeTable::Instance();
    if (!worn || worn->ID() == 0 || !table)
        return 0;
    bool isNeedEvolve = false;
    table->CanUpgrade(static_cast<std::uint32_t>(slot + 1), user, isNeedEvolve);
    if (isNeedEvolve)
        return 0;
    takesPart = true;
    const std::int64_t level = user.Upgrade(slot + 1)->Value();
    const std::int64_t max = table->MaxEquipLevel(table->GetConfigByLevel(user.Level()->Value()));
    const std::int64_t hero = user.CurrentLevel()->Value();
    // The step ends at the next multiple of ten above the current level: 23 gives 23 - 3 + 10 =
    // 30, and 30 gives 40. The table's maximum and the hero's level can lower it, even to the
    // current level, which leaves nothing to raise.
    return std::min({max, hero, level - level % 10 + 10});
}

std::int64_t RoleMenuLogic::RefineCost() {
    const UserData& user = UserData::Instance();
    const auto table = Config::EquipUpgradeTable::Instance();
    std::int64_t cost = 0;
    for (int s = 0; s < 8; ++s) {
        bool takesPart = false;
        const std::int64_t cap = RefineCap(s, takesPart);
        if (!takesPart)
            continue;
        // The table needs no null test here, because takesPart is set only after RefineCap has
        // found it.
        const auto& row = table->GetConfigByLevel(user.Level()->Value());
        // Sums the cost of each level still to gain: from 23 with a cap of 30 that is levels 24 to
        // 30. A cap at or below the current level adds nothing.
        for (std::int64_t t = user.Upgrade(s + 1)->Value() + 1; t <= cap; ++t)
            cost += table->GetCostByUpgradeLevel(row, static_cast<std::uint32_t>(t));
    }
    return cost;
}

void RoleMenuLogic::RefreshBtnOneKeyRefine() {
    GO* equip = Part(btnOneKeyChangeEquip);
    // While the one-key equip button shows, this one is left untouched.
    if (equip && equip->ActiveSelf())
        return;
    bool shown = false;
    try {
        for (int s = 0; s < 8 && !shown; ++s) {
            bool takesPart = false;
            const std::int64_t cap = RefineCap(s, takesPart);
            // One slot with a level left to gain is enough, and the loop stops there. Gold is not
            // considered, since the click handler offers the purchase itself.
            shown = takesPart && cap > UserData::Instance().Upgrade(s + 1)->Value();
        }
    } catch (const std::exception& e) {
        Log(e.what());
        shown = false;
    }
    if (GO* refine = Part(btnOneKeyRefine))
        refine->SetActive(shown && Equipment::EquipmentSeam::Current() != nullptr);
}

platform::Routine RoleMenuLogic::OnOnkeyRefineClicked(GO*) {
    platform::WeakRef<RoleMenuLogic> self = this;
    auto* seam = Equipment::EquipmentSeam::Current();
    if (!seam)
        co_return;
    platform::Task<bool> first = seam->OneKeyUpgrade();
    co_await first;
    // The menu can be destroyed while the coroutine is suspended, so self is tested after each
    // wait whose continuation still uses the menu.
    if (!self)
        co_return;
    std::int64_t cost = 0;
    try {
        // Has to follow the first upgrade, because it prices the levels that are still missing
        // after it. A cost of 0 means that nothing is left to buy.
        cost = RefineCost();
    } catch (const std::exception& e) {
        Log(e.what());
        co_return;
    }
    if (cost <= 0)
        co_return;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(self.Get(), kGold, cost);
    if (!co_await paid || !self)
        co_return;
    // The seam is fetched again, since the pointer from before the waits may no longer be current.
    if (auto* again = Equipment::EquipmentSeam::Current()) {
        platform::Task<bool> second = again->OneKeyUpgrade();
        co_await second;
    }
}

void RoleMenuLogic::OneKeyChangeEquip() {
    auto* seam = Equipment::EquipmentSeam::Current();
    if (!seam)
        return;
    platform::WeakRef<RoleMenuLogic> self = this;
    seam->OneKeyEquip([self](const Message::EquipMsg& reply) {
        // Any slot may have changed, so all eight are redrawn, and only when the server reports
        // success.
        if (self && reply.success())
            self->InitEquips(-1);
    });
}

}  // namespace Orvex::Hero
