/*
 * Draws a supporter's passive skills and runs the exchange in which a spare supporter or an item
 * is offered as material for them. Init wires the buttons, watches the skill list for redraws and
 * starts a rebuild of the material boxes, spread over several frames. A click on a box runs
 * Inherit, whose reply goes through ParseMsg to one of four result panels and then to a new
 * rebuild. A replacement stays open on the supporter's own record until Confirm sends the answer.
 * The routines resume after waits, so they hold the panel weakly and test it before touching
 * members.
 */
#include "features/gear/supporters/SupporterPassive.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>

#include "Messages/TavernMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/InheritParamTable.h"
#include "data/gear/InheritTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/TavernReplyRules.h"
#include "features/gear/supporters/DetailParts.h"
#include "features/gear/supporters/SupporterEdition.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "state/records/SuperfluousSupporterData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/HintWidgets.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters {
namespace {

using Config::InheritParamTable;
using Config::InheritTable;
using Config::SupportTable;
using Data::UserData;

// Returns a copy, not a view: Inherit keeps one from before the request so that ShowUpgradeSkill
// can compare it with the list as it stands afterwards.
std::vector<std::uint32_t> Skills(const Data::SupporterData& supporter) {
    const auto& list = *supporter.PassiveSkills();
    return {list.begin(), list.end()};
}

// Dead references come out as null entries, so callers have to test each element before use.
template <class T>
std::vector<T*> Live(const std::vector<platform::WeakRef<T>>& refs) {
    std::vector<T*> live;
    for (const auto& ref : refs)
        live.push_back(ref.Get());  // kept by index: slots and markers pair up
    return live;
}

// The row of a supporter id; none for an id the table lacks.
const Config::OneSupporter* RowOf(std::uint32_t id) {
    const auto table = SupportTable::Instance();
    return table && table->Contents().Contains(id) ? &table->GetSupporterConfigById(id) : nullptr;
}

// Without the parameter table the figure is 0, still put through the same text and number format.
std::string FigureOfExp(std::int32_t quality) {
    const auto params = InheritParamTable::Instance();
    const std::int32_t value =
        params ? params->GetValueByType(InheritParamTable::ReturnedExpType, quality) : 0;
    return UI::TranslationManager::FormatById(SupporterPassive::kExpTextId,
                                              UI::MenuBaseExtensions::ToFormattedFigure(value));
}

}  // namespace

// ---- Material boxes ----

void InheritState::Show(platform::ui::UiLabel* label, const Data::SupporterData& current,
                        std::uint32_t skill, const platform::Color& usable,
                        const platform::Color& full) {
    if (!label)
        return;
    // Switched on each time because the boxes' SetDescription hides this same label when there is
    // nothing to describe.
    label->GetGameObject()->SetActive(true);
    std::uint32_t held = 0;
    // The grade is judged on `held`, the skill the supporter has, and not on the material's skill.
    // Not held gives the learn text, held at level 2 the raise text, and held at level 3 or above
    // the full text in the other colour.
    if (!current.HaveSkill(skill, held)) {
        label->SetText(UI::TranslationManager::GetTransResultById(kLearnTextId));
        label->SetColor(usable);
    } else if (InheritTable::GetSkillLevel(held) >= 3) {
        label->SetText(UI::TranslationManager::GetTransResultById(kFullTextId));
        label->SetColor(full);
    } else {
        label->SetText(UI::TranslationManager::GetTransResultById(kRaiseTextId));
        label->SetColor(usable);
    }
}

void SupporterPassiveItemBox::Awake() {
    UI::ItemBox::Awake();
    Bind();
}

// Runs on waking and again at the start of SetDescription, so the parts are looked up even when a
// box is described before it has woken.
void SupporterPassiveItemBox::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _inheritState, "InheritState");
    UI::FindPart(root, _talentSkill, "TalentSkill");
    UI::FindPart(root, _btnArrange, "btnArrange");
}

