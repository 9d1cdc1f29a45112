/*
 * Shows one worn piece with its attributes, refining level, red points and three gem holes, and
 * handles the clicks that change the piece, punch a hole or insert a gem. Init can run again for
 * another piece or position: it fetches the UserData properties once, subscribes to them and
 * redraws, while Start wires the clicks. A socket is numbered bodyPart + hole * 8, giving 0 to 23
 * for eight positions and three holes; UserData getters and the position table count the same
 * sockets from 1. Changed gem values come back through the subscriptions into OnGemChanged, and a
 * piece picked in the list comes back through Init.
 */
#include "features/gear/equipment/EquipInfoBase.h"

#include <exception>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipList.h"
#include "features/gear/equipment/EquipPanelParts.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "features/gear/equipment/GemSelect.h"
#include "framework/AtlasManager.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/RedPointHelper.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment {
namespace {

using Data::RedPointCondition;
using Data::UserData;
using platform::GameObject;

// The first child label of a line (its number).
platform::ui::UiLabel* FirstChildLabel(GameObject* line) {
    platform::Transform* t = line ? line->GetTransform() : nullptr;
    return t && t->ChildCount() > 0
               ? t->GetChild(0)->GetGameObject()->GetComponent<platform::ui::UiLabel>()
               : nullptr;
}

// Hole objects are named by their number. A name that does not start with a number gives -1, and
// both callers refuse results outside 0 to 2.
std::int32_t HoleNumber(const GameObject* hole) {
    try {
        return std::stoi(hole->Name());
    } catch (const std::exception&) {
        return -1;
    }
}

// Keys start at 1, so callers add 1 to the socket number. Null covers a missing table as well as a
// missing row.
const Config::OneGemPosition* PositionRow(std::uint32_t key) {
    const auto table = Config::GemPositionTable::Instance();
    const auto* entry = table ? table->Contents().Find(key) : nullptr;
    return entry ? &entry->value() : nullptr;
}

// Growing the list fills the gap with the same condition: index 1 on an empty list sets entries 0
// and 1. Callers therefore set index 0 before index 1, or overwrite it later.
void SetCondition(UI::RedPointHelper* helper, std::size_t index, RedPointCondition condition) {
    if (!helper)
        return;
    auto& conditions = helper->Conditions();
    if (conditions.size() <= index)
        conditions.resize(index + 1, condition);
    conditions[index] = condition;
}

void LogSocketError(std::int32_t hole, std::uint32_t gemKey, const std::exception& e) {
    Flint::FlintLog::LogError("gem socket " + std::to_string(hole) + " holds gem " +
                                  std::to_string(gemKey) + ": " + e.what(),
                              Flint::FlintLogType::UI);
}

// Works only while the enumerators of one kind follow each other without gaps, in the order of the
// positions or sockets.
RedPointCondition Offset(RedPointCondition base, std::int32_t by) {
    return static_cast<RedPointCondition>(static_cast<std::int32_t>(base) + by);
}

}  // namespace

// Copies widget references only. The piece, the cached properties and the subscriptions are left
// out, so a clone makes its own on its first Init; the callbacks and the list handler have to be
// set anew as well.
EquipInfoBase::EquipInfoBase(const EquipInfoBase& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    Bg.CopyFrom(other.Bg, source);
    Icon.CopyFrom(other.Icon, source);
    BlackMask.CopyFrom(other.BlackMask, source);
    Name.CopyFrom(other.Name, source);
    DropLevel.CopyFrom(other.DropLevel, source);
    RefineCount.CopyFrom(other.RefineCount, source);
    LV.CopyFrom(other.LV, source);
    ATK.CopyFrom(other.ATK, source);
    Desc.CopyFrom(other.Desc, source);
    AttrPref.CopyFrom(other.AttrPref, source);
    for (std::size_t i = 0; i < 3; ++i) {
        BasicAttrGrid[i].CopyFrom(other.BasicAttrGrid[i], source);
        GemHoles[i].CopyFrom(other.GemHoles[i], source);
        GemInsertRedPoint[i].CopyFrom(other.GemInsertRedPoint[i], source);
    }
    BtnChange.CopyFrom(other.BtnChange, source);
    GemSelect.CopyFrom(other.GemSelect, source);
    EquipUpgradeRedPoint.CopyFrom(other.EquipUpgradeRedPoint, source);
    EquipEvolveRedPoint.CopyFrom(other.EquipEvolveRedPoint, source);
    ChangeEquipRedPoint.CopyFrom(other.ChangeEquipRedPoint, source);
    SpecialAttrDes = Flint::ChildRefList<platform::ui::UiLabel>::Copy(other.SpecialAttrDes, source);
    SpecialAttrNum = Flint::ChildRefList<platform::ui::UiLabel>::Copy(other.SpecialAttrNum, source);
}