void SupporterPassiveItemBox::SetDescription(const std::shared_ptr<Data::ItemData>& item,
                                             const std::shared_ptr<Data::SupporterData>& current,
                                             Click onClick) {
    Bind();
    UI::ItemBox::SetDescription(item, false);
    const auto params = InheritParamTable::Instance();
    // 0 stands for no item, no parameter table or a lookup that yields 0. In these cases the label
    // is hidden and the method returns before the id and the click are set.
    _skill = item && params ? params->GetSkillByItem(item->ID()) : 0;
    if (_skill == 0 || !item || !current) {
        UI::Show(_inheritState ? _inheritState->GetGameObject() : nullptr, false);
        return;
    }
    _id = item->ID();
    if (auto* button = _btnArrange.Get())
        button->SetOnClick(std::move(onClick));
    SupporterCardSeams::ShowSkill(_talentSkill.Get(), _skill, 1);
    InheritState::Show(_inheritState.Get(), *current, _skill, _inheritColor, _cannotInheritColor);
}

SuperfluousSupporterPassiveBox::SuperfluousSupporterPassiveBox(
    const SuperfluousSupporterPassiveBox& other)
    : SuperfluousSupporterBoxTavern(other),
      _inheritColor(other._inheritColor),
      _cannotInheritColor(other._cannotInheritColor) {
    _inheritState.CopyFrom(other._inheritState, other.GetGameObject());
}

// The talent skill from the supporter's table row, or 0 without a row. Both the label and the sort
// order of the boxes depend on it.
std::uint32_t SuperfluousSupporterPassiveBox::Skill() const {
    return cfg() ? cfg()->skill().talentskill() : 0;
}

void SuperfluousSupporterPassiveBox::SetDescription(
    CopiesRef ssd, const std::shared_ptr<Data::SupporterData>& current, Click onClick) {
    // Noted before the next line moves `ssd` away; testing the pointer afterwards would make each
    // box look undescribed.
    const bool described = ssd != nullptr;
    SuperfluousSupporterBoxTavern::SetDescription(std::move(ssd), std::move(onClick));
    auto* label = Part(_inheritState);
    if (!label)
        return;
    if (!described || !current || !cfg()) {
        label->GetGameObject()->SetActive(false);
        return;
    }
    InheritState::Show(label, *current, Skill(), _inheritColor, _cannotInheritColor);
}

// ---- The panel ----

SupporterPassive::~SupporterPassive() {
    // A panel destroyed before it woke gets no OnDestroy; its watches capture it.
    if (_comp)
        _comp->Clear();
}

void SupporterPassive::Awake() {
    Bind();
}

void SupporterPassive::OnDestroy() {
    if (_comp)
        _comp->Clear();
    Flint::FlintBehaviour::OnDestroy();
}

// Called from both Awake and Init, so it has to bear being repeated. The slots and the markers are
// gathered separately and are later matched by index, which ties the child order of
// "PassiveSkills" to that of "MaxEffects".
void SupporterPassive::Bind() {
    platform::GameObject* root = GetGameObject();
    DetailParts::ChildrenOf(root->Find("PassiveSkills"), _passiveSkills);
    DetailParts::ChildrenOf(root->Find("MaxEffects"), _maxEffect);
    UI::FindPart(root, _btnShowInherit, "btnShowInherit");
    UI::FindPart(root, _inherit, "Inherit");
    UI::FindPart(root, _selectSupporter, "Inherit/Select");
    UI::FindPart(root, _supporterTemplate, "Inherit/Select/SupporterTemplate");
    UI::FindPart(root, _itemTemplate, "Inherit/Select/ItemTemplate");
    UI::FindPart(root, _scroll, "Inherit/Select/Scroll");
    UI::FindPart(root, _grid, "Inherit/Select/Scroll/Grid");
    UI::FindPart(root, _noItemHint, "Inherit/Select/NoItemHint");
    UI::FindPart(root, _trigger, "Inherit/Trigger");
    UI::FindPart(root, _getTalent, "Inherit/GetTalent");
    UI::FindPart(root, _replaceTalent, "Inherit/ReplaceTalent");
    UI::FindPart(root, _upgradeTalent, "Inherit/UpgradeTalent");
    UI::FindPart(root, _fail, "Inherit/Fail");
    UI::FindPart(root, _getSkillBox, "Inherit/GetTalent/Skill");
    UI::FindPart(root, _upgradeSkillBox, "Inherit/UpgradeTalent/Skill");
    UI::FindPart(root, _originSkillBox, "Inherit/ReplaceTalent/Origin");
    UI::FindPart(root, _targetSkillBox, "Inherit/ReplaceTalent/Target");
    UI::FindPart(root, _failExp, "Inherit/Fail/Exp");
    UI::FindPart(root, _replaceExp, "Inherit/ReplaceTalent/Exp");
    UI::FindPart(root, _btnRefuse, "Inherit/ReplaceTalent/btnRefuse");
    UI::FindPart(root, _btnConfirm, "Inherit/ReplaceTalent/btnConfirm");
    UI::FindPart(root, _hint, "Hint");
    // Only an empty list gets the selection panel as its default. The test keeps a second Bind
    // from adding it again and leaves a list that is already filled alone.
    if (_hideAfterInherit.empty() && _selectSupporter)
        _hideAfterInherit.emplace_back(_selectSupporter.Get());
}