// A panel destroyed before it woke gets no OnDestroy; its store watches end here too.
EquipInfoBase::~EquipInfoBase() {
    _socketWatch.Dispose();
    _refineWatch.Dispose();
}

void EquipInfoBase::Start() {
    AddClickEvent();
}

// A panel that did wake disposes both watches here and again in its destructor, so disposing twice
// has to stay harmless.
void EquipInfoBase::OnDestroy() {
    _socketWatch.Dispose();
    _refineWatch.Dispose();
}

// Position and piece are stored before the config lookup. When the piece has no equipment row, the
// method logs and leaves the widgets and watches of the previous piece as they were.
void EquipInfoBase::Init(std::shared_ptr<Data::EquipData> equipdata, std::int32_t bodyPart) {
    GameObject* self = GetGameObject();
    self->SetActive(true);
    _bodyPart = bodyPart;
    _equipData = std::move(equipdata);
    // A missing piece is looked up as EID 0.
    const std::uint32_t eid = _equipData ? _equipData->EID() : 0;
    const Config::OneEquip* row = ScreenParts::EquipRow(eid);
    if (!row) {
        Flint::FlintLog::LogError("EquipConfig Error : EID " + std::to_string(eid) + " not found",
                                  Flint::FlintLogType::UI);
        return;
    }
    UserData& user = UserData::Instance();
    // Filled once per panel; a set first element stands for the whole array. Index 0 holds
    // Upgrade(1), as UserData counts from 1.
    if (!_userUpgradeData[0]) {
        for (int n = 0; n < 8; ++n)
            _userUpgradeData[n] = user.Upgrade(n + 1);
    }
    if (!_allGemData[0]) {
        for (int n = 0; n < 24; ++n)
            _allGemData[n] = user.Gem(n + 1);
    }
    // Subscribed once for the life of the panel and for all 24 sockets. The callback compares with
    // the current _bodyPart, so showing another position needs no new subscription.
    if (!_socketsWatched && bodyPart >= 0) {
        _socketsWatched = true;
        platform::WeakRef<EquipInfoBase> panel = this;
        for (int s = 0; s < 24; ++s) {
            _socketWatch.Add(_allGemData[s]->Subscribe([panel, s](std::uint32_t value) {
                // s % 8 is the body position and s / 8 the hole: socket 10 belongs to position 2,
                // hole 1.
                if (!panel || s % 8 != panel->_bodyPart)
                    return;
                panel->OnGemChanged(panel->GemHoles[s / 8].Get(panel->GetGameObject()), value);
            }));
        }
    }
    if (bodyPart >= 0 && bodyPart < 8) {
        // Unlike the socket watch, this one is tied to a single position, so the old subscription
        // has to end before the next begins.
        _refineWatch.Dispose();
        platform::WeakRef<EquipInfoBase> panel = this;
        _refineWatch = _userUpgradeData[bodyPart]->Subscribe([panel, bodyPart](std::uint32_t v) {
            if (panel && panel->_bodyPart == bodyPart)
                UI::SetText(panel->RefineCount.Get(panel->GetGameObject()),
                            "+" + std::to_string(v));
        });
        BindRedPoints(bodyPart);
        if (!_userEvoData[0]) {
            for (int n = 0; n < 8; ++n)
                _userEvoData[n] = user.EquipEvolveLevel(n + 1);
        }
        // Has to come before the redraw below, because OnGemChanged decides from _gemDatas whether
        // a hole is empty. Position 2 takes sockets 2, 10 and 18.
        for (int hole = 0; hole < 3; ++hole)
            _gemDatas[hole] = _allGemData[bodyPart + hole * 8];
        for (int hole = 0; hole < 3; ++hole)
            OnGemChanged(GemHoles[hole].Get(self), _gemDatas[hole]->Value());
    }

    ScreenParts::DrawPiece(*_equipData, *row, Bg.Get(self), Icon.Get(self), Name.Get(self),
                           LV.Get(self), Desc.Get(self), DropLevel.Get(self));
    // Uses the slot in the piece's own row instead of bodyPart, so the refining level also appears
    // when bodyPart is outside 0 to 7 and the block above was skipped. Slots run from 1 to 8,
    // hence the minus 1.
    const std::uint32_t slot = Config::EquipTable::GetSlot(*row);
    if (slot >= 1 && slot <= 8)
        UI::SetText(RefineCount.Get(self),
                    "+" + std::to_string(_userUpgradeData[slot - 1]->Value()));
    UI::SetText(ATK.Get(self), ScreenParts::PowerText(user.CalculateEquipBuff(_equipData->ID())));
    CreateAttrs();
}