// May be called again for another supporter: click handlers are set anew, the old watches are
// dropped and the boxes are rebuilt. A null supporter gets no watches and no skill drawing, but
// the rebuild still runs.
void SupporterPassive::Init(SupporterRef supporter) {
    Bind();
    _supporter = supporter;
    // The handlers below capture this weak reference instead of `this`, so a click or notification
    // that arrives after the panel is gone does nothing.
    platform::WeakRef<SupporterPassive> self = this;
    // Accepts a null object or one without a button, so a part missing from the layout just stays
    // without a click.
    const auto click = [](platform::GameObject* go, std::function<void()> action) {
        if (auto* button = go ? go->GetComponent<platform::ui::UiButton>() : nullptr)
            button->SetOnClick(std::move(action));
    };
    // Reads `_supporter` at the time of the click, so the panel opens for the supporter of the
    // latest Init.
    click(_btnShowInherit ? _btnShowInherit->GetGameObject() : nullptr, [self] {
        if (self)
            self->ShowInheritPanel(self->_supporter);
    });
    // These three results close on a click anywhere on their button. The replacement panel is left
    // out since it needs an answer, given through the confirm or refuse button below.
    for (platform::GameObject* panel : {_getTalent.Get(), _upgradeTalent.Get(), _fail.Get()})
        click(panel, [self] {
            if (self)
                self->HideInheritPanel();
        });
    click(_btnConfirm ? _btnConfirm->GetGameObject() : nullptr, [self] {
        if (self)
            self->OnConfirmClicked(true);
    });
    click(_btnRefuse ? _btnRefuse->GetGameObject() : nullptr, [self] {
        if (self)
            self->OnConfirmClicked(false);
    });
    // Hides only the outer panel. What is shown inside it keeps its state, and a pending
    // replacement is not answered by this.
    click(_trigger ? _trigger->GetGameObject() : nullptr, [self] {
        if (self)
            UI::Show(self->_inherit.Get(), false);
    });
    if (!_comp)
        _comp = std::make_shared<platform::rx::CompositeDisposable>();
    // Ends the watches on the former supporter; without this a second Init would leave them
    // redrawing the slots with the old skills.
    _comp->Clear();
    if (supporter) {
        // Holds the supporter strongly and draws that one, not whatever `_supporter` has become;
        // Clear on `_comp` is what ends the watch.
        const auto redraw = [self, supporter] {
            if (self)
                DetailParts::Guarded("supporter passive", [&] { self->ShowSkills(supporter); });
        };
        _comp->Add(supporter->PassiveSkills()->ObserveReplace().Subscribe(
            [redraw](const auto&) { redraw(); }));
        _comp->Add(supporter->PassiveSkills()->ObserveAdd().Subscribe(
            [redraw](const auto&) { redraw(); }));
        // Drops the first notification of the skill level, as the direct ShowSkills call further
        // down already covers the initial state. The exchange yields true once and false from then
        // on. The flag is shared so that copies of the handler agree on it.
        auto first = std::make_shared<bool>(true);
        _comp->Add(supporter->SkillLevel()->Subscribe([redraw, first](std::uint32_t) {
            if (!std::exchange(*first, false))
                redraw();
        }));
    }
    // The grid orders its children through BoxLess. Once the panel is gone the comparison gives
    // false for each pair, which treats them all as equal.
    if (auto* grid = _grid.Get()) {
        grid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
        grid->OnCustomSort = [self](const platform::Transform* a, const platform::Transform* b) {
            return self && self->BoxLess(a, b);
        };
    }
    if (supporter)
        DetailParts::Guarded("supporter passive", [&] { ShowSkills(supporter); });
    InitBoxesAsync();
    if (auto* hint = _hint.Get())
        hint->Init();
}