// Points the red points at the conditions of this position, then registers them. For position 2
// the piece conditions are offset by 2, and those of the three holes by 2, 10 and 18. The order
// matters: conditions first, registration last, so that no helper is registered with those of the
// previous position.
void EquipInfoBase::BindRedPoints(std::int32_t bodyPart) {
    const GameObject* self = GetGameObject();
    SetCondition(ChangeEquipRedPoint.Get(self), 0,
                 Offset(RedPointCondition::Equip_Better1, bodyPart));
    // The refine and evolve buttons share one condition and light up together.
    for (auto* helper : {EquipUpgradeRedPoint.Get(self), EquipEvolveRedPoint.Get(self)})
        SetCondition(helper, 0, Offset(RedPointCondition::Equip_Upgrade1, bodyPart));
    for (int hole = 0; hole < 3; ++hole) {
        UI::RedPointHelper* helper = GemInsertRedPoint[hole].Get(self);
        const std::int32_t socket = bodyPart + hole * 8;
        // A hole's red point carries two conditions: entry 0 for a gem to insert, entry 1 for a
        // socket to punch.
        SetCondition(helper, 0, Offset(RedPointCondition::Equip_InsertGem1, socket));
        SetCondition(helper, 1, Offset(RedPointCondition::Equip_PunchSocket1, socket));
    }
    for (auto* helper : {ChangeEquipRedPoint.Get(self), EquipUpgradeRedPoint.Get(self),
                         EquipEvolveRedPoint.Get(self), GemInsertRedPoint[0].Get(self),
                         GemInsertRedPoint[1].Get(self), GemInsertRedPoint[2].Get(self)}) {
        if (helper)
            helper->Register(true);
    }
}

void EquipInfoBase::CreateAttrs() {
    if (!_equipData)
        return;
    const GameObject* self = GetGameObject();
    ScreenParts::DrawSpecialLines(self, BasicAttrGrid, AttrPref.Get(self), _equipData.get());
    Config::ConfigsExtensions::AttributeList specials;
    // A failing lookup is logged and treated as a piece without special attributes; the basic
    // lines are already drawn by then.
    try {
        specials = Config::ConfigsExtensions::GetEquipSpecialAttributes(_equipData.get(), 0);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("equipment special attributes: ") + e.what(),
                                  Flint::FlintLogType::UI);
        specials.clear();
    }
    // Runs over the labels, not the attributes. With four labels and two attributes, the last two
    // labels are set to 0 and 0, so they do not keep text of the previous piece; attributes beyond
    // the last label are not shown.
    for (std::size_t i = 0; i < SpecialAttrDes.size(); ++i) {
        // The list of number labels may be shorter than the list of descriptions.
        platform::ui::UiLabel* num =
            i < SpecialAttrNum.size() ? SpecialAttrNum[i].Get(self) : nullptr;
        if (i < specials.size())
            UI::MenuBaseExtensions::SetEquipAttributeLabel(
                SpecialAttrDes[i].Get(self), num, specials[i].first,
                static_cast<std::int32_t>(specials[i].second));
        else
            UI::MenuBaseExtensions::SetEquipAttributeLabel(SpecialAttrDes[i].Get(self), num, 0, 0);
    }
}

void EquipInfoBase::RefreshATK() {
    if (!_equipData)
        return;
    const Config::OneEquip* row = ScreenParts::EquipRow(_equipData->EID());
    if (!row)
        return;
    // Cast to signed before subtracting, so a slot of 0 gives -1 instead of wrapping to a huge
    // number.
    const auto pos = static_cast<std::int32_t>(Config::EquipTable::GetSlot(*row)) - 1;
    // The piece's own power plus that of the gems set in its position.
    const float power = UserData::Instance().CalculateEquipBuff(_equipData->ID()) +
                        static_cast<float>(ScreenParts::GemsPower(pos));
    UI::SetText(ATK.Get(GetGameObject()), ScreenParts::PowerText(power));
}