// Fills the slots first and then settles which are visible and open. With 2 open, at most 4 and 6
// slots, slots 0 and 1 are enabled, 2 and 3 are disabled with their unlock hint, and 4 and 5 are
// hidden.
void SupporterPassive::ShowSkills(const SupporterRef& supporter) {
    if (!supporter)
        return;
    const std::vector<platform::GameObject*> slots = Live(_passiveSkills);
    const std::vector<platform::GameObject*> markers = Live(_maxEffect);
    ShowSkillsToUI(Skills(*supporter), slots, false, &markers);
    // Clamped before the cast: a count of -1 would turn into a huge unsigned number and open each
    // slot.
    const auto open = static_cast<std::size_t>(std::max(0, supporter->TotalPassiveSkillsCount()));
    const auto most = static_cast<std::size_t>(std::max(0, supporter->MaxPassiveSkillsCount()));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        platform::GameObject* slot = slots[i];
        if (!slot)
            continue;
        slot->SetActive(i < most);
        if (i < open)
            SupporterCardSeams::SetSkillEnabled(slot, true, {});
        else if (i < most)
            SupporterCardSeams::SetSkillEnabled(
                slot, false, supporter->GetUnlockHint(static_cast<std::int32_t>(i)));
    }
}

// Draws one skill per box by index. Boxes beyond the skills are drawn with skill 0 and, with
// `hideEmptySkill`, hidden as well; skills beyond the boxes are not drawn. ShowSkills passes false
// because it decides the visibility itself.
void SupporterPassive::ShowSkillsToUI(const std::vector<std::uint32_t>& skills,
                                      const std::vector<platform::GameObject*>& boxes,
                                      bool hideEmptySkill,
                                      const std::vector<platform::GameObject*>* maxEffects) {
    const auto marker = [maxEffects](std::size_t i) -> platform::GameObject* {
        // The marker list may be absent or shorter than the boxes; such a box simply has no
        // marker.
        return maxEffects && i < maxEffects->size() ? (*maxEffects)[i] : nullptr;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i])
            continue;
        const bool filled = i < skills.size();
        SupporterCardSeams::ShowSkill(boxes[i], filled ? skills[i] : 0, 1);
        if (hideEmptySkill)
            boxes[i]->SetActive(filled);
        // The marker depends on the last digit of the skill id: 1012 shows it, 1011 and 1013 do
        // not. `filled` is tested first, which keeps the index within the list.
        UI::Show(marker(i), filled && skills[i] % 10 == 2);
    }
}

// Materials are items or supporters under one kind of id. The item table is asked first, so an id
// found in both counts as an item; an id in neither has quality 0.
std::int32_t SupporterPassive::MaterialQuality(std::uint32_t id) {
    const auto items = Config::ItemTable::Instance();
    if (items && items->ContainsItem(id))
        return static_cast<std::int32_t>(items->GetItemById(id).rank());
    const Config::OneSupporter* row = RowOf(id);
    return row ? row->quality() : 0;
}

// Lower comes first: 1 for a held skill that can still rise, 2 for one not yet held, 3 for one at
// level 3 or above. Without a supporter all give 0 and the later keys of SortBox decide.
std::int32_t SupporterPassive::GetSkillSortOrder(std::uint32_t talent) const {
    if (!_supporter)
        return 0;
    std::uint32_t held = 0;
    if (!_supporter->HaveSkill(talent, held))
        return 2;
    return InheritTable::GetSkillLevel(held) >= 3 ? 3 : 1;
}

// Compares by sort order, then skill, then quality, then id; the first key that differs ends the
// comparison. A box that raises a skill (1) thus precedes one that teaches a new skill (2),
// whatever their qualities. Only boxes with equal ids can compare as equal.
std::int32_t SupporterPassive::SortBox(const IPassiveBox& x, const IPassiveBox& y) const {
    const auto compare = [](auto a, auto b) { return a < b ? -1 : a > b ? 1 : 0; };
    if (const auto c = compare(GetSkillSortOrder(x.Skill()), GetSkillSortOrder(y.Skill())))
        return c;
    if (const auto c = compare(x.Skill(), y.Skill()))
        return c;
    if (const auto c = compare(MaterialQuality(x.Id()), MaterialQuality(y.Id())))
        return c;
    return compare(x.Id(), y.Id());
}

// Children without a box component sort after those with one, and two of them count as equal. This
// keeps the ordering consistent, as a sort requires.
bool SupporterPassive::BoxLess(const platform::Transform* a, const platform::Transform* b) const {
    const auto* x = a->GetGameObject()->GetComponent<IPassiveBox>();
    const auto* y = b->GetGameObject()->GetComponent<IPassiveBox>();
    if (!x || !y)
        return x != nullptr && y == nullptr;
    return SortBox(*x, *y) < 0;
}

// Unlike Live, this leaves dead references out, so positions in the result need not match those in
// `_boxes`.
const std::vector<SuperfluousSupporterPassiveBox*> SupporterPassive::SupporterBoxes() const {
    std::vector<SuperfluousSupporterPassiveBox*> live;
    for (const auto& box : _boxes) {
        if (box)
            live.push_back(box.Get());
    }
    return live;
}

const std::vector<SupporterPassiveItemBox*> SupporterPassive::ItemBoxes() const {
    std::vector<SupporterPassiveItemBox*> live;
    for (const auto& box : _itemBoxes) {
        if (box)
            live.push_back(box.Get());
    }
    return live;
}

// Starts a rebuild, or notes it as pending when coroutines cannot start; OnEnable then picks it
// up.
void SupporterPassive::InitBoxesAsync() {
    // One rebuild at a time: two running together would each add the boxes still missing.
    if (_rebuilding)
        StopCoroutine(_rebuild);
    _rebuilding = false;
    if (!CanStartCoroutines()) {
        _rebuildPending = true;
        return;
    }
    _rebuildPending = false;
    // Set before the start because BuildBoxes clears it at its end: if no box has to be added it
    // never waits, and setting the flag afterwards could leave it true for a finished routine.
    _rebuilding = true;
    _rebuild = StartCoroutine(BuildBoxes());
}

void SupporterPassive::OnEnable() {
    Flint::FlintBehaviour::OnEnable();
    if (_rebuildPending)
        InitBoxesAsync();
}

void SupporterPassive::OnDisable() {
    // Hiding the panel ends its routines: a rebuild cut short runs again when it is shown.
    if (_rebuilding)
        _rebuildPending = true;
    _rebuilding = false;
    Flint::FlintBehaviour::OnDisable();
}