// Renews what depends on the refining level. The level text itself is not touched here, as the
// watch made in Init writes it.
void EquipInfoBase::AfterRefine() {
    RefreshATK();
    CreateAttrs();
}

void EquipInfoBase::ShowBlackMask(bool shown) {
    UI::Show(BlackMask.Get(GetGameObject()), shown);
}

// Hides before raising the callback, so a handler may show the panel again.
void EquipInfoBase::Close() {
    GetGameObject()->SetActive(false);
    if (OnBtnCloseClicked)
        OnBtnCloseClicked();
}

// The handlers hold weak references to the panel and read its piece and position when clicked, so
// they stay valid across later calls of Init.
void EquipInfoBase::AddClickEvent() {
    GameObject* self = GetGameObject();
    platform::WeakRef<EquipInfoBase> panel = this;
    if (GameObject* change = BtnChange.Get(self)) {
        platform::ui::UiEventListener::ReplaceClick(change, [panel] {
            if (!panel)
                return;
            // The mask is off while the equipment list is open; the list's close callback below
            // turns it on again.
            panel->ShowBlackMask(false);
            // The list is a sibling of this panel, found by name on the first click and then kept.
            // If none is found, the next click searches again.
            if (!panel->_equipList) {
                platform::Transform* parent = panel->GetGameObject()->GetTransform()->Parent();
                GameObject* found = parent ? parent->GetGameObject()->Find("EquipList") : nullptr;
                panel->_equipList = found ? found->GetComponent<EquipList>() : nullptr;
            }
            EquipList* list = panel->_equipList.Get();
            if (!list)
                return;
            // This event is a vector of handlers: adding one per click would run Init several
            // times for one pick. The close callback is a single function and can simply be set
            // again.
            if (!panel->_listHandlerAdded) {
                panel->_listHandlerAdded = true;
                list->EquipListItem_OnBtnSelectClickedEvent.push_back([panel](const EquipRef& p) {
                    if (!panel)
                        return;
                    // The picked piece is drawn in the same body position before the owner is
                    // told. The panel is tested again because Init runs in between.
                    panel->Init(p, panel->_bodyPart);
                    if (panel && panel->OnPieceChanged)
                        panel->OnPieceChanged(p);
                });
            }
            list->OnBtnCloseClicked = [panel] {
                if (panel)
                    panel->ShowBlackMask(true);
            };
            list->Init(panel->_equipData, panel->_bodyPart);
        });
    }
    // The holes become clickable only if the template has a picker; without one, punching is not
    // reachable either.
    if (Equipment::GemSelect* picker = GemSelect.Get(self)) {
        picker->GemItem_OnBtnSelectClicked = [panel](std::uint32_t gem) {
            if (panel)
                panel->GemItem_BtnSelectClicked(gem);
        };
        picker->OnBtnCloseClicked = [panel] {
            if (panel)
                panel->ShowBlackMask(true);
        };
        for (const auto& ref : GemHoles) {
            GameObject* hole = ref.Get(self);
            if (!hole)
                continue;
            // A hole gets its own weak reference, since it can be destroyed apart from the panel.
            platform::WeakRef<GameObject> holeRef = hole;
            platform::ui::UiEventListener::ReplaceClick(hole, [panel, holeRef] {
                if (panel && holeRef)
                    panel->OnGemHoleClicked(holeRef.Get());
            });
        }
    }
    const auto close = [panel] {
        if (panel)
            panel->Close();
    };
    if (GameObject* button = self->Find("btnClose"))
        platform::ui::UiEventListener::ReplaceClick(button, close);
    if (GameObject* mask = self->FindDescendant("clickMask"))
        platform::ui::UiEventListener::ReplaceClick(mask, close);
}

std::uint32_t EquipInfoBase::ForgeLevel() const {
    return UserData::Instance().GetRank();
}

// Hole 1 of position 2 reads row 1 * 8 + 2 + 1 = 11. A missing row gives 0, which means no
// required level.
std::int32_t EquipInfoBase::GemUnlockLevel(std::int32_t hole) const {
    const auto* row = PositionRow(static_cast<std::uint32_t>(hole * 8 + _bodyPart + 1));
    return row ? row->param() : 0;
}