// Gathers the usable materials, describes the existing boxes again, empties or hides the surplus
// ones and then creates the missing ones, one per frame. Boxes are kept between rebuilds, so their
// number only grows.
platform::Routine SupporterPassive::BuildBoxes() {
    struct Spare {
        std::shared_ptr<Data::SuperfluousSupporterData> record;
        std::uint32_t talent;
        std::int32_t quality;
    };
    std::vector<Spare> spares;
    UserData& user = UserData::Instance();
    for (const auto& record : *user.SuperfluousSupporters()) {
        const Config::OneSupporter* row = RowOf(record->ID());
        // Leaves out supporters without a table row, those whose row has `limit` set and those
        // with no copies left.
        if (!row || row->limit() || record->Count()->Value() < 1)
            continue;
        spares.push_back({record, row->skill().talentskill(), row->quality()});
    }
    // Orders by talent, then quality, then id: (5, 3, 20) comes before (5, 4, 10), since the
    // quality decides before the id is reached.
    std::stable_sort(spares.begin(), spares.end(), [](const Spare& a, const Spare& b) {
        return std::make_tuple(a.talent, a.quality, a.record->ID()) <
               std::make_tuple(b.talent, b.quality, b.record->ID());
    });
    std::vector<std::shared_ptr<Data::ItemData>> items;
    if (const auto params = InheritParamTable::Instance()) {
        for (std::uint32_t id : params->GetAllItems()) {
            if (user.GetItemCount(id) > 0)
                items.push_back(user.GetItemSafely(id));
        }
    }
    UI::Show(_noItemHint.Get(), spares.empty());
    platform::WeakRef<SupporterPassive> self = this;
    // The box is held weakly as a component and turned into an IPassiveBox only at the click, so a
    // destroyed box is ignored.
    const auto clickOf = [self](platform::WeakRef<platform::Component> box) {
        return [self, box] {
            if (self && box)
                self->OnBoxClick(dynamic_cast<IPassiveBox*>(box.Get()));
        };
    };
    // With 5 boxes and 3 spares, boxes 0 to 2 are reused and 3 and 4 are described with no record.
    // With 3 boxes and 5 spares, all three are reused and the loop further down creates boxes for
    // spares 3 and 4.
    const std::size_t reusedSpares = std::min(_boxes.size(), spares.size());
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        SuperfluousSupporterPassiveBox* box = _boxes[i].Get();
        if (!box)
            continue;
        if (i < reusedSpares)
            box->SetDescription(spares[i].record, _supporter, clickOf(box));
        else
            box->SetDescription(nullptr, _supporter, {});
    }
    const std::size_t reusedItems = std::min(_itemBoxes.size(), items.size());
    for (std::size_t i = 0; i < _itemBoxes.size(); ++i) {
        SupporterPassiveItemBox* box = _itemBoxes[i].Get();
        if (!box)
            continue;
        // A surplus item box is switched off here and described with no item and no click; a
        // reused one is switched on again, as an earlier rebuild may have hidden it.
        box->GetGameObject()->SetActive(i < reusedItems);
        box->SetDescription(i < reusedItems ? items[i] : nullptr, _supporter,
                            i < reusedItems ? clickOf(box) : SupporterPassiveItemBox::Click{});
    }
    for (std::size_t i = reusedSpares; i < spares.size(); ++i) {
        // Tested on each pass, because the grid or the template may vanish during the wait of the
        // previous one. This exit also clears the flag, so the next rebuild does not try to stop a
        // routine that has ended.
        if (!_grid || !_supporterTemplate) {
            _rebuilding = false;
            co_return;
        }
        platform::GameObject* go =
            platform::GameObject::Instantiate(_supporterTemplate.Get(), _grid->GetGameObject());
        go->SetActive(true);
        auto* box = go->GetComponent<SuperfluousSupporterPassiveBox>();
        box->SetDescription(spares[i].record, _supporter, clickOf(box));
        _boxes.emplace_back(box);
        _grid->Reposition();
        co_await platform::NextFrame{};
        // The panel may have been destroyed during the frame. Only the local `self` may be read
        // until this test has passed, and the flag is left alone since it is gone too.
        if (!self)
            co_return;
    }
    // Same steps for the items, starting at the first one that found no existing box.
    for (std::size_t i = reusedItems; i < items.size(); ++i) {
        if (!_grid || !_itemTemplate) {
            _rebuilding = false;
            co_return;
        }
        platform::GameObject* go =
            platform::GameObject::Instantiate(_itemTemplate.Get(), _grid->GetGameObject());
        go->SetActive(true);
        auto* box = go->GetComponent<SupporterPassiveItemBox>();
        box->SetDescription(items[i], _supporter, clickOf(box));
        _itemBoxes.emplace_back(box);
        _grid->Reposition();
        co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    if (_grid)
        _grid->RepositionNow = true;
    _rebuilding = false;
}

// The supporter test here is what allows Inherit to dereference `_supporter` at once.
void SupporterPassive::OnBoxClick(IPassiveBox* box) {
    if (!_supporter || !box)
        return;
    StartCoroutine(Inherit(dynamic_cast<platform::Component*>(box)));
}