bool EquipInfoBase::IsPunched(std::int32_t hole) const {
    const UserData& user = UserData::Instance();
    // Locked only if both tests fail: the forge level is below the hole's level and the user's
    // level is below 3. From level 3 on, the hole's own level no longer matters here.
    if (static_cast<std::int64_t>(ForgeLevel()) < static_cast<std::int64_t>(GemUnlockLevel(hole)) &&
        user.Level()->Value() < 3)
        return false;
    const std::int32_t bit = _bodyPart + hole * 8;
    // EquipSocket holds one bit per socket: hole 1 of position 2 is bit 10, value 1024. The range
    // test comes first because shifting by a negative or too large amount is undefined.
    return bit >= 0 && bit < 32 && ((user.EquipSocket()->Value() >> bit) & 1) != 0;
}

// Draws a hole in one of three states, tested in this order: locked, unlocked but not punched,
// punched. Each shows one of the children "forge", "punchCost" and "attr" and hides the other two.
// A punched hole is then drawn empty or with its gem.
void EquipInfoBase::OnGemChanged(GameObject* hole, std::uint32_t gemKey) {
    if (!hole)
        return;
    const std::int32_t h = HoleNumber(hole);
    // h may be -1 here, which makes the key meaningless; the range test below returns before the
    // row is used.
    const auto* row = PositionRow(static_cast<std::uint32_t>(h * 8 + 1 + _bodyPart));
    if (h < 0 || h > 2 || !row)
        return;
    GameObject* bgGo = hole->Find("bg");
    auto* bg = bgGo ? bgGo->GetComponent<platform::ui::UiSprite>() : nullptr;
    // Start from the rank 1 background, so a hole that lost its gem does not keep that gem's
    // colour. A gem with an item row replaces it further down.
    if (bg)
        bg->SetSpriteName(EquipItem::GetBgName(1));
    GameObject* attr = hole->Find("attr");
    GameObject* forge = hole->Find("forge");
    GameObject* punchCost = hole->Find("punchCost");
    UserData& user = UserData::Instance();
    // Stays false when the condition table is missing or throws, so the hole is then drawn as
    // locked.
    bool unlocked = false;
    try {
        const auto conditions = Config::UnlockConditionsTable::Instance();
        unlocked =
            conditions && conditions->CanUnlock(user, row->unlock(), std::int64_t{row->param()});
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("gem socket condition: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
    if (!unlocked) {
        UI::Show(attr, false);
        UI::Show(punchCost, false);
        UI::Show(forge, true);
        UI::SetText(UI::PartAt<platform::ui::UiLabel>(forge, "value"),
                    "Lv." + std::to_string(GemUnlockLevel(h)));
        return;
    }
    if (!IsPunched(h)) {
        UI::Show(attr, false);
        UI::Show(forge, false);
        UI::Show(punchCost, true);
        UI::SetText(UI::PartAt<platform::ui::UiLabel>(punchCost, "cost"),
                    std::to_string(row->cost()));
        return;
    }
    UI::Show(attr, true);
    UI::Show(punchCost, false);
    UI::Show(forge, false);
    if (!attr)
        return;
    GameObject* plus = attr->Find("btnPlus");
    GameObject* attr1 = attr->Find("attr1");
    GameObject* attr2 = attr->Find("attr2");
    GameObject* iconGo = attr->Find("icon");
    // Emptiness comes from the socket's own property, not from gemKey, which is used only to look
    // up the gem to draw.
    const bool empty = !_gemDatas[h] || _gemDatas[h]->Value() == 0;
    UI::Show(plus, empty);
    // Leaves the plus sign alone. When a gem lookup fails, the plus stays hidden, because the
    // socket is in fact occupied.
    const auto drawEmpty = [&] {
        UI::Show(attr1, false);
        UI::Show(attr2, false);
        UI::Show(iconGo, false);
    };
    if (empty) {
        drawEmpty();
        return;
    }
    try {
        const auto& gem = Config::GemTable::Instance()->GetGemById(gemKey);
        const auto params = Config::GemTable::GetAttributesId(gem);
        const auto properties = Config::BuffsPropertyTable::Instance();
        const bool two = params.size() == 2;
        UI::Show(attr1, true);
        UI::Show(attr2, two);
        // A second line is drawn only for exactly two attributes: 0 give no line, 1 gives one, 2
        // give two, and 3 would give one.
        for (std::size_t k = 0; k < (two ? 2u : std::min<std::size_t>(1, params.size())); ++k) {
            GameObject* line = k == 0 ? attr1 : attr2;
            UI::MenuBaseExtensions::SetAttributeLabel(
                properties->GetDescriptionByIdAndLevel(static_cast<std::uint32_t>(params[k]),
                                                       Config::GemTable::GetLevel(gem), 1),
                line ? line->GetComponent<platform::ui::UiLabel>() : nullptr,
                FirstChildLabel(line));
        }
    } catch (const std::exception& e) {
        // A socket holding an id the gem table lacks is drawn empty.
        LogSocketError(h, gemKey, e);
        drawEmpty();
        return;
    }
    // A separate try, so a missing item row does not remove the attribute lines drawn above.
    try {
        const auto& item = Config::ItemTable::Instance()->GetItemById(gemKey);
        if (bg)
            bg->SetSpriteName(EquipItem::GetBgName(Config::ItemTable::GetRank(item)));
        UI::Show(iconGo, true);
        if (auto* icon = iconGo ? iconGo->GetComponent<platform::ui::UiSprite>() : nullptr) {
            // The atlas comes first and the name from the item row last, so that this name is the
            // one that stays.
            if (auto* atlases = Flint::AtlasManager::Instance())
                atlases->SetSpriteByItemId(gemKey, icon);
            icon->SetSpriteName(Config::ItemTable::GetAni(item));
        }
    } catch (const std::exception& e) {
        // Without its item row the gem keeps its lines and shows no picture.
        LogSocketError(h, gemKey, e);
        UI::Show(iconGo, false);
    }
}

// Goes through the same states as the drawing: a hole below its level answers with a message, a
// punched one opens the picker, and an unpunched one offers to be punched after checking the cost.
void EquipInfoBase::OnGemHoleClicked(GameObject* hole) {
    if (!hole)
        return;
    const std::int32_t h = HoleNumber(hole);
    if (h < 0 || h > 2)
        return;
    UserData& user = UserData::Instance();
    if (static_cast<std::int64_t>(ForgeLevel()) < static_cast<std::int64_t>(GemUnlockLevel(h)) &&
        user.Level()->Value() < 3) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(LevelLackTextId));
        return;
    }
    if (IsPunched(h)) {
        // Remembered for GemItem_BtnSelectClicked, which is told the gem but not the hole. It must
        // be set before the picker opens.
        _holeIndex = _bodyPart + h * 8;
        if (Equipment::GemSelect* picker = GemSelect.Get(GetGameObject()))
            picker->Init(_gemDatas[h]);
        return;
    }
    // The request takes the socket number from 0 and the table key is one higher: hole 1 of
    // position 2 sends 10 and reads row 11.
    const std::uint32_t pos = static_cast<std::uint32_t>(h * 8 + _bodyPart);
    const auto* row = PositionRow(pos + 1);
    const std::uint32_t cost = row ? row->cost() : 0;
    const auto stack = user.GetItem(Config::ConfigsExtensions::Melting_ID);
    // A stack without a count is taken as 0 held.
    const std::int64_t held = stack && stack->Count() ? stack->Count()->Value() : 0;
    if (!stack || held < static_cast<std::int64_t>(cost)) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(PunchLackTextId));
        return;
    }
    platform::WeakRef<EquipInfoBase> panel = this;
    platform::WeakRef<GameObject> holeRef = hole;
    UI::KZExtensions::PopCommonMenu(
        UI::TranslationManager::FormatById(PunchAskTextId, cost, held),
        [panel, holeRef, pos, cost] {
            // The client is fetched when the player confirms, not when the question opens, as any
            // time may pass in between.
            auto* rest = Net::OXRestClient::Instance();
            if (!rest)
                return;
            Equipment::Punch(*rest, pos, cost, [panel, holeRef](const Message::CommonMsg& reply) {
                // Passes 0 because a freshly punched hole has no gem. The redraw reads the socket
                // bits from UserData again, so the hole appears open only if they already include
                // the new one.
                if (reply.success() && panel && holeRef)
                    panel->OnGemChanged(holeRef.Get(), 0);
            });
        });
}

// Inserts into the socket stored by the last click on a punched hole, so it relies on
// OnGemHoleClicked having run first.
void EquipInfoBase::GemItem_BtnSelectClicked(std::uint32_t gemKey) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    platform::WeakRef<EquipInfoBase> panel = this;
    Equipment::InsertGemToEquip(
        *rest, static_cast<std::uint32_t>(_holeIndex), gemKey, [panel](bool ok) {
            Flint::FlintLog::Log(std::string("Insert Gem ") + (ok ? "True" : "False"),
                                 Flint::FlintLogType::UI);
            // Also runs after a refused insert, where it just computes the power again from the
            // current data. The hole is not redrawn here; the socket watch does that when the gem
            // value changes.
            if (panel)
                panel->RefreshATK();
        });
}

}  // namespace Orvex::Equipment