// Offers the clicked box's material to the supporter: an optional question, the request, then the
// result. The supporter is copied into a local, so the request names the one shown at the click
// even if Init changes it while the question is open.
platform::Routine SupporterPassive::Inherit(platform::WeakRef<platform::Component> boxRef) {
    const SupporterRef supporter = _supporter;
    // Has to be taken before the request, as the reply is judged by what changed against it.
    const std::vector<std::uint32_t> before = Skills(*supporter);
    _lastSelectedBox = boxRef;
    auto* box = dynamic_cast<IPassiveBox*>(boxRef.Get());
    if (!box)
        co_return;
    // Read before the first wait, since a rebuild may give the box another material or the box may
    // be destroyed while the question is open.
    const std::uint32_t material = box->Id();
    platform::WeakRef<SupporterPassive> self = this;
    if (SupporterEdition::Japanese) {
        std::string name;
        const auto items = Config::ItemTable::Instance();
        if (items && items->ContainsItem(material)) {
            name = items->GetName(items->GetItemById(material));
        } else if (const Config::OneSupporter* row = RowOf(material)) {
            name = SupportTable::Instance()->GetName(*row);
        }
        auto* main = UI::MainMenuUIGroupManager::Instance();
        auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
        if (!question)
            co_return;
        platform::Task<bool> asked = question->ShowTrueOrFalseAsync(
            UI::TranslationManager::FormatById(kConfirmMaterialTextId, name));
        // A "no" ends the routine without a request; after a "yes" the panel must still exist.
        if (!co_await asked || !self)
            co_return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    platform::Task<Message::TavernMsg> request =
        Supporters::InheritSkill(*rest, supporter->ID(), material);
    const Message::TavernMsg reply = co_await request;
    if (!self)
        co_return;
    // A refusal's text is the request's to show.
    if (reply.success())
        self->ParseMsg(reply, before);
}

// Picks the panel by the result code: 0 fails, 1 to 6 raise a skill, 7 offers a replacement, 11
// adds a skill. Without a code nothing happens, not even a rebuild.
void SupporterPassive::ParseMsg(const Message::TavernMsg& msg,
                                const std::vector<std::uint32_t>& originSkill) {
    const std::optional<std::int32_t> code = Data::TavernReplyRules::InheritResult(msg);
    if (!code)
        return;
    DetailParts::Guarded("supporter inheritance", [&] {
        if (*code == 0)
            ShowFail(_supporter);
        else if (*code >= 1 && *code <= 6)
            ShowUpgradeSkill(originSkill, _supporter);
        else if (*code == 7)
            ShowResultPanel(_supporter);
        else if (*code == 11)
            ShowGetSkill(_supporter);
    });
    // Runs after the panel is filled and for codes without a panel too, such as 8, because the
    // materials held may have changed.
    InitBoxesAsync();
}

// Hides the selection before showing the result; HideInheritPanel is the reverse step.
void SupporterPassive::ShowResult(platform::GameObject* panel) {
    for (const auto& go : _hideAfterInherit)
        UI::Show(go.Get(), false);
    UI::Show(panel, true);
}

void SupporterPassive::ShowFail(const SupporterRef&) {
    ShowResult(_fail.Get());
    // Relies on ParseMsg calling this before its rebuild, which may give the box a different
    // material. If the box is gone, the figure is that of quality 0.
    const auto* box = dynamic_cast<const IPassiveBox*>(_lastSelectedBox.Get());
    if (auto* label = _failExp.Get())
        label->SetText(FigureOfExp(box ? MaterialQuality(box->Id()) : 0));
}

// Shows the first skill that differs by position: from {11, 21} to {11, 22} it shows 22. The
// comparison stops at the shorter list, so an added skill is not found here.
void SupporterPassive::ShowUpgradeSkill(const std::vector<std::uint32_t>& originSkill,
                                        const SupporterRef& supporter) {
    ShowResult(_upgradeTalent.Get());
    if (!supporter)
        return;
    const std::vector<std::uint32_t> now = Skills(*supporter);
    for (std::size_t i = 0; i < std::min(originSkill.size(), now.size()); ++i) {
        if (originSkill[i] != now[i]) {
            SupporterCardSeams::ShowSkill(_upgradeSkillBox.Get(), now[i], 1);
            return;
        }
    }
}

// Takes the last entry of the list as the newly gained skill; with an empty list the panel opens
// without a skill being drawn.
void SupporterPassive::ShowGetSkill(const SupporterRef& supporter) {
    ShowResult(_getTalent.Get());
    if (!supporter)
        return;
    const std::vector<std::uint32_t> now = Skills(*supporter);
    if (!now.empty())
        SupporterCardSeams::ShowSkill(_getSkillBox.Get(), now.back(), 1);
}

// Reads the offer from the supporter's own target fields, not from a reply, so it serves both a
// fresh result and a reopened panel.
void SupporterPassive::ShowResultPanel(const SupporterRef& supporter) {
    ShowResult(_replaceTalent.Get());
    if (!supporter)
        return;
    if (auto* label = _replaceExp.Get())
        label->SetText(FigureOfExp(MaterialQuality(supporter->TargetSupporter()->Value())));
    const std::vector<std::uint32_t> now = Skills(*supporter);
    const std::int32_t index = supporter->TargetIndex()->Value();
    // The sign is tested before the cast, which would otherwise turn -1 into a huge index. With 3
    // skills, indexes 0 to 2 pass.
    if (index >= 0 && static_cast<std::size_t>(index) < now.size()) {
        SupporterCardSeams::ShowSkill(_originSkillBox.Get(), now[static_cast<std::size_t>(index)],
                                      1);
    } else {
        // The server named a slot the supporter does not have: show no origin rather than read past
        // the list.
        Flint::FlintLog::LogError("supporter inheritance: replacement index " +
                                      std::to_string(index) + " outside " +
                                      std::to_string(now.size()) + " passive skills",
                                  Flint::FlintLogType::UI);
        SupporterCardSeams::ShowSkill(_originSkillBox.Get(), 0, 1);
    }
    SupporterCardSeams::ShowSkill(_targetSkillBox.Get(), supporter->TargetSkill()->Value(), 1);
}

// A target supporter other than 0 means a replacement still awaits its answer, so that question
// comes back instead of the selection.
void SupporterPassive::ShowInheritPanel(const SupporterRef& supporter) {
    UI::Show(_inherit.Get(), true);
    if (supporter && supporter->TargetSupporter()->Value() != 0) {
        DetailParts::Guarded("supporter inheritance", [&] { ShowResultPanel(supporter); });
        return;
    }
    ShowSelectSupporterPanel();
}

void SupporterPassive::ShowSelectSupporterPanel() {
    UI::Show(_selectSupporter.Get(), true);
    if (auto* grid = _grid.Get())
        grid->RepositionNow = true;
    if (auto* scroll = _scroll.Get())
        scroll->ResetPosition();
}

// Restores the selection but leaves the outer `_inherit` panel open, so another material can be
// chosen straight away.
void SupporterPassive::HideInheritPanel() {
    for (platform::GameObject* panel :
         {_getTalent.Get(), _replaceTalent.Get(), _upgradeTalent.Get(), _fail.Get()})
        UI::Show(panel, false);
    for (const auto& go : _hideAfterInherit)
        UI::Show(go.Get(), true);
}

void SupporterPassive::OnConfirmClicked(bool isInherit) {
    StartCoroutine(Confirm(isInherit));
}

// Sends the answer to a pending replacement, true to accept and false to refuse. With nothing
// pending it just returns to the selection without a request.
platform::Routine SupporterPassive::Confirm(bool isInherit) {
    if (!_supporter || _supporter->TargetSupporter()->Value() == 0) {
        HideInheritPanel();
        co_return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    platform::WeakRef<SupporterPassive> self = this;
    platform::Task<Message::TavernMsg> request =
        Supporters::ConfirmInherit(*rest, _supporter->ID(), isInherit);
    const Message::TavernMsg reply = co_await request;
    if (!self)
        co_return;
    // Boxes are rebuilt only after a successful reply, while the panel closes either way. A
    // replacement still pending on the supporter shows up again through ShowInheritPanel.
    if (reply.success())
        self->InitBoxesAsync();
    self->HideInheritPanel();
}

}  // namespace Orvex::Supporters
