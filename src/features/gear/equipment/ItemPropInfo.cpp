/*
 * Draws one bag stack in a pop-up and turns its buttons into calls on the owner. The Init variants
 * go through Open, which shows the panel and stores the stack in ItemData, and then fill the
 * widgets their kind uses. Toggles feed CurrentElementID or GemId, and that choice together with
 * NumSelect decides whether the sure button is enabled. Subscriptions sit in three holders: _dis
 * for the stack's count, _composite for the current choice, and _lifetime for what lasts as long
 * as the panel. Clear empties the first two between showings.
 */
#include "features/gear/equipment/ItemPropInfo.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "data/core/ItemTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/equipment/EquipItem.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/NumSelect.h"

namespace Orvex::Equipment {

using Data::UserData;
using platform::GameObject;

namespace {

// Prefers the atlas lookup by item id and falls back to the sprite name in the row when there is
// no atlas manager. A null icon is ignored, so callers can pass an absent widget straight in.
void SetIcon(std::uint32_t id, const Config::OneItem& row, platform::ui::UiSprite* icon) {
    if (!icon)
        return;
    if (auto* atlases = Flint::AtlasManager::Instance())
        atlases->SetSpriteByItemId(id, icon);
    else
        icon->SetSpriteName(Config::ItemTable::GetAni(row));
}

}  // namespace

// Copies colours and widget references only. Callbacks, stack, price, subscriptions and the wired
// flags start fresh, so a clone wires its own buttons instead of taking itself for wired already.
ItemPropInfo::ItemPropInfo(const ItemPropInfo& other)
    : Flint::FlintBehaviour(other), Green(other.Green), Red(other.Red) {
    const GameObject* source = other.GetGameObject();
    BlessAttrGrid.CopyFrom(other.BlessAttrGrid, source);
    Bg.CopyFrom(other.Bg, source);
    Icon.CopyFrom(other.Icon, source);
    Name.CopyFrom(other.Name, source);
    Effect.CopyFrom(other.Effect, source);
    Count.CopyFrom(other.Count, source);
    BlessCondition.CopyFrom(other.BlessCondition, source);
    BlessAttr.CopyFrom(other.BlessAttr, source);
    From.CopyFrom(other.From, source);
    BoxKeyCount.CopyFrom(other.BoxKeyCount, source);
    BtnClose.CopyFrom(other.BtnClose, source);
    BtnSure.CopyFrom(other.BtnSure, source);
    BtnSell.CopyFrom(other.BtnSell, source);
    BtnAll.CopyFrom(other.BtnAll, source);
    NumSelect.CopyFrom(other.NumSelect, source);
    for (const auto& t : other.ElementToggles)
        ElementToggles.emplace_back().CopyFrom(t, source);
    for (const auto& t : other.GemToggles)
        GemToggles.emplace_back().CopyFrom(t, source);
    BuildMaterial1.CopyFrom(other.BuildMaterial1, source);
    BuildMaterial2.CopyFrom(other.BuildMaterial2, source);
    BuildMaterial3.CopyFrom(other.BuildMaterial3, source);
    BuildMaterial4.CopyFrom(other.BuildMaterial4, source);
}

// Repeats the disposal of OnDestroy for a panel that is destroyed without that call having run.
ItemPropInfo::~ItemPropInfo() {
    _dis.Dispose();
    _composite.Dispose();
    _lifetime.Dispose();
}

void ItemPropInfo::OnDestroy() {
    _dis.Dispose();
    _composite.Dispose();
    _lifetime.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

void ItemPropInfo::OnEnable() {
    WireButtons();
    // Every showing starts with nothing chosen; the element toggles stay subscribed, so this
    // also resets CurrentElementID.
    for (auto* list : {&ElementToggles, &GemToggles})
        for (const auto& ref : *list)
            if (auto* toggle = Part(ref))
                toggle->Set(false);
}

// Called from both OnEnable and Open. The flag lets it run once; otherwise each showing would add
// another NumSelect subscription to _lifetime.
void ItemPropInfo::WireButtons() {
    if (_buttonsWired)
        return;
    _buttonsWired = true;
    platform::WeakRef<ItemPropInfo> self = this;
    // Takes a pointer to the callback member, not the callback itself, so the owner may assign or
    // replace it after the wiring and the tap still finds the current one.
    const auto closing = [self](std::function<void()> ItemPropInfo::*callback) {
        return [self, callback] {
            if (!self)
                return;
            // Subscriptions end and the panel hides before the owner is called. ItemData,
            // CurrentElementID and GemId are left as they are, so the owner can still read the
            // choice in its callback.
            self->Clear();
            self->GetGameObject()->SetActive(false);
            if (auto& f = (*self).*callback)
                f();
        };
    };
    if (auto* b = Part(BtnClose))
        b->SetOnClick(closing(&ItemPropInfo::OnBtnCloseClicked));
    // A tap on the veil counts as closing and reaches the same owner callback as BtnClose.
    if (platform::GameObject* veil = GetGameObject()->Find("Veil"))
        platform::ui::UiEventListener::ReplaceClick(veil,
                                                    closing(&ItemPropInfo::OnBtnCloseClicked));
    if (auto* b = Part(BtnSure))
        b->SetOnClick(closing(&ItemPropInfo::OnSureClicked));
    if (auto* b = Part(BtnAll))
        b->SetOnClick(closing(&ItemPropInfo::OnSureAllClicked));
    // Selling leaves the panel open and passes the price of the whole stack: 3 pieces at 200 give
    // 600.
    if (auto* b = Part(BtnSell))
        b->SetOnClick([self] {
            if (self && self->OnBtnSellClicked && self->ItemData)
                self->OnBtnSellClicked(self->ItemData,
                                       self->_price * self->ItemData->Count()->Value());
        });
    // The one lasting subscription to the number. It forwards to _selectCountChanged, which
    // FollowChoice swaps, so a new choice replaces the old reaction instead of adding a second.
    if (auto* select = Part(NumSelect))
        _lifetime.Add(select->Current.Subscribe([self](std::int64_t v) {
            if (self && self->_selectCountChanged)
                self->_selectCountChanged(v);
        }));
}

// Stores the stack even when it is null. Callers then test ItemData and not their own parameter,
// which has been moved from.
void ItemPropInfo::Open(std::shared_ptr<Data::ItemData> itemData) {
    GetGameObject()->SetActive(true);
    WireButtons();
    ItemData = std::move(itemData);
}

// Shows the price of a single piece; the total is worked out only when the sell button is tapped.
void ItemPropInfo::ShowCost() {
    if (auto* sell = Part(BtnSell))
        if (GameObject* cost = sell->GetGameObject()->Find("Cost"))
            if (auto* label = cost->GetComponent<platform::ui::UiLabel>())
                label->SetText(std::to_string(_price));
}

// Needs ItemData to be set. The returned row belongs to the item table, not to the panel.
const Config::OneItem& ItemPropInfo::DrawFrame() {
    const auto items = Config::ItemTable::Instance();
    const Config::OneItem& row = items->GetItemById(ItemData->ID());
    if (auto* bg = Part(Bg))
        bg->SetSpriteName(EquipItem::GetBgName(Config::ItemTable::GetRank(row)));
    SetIcon(ItemData->ID(), row, Part(Icon));
    UI::SetText(Part(Name), items->GetName(row));
    return row;
}

void ItemPropInfo::Init(std::shared_ptr<Data::ItemData> itemData) {
    Open(std::move(itemData));
    if (!ItemData)
        return;
    const auto items = Config::ItemTable::Instance();
    const Config::OneItem& row = items->GetItemById(ItemData->ID());
    if (auto* bg = Part(Bg))
        if (auto* box = bg->GetGameObject()->GetComponent<UI::ItemBox>())
            box->SetDescription(&row);
    UI::SetText(Part(Name), items->GetName(row));
    UI::SetText(Part(Effect), items->GetDescription(row));
    UI::SetText(Part(From), items->GetTranslation(row.from()));
    UI::SetText(Part(Count), std::to_string(ItemData->Count()->Value()));
    // Reset first, so that an item which cannot be sold does not keep the price of the one shown
    // before.
    _price = 0;
    if (auto* sell = Part(BtnSell)) {
        // Only items of type 11 can be sold here, at 200 apiece; for others the button is hidden.
        const bool sellable = row.type() == MonsterMaterialType;
        sell->GetGameObject()->SetActive(sellable);
        if (sellable) {
            _price = MonsterMaterialPrice;
            ShowCost();
        }
    }
}

void ItemPropInfo::InitBless(std::shared_ptr<Data::ItemData> itemData) {
    Open(std::move(itemData));
    if (!ItemData)
        return;
    const std::uint32_t id = ItemData->ID();
    const auto suits = Config::BlessSuitConfigTable::Instance();
    // A pointer, because the entry is looked up inside the try block but used after it.
    const Config::OneBlessSuitEntry* found = nullptr;
    try {
        found = &suits->GetBlessSuitEntry(id);
    } catch (const std::exception& e) {
        // A piece the table lacks still shows its item, unpriced and without attributes.
        Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
        _price = 0;
        ShowCost();
        DrawFrame();
        UI::SetText(Part(BlessCondition), std::string());
        for (platform::ui::UiLabel* line : BlessLines())
            UI::Show(line, false);
        return;
    }
    const auto& entry = *found;
    _price = entry.price();
    ShowCost();
    const auto items = Config::ItemTable::Instance();
    const Config::OneItem& row = DrawFrame();
    UI::SetText(Part(Effect), items->GetDescription(row));
    if (auto* condition = Part(BlessCondition)) {
        condition->SetText(
            UI::TranslationManager::FormatById(BlessConditionTextId, entry.equiprank()));
        // Reaching the rank is enough: for a required rank of 30, a player at 29 sees red and one
        // at 30 sees green.
        condition->SetColor(UserData::Instance().GetRank() < entry.equiprank() ? Red : Green);
    }
    auto* grid = Part(BlessAttrGrid);
    auto* templ = Part(BlessAttr);
    if (!grid)
        return;
    std::vector<platform::ui::UiLabel*> lines = BlessLines();
    const auto properties = static_cast<std::size_t>(entry.property_size());
    // Covers both surplus lines and surplus properties. With 4 lines and 2 properties, n is 4 and
    // the last two lines are hidden; with 2 lines and 3 properties, n is 3 and one line is cloned.
    const std::size_t n = std::max(lines.size(), properties);
    const auto buffs = Config::BuffsPropertyTable::Instance();
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= properties) {
            UI::Show(lines[i], false);
            continue;
        }
        platform::ui::UiLabel* line = i < lines.size() ? lines[i] : nullptr;
        if (!line) {
            // Stopping here leaves no stale line visible: lines run out only when there are more
            // properties than lines, so none remain to hide.
            if (!templ)
                break;
            GameObject* clone = GameObject::Instantiate(templ->GetGameObject());
            // The clone stays in the grid, so BlessLines finds it at the next showing and it is
            // reused.
            grid->AddChild(clone->GetTransform());
            clone->GetTransform()->SetLocalScale({1, 1, 1});
            grid->Reposition();
            line = clone->GetComponent<platform::ui::UiLabel>();
        }
        line->GetGameObject()->SetActive(true);
        line->SetText(
            buffs ? buffs->GetDescriptionByIdAndLevel(entry.property(static_cast<int>(i)), 1, 1.0f)
                  : std::string());
    }
}

// Read afresh from the grid on each call, so lines cloned earlier are included. Children without a
// label are skipped, and the child order decides which property each line shows.
std::vector<platform::ui::UiLabel*> ItemPropInfo::BlessLines() const {
    std::vector<platform::ui::UiLabel*> lines;
    if (auto* grid = Part(BlessAttrGrid)) {
        platform::Transform* t = grid->GetGameObject()->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i)
            if (auto* label =
                    t->GetChild(i)->GetGameObject()->GetComponent<platform::ui::UiLabel>())
                lines.push_back(label);
    }
    return lines;
}

void ItemPropInfo::SetSureEnabled(bool enabled) {
    if (auto* sure = Part(BtnSure)) {
        if (enabled)
            Flint::FlintExtensions::BeColours(sure->GetGameObject());
        else
            Flint::FlintExtensions::BeGray(sure->GetGameObject(), false);
    }
}

// Returns the id chosen in a toggle group, or 0 for none. The group is looked up by its number,
// not among this panel's own toggle lists.
std::uint32_t ItemPropInfo::ActiveId(std::int32_t group) const {
    const auto* on = platform::ui::UiToggle::GetActiveToggle(group);
    if (!on)
        return 0;
    try {
        // The toggle's object name carries the id: "1203" gives 1203, while a name that does not
        // start with a number makes stoul throw.
        return static_cast<std::uint32_t>(std::stoul(on->GetGameObject()->Name()));
    } catch (const std::exception&) {
        return 0;  // a toggle not named by an id chooses nothing
    }
}

// `choice` must be a member of this panel, since the handler keeps a plain pointer to it that is
// guarded only by the weak check on the panel. Callers clear _composite first, so that only one
// choice is followed at a time.
void ItemPropInfo::FollowChoice(platform::rx::ReactiveProperty<std::uint32_t>& choice) {
    platform::WeakRef<ItemPropInfo> self = this;
    auto* chosen = &choice;
    // Each side checks the other: a number change looks at the chosen id, and an id change looks
    // at the number. With an id chosen and the number at 0, the button stays off either way.
    _selectCountChanged = [self, chosen](std::int64_t v) {
        if (self)
            self->SetSureEnabled(v > 0 && chosen->Value() != 0);
    };
    _composite.Add(choice.Subscribe([self](std::uint32_t id) {
        if (!self)
            return;
        const auto* numbers = self->Part(self->NumSelect);
        self->SetSureEnabled(id != 0 && numbers && numbers->Current.Value() != 0);
    }));
}

void ItemPropInfo::InitElement(std::shared_ptr<Data::ItemData> itemData) {
    Open(std::move(itemData));
    if (!ItemData)
        return;
    DrawFrame();
    UI::SetText(Part(Count), "×" + std::to_string(ItemData->Count()->Value()));
    platform::WeakRef<ItemPropInfo> self = this;
    // Element toggles keep the same ids, so their handlers are added once and stay, unlike those
    // of the gem toggles.
    if (!toggleInited) {
        toggleInited = true;
        for (const auto& ref : ElementToggles)
            if (auto* toggle = Part(ref))
                toggle->OnChange.Add([self] {
                    if (self)
                        self->CurrentElementID.SetValue(self->ActiveId(ElementToggleGroup));
                });
        CurrentElementID.SetValue(ActiveId(ElementToggleGroup));
    }
    SetSureEnabled(false);
    // Drops the subscription of the last showing; without this every InitElement would leave one
    // more on CurrentElementID.
    _composite.Clear();
    if (auto* select = Part(NumSelect))
        select->Init(ItemData->Count()->Value(), 1);
    FollowChoice(CurrentElementID);
}

void ItemPropInfo::InitGem(std::shared_ptr<Data::ItemData> itemData) {
    Open(std::move(itemData));
    if (!ItemData)
        return;
    const auto items = Config::ItemTable::Instance();
    UI::SetText(Part(Name), items->GetName(items->GetItemById(ItemData->ID())));
    SetSureEnabled(false);
    // Also runs the removers registered further down, so a toggle does not gather one more
    // OnChange handler per showing.
    _composite.Clear();
    // The bag's id encodes the level: 102103 - 102100 gives 3. The id must not be below the base,
    // as the subtraction is unsigned.
    const std::uint32_t level = ItemData->ID() - GemBagBaseId;
    const auto& gems = Config::GemTable::Instance()->GetGemsIdByLevel(level);
    const std::int64_t held = ItemData->Count()->Value();
    platform::WeakRef<ItemPropInfo> self = this;
    for (std::size_t i = 0; i < GemToggles.size(); ++i) {
        auto* toggle = Part(GemToggles[i]);
        if (!toggle)
            continue;
        // A level with fewer gems than toggles hides the rest.
        toggle->GetGameObject()->SetActive(i < gems.size());
        if (i >= gems.size())
            continue;
        const std::uint32_t gem = gems[i];
        GameObject* go = toggle->GetGameObject();
        // ActiveId reads this name back, so it has to be set before GemId is computed below.
        go->SetName(std::to_string(gem));
        // A gem kind without an item row still offers its toggle, unnamed.
        const bool known = items->ContainsItem(gem);
        if (auto* sprite = go->GetComponent<platform::ui::UiSprite>(); sprite && known)
            SetIcon(gem, items->GetItemById(gem), sprite);
        // Each toggle shows the count of the bag itself, because any of its gems may be chosen.
        if (GameObject* num = go->Find("num"))
            if (auto* label = num->GetComponent<platform::ui::UiLabel>())
                label->SetText("x" + std::to_string(held));
        if (GameObject* name = go->Find("Label"))
            if (auto* label = name->GetComponent<platform::ui::UiLabel>())
                label->SetText(known ? items->GetName(items->GetItemById(gem)) : std::string());
        auto entry = toggle->OnChange.Add([self] {
            if (self)
                self->GemId.SetValue(self->ActiveId(GemToggleGroup));
        });
        // Weak, since the remover may run after the toggle is gone.
        platform::WeakRef<platform::ui::UiToggle> weak = toggle;
        _composite.Add(platform::rx::Disposable::Create([weak, entry] {
            if (weak)
                weak->OnChange.Remove(entry);
        }));
    }
    // The toggles have just been renamed, so one that was already on now stands for another gem
    // and the id must be read again.
    GemId.SetValue(ActiveId(GemToggleGroup));
    if (auto* select = Part(NumSelect))
        select->Init(held, 1);
    FollowChoice(GemId);
}

// The key count does not depend on the stack, so it is watched even when Init stopped at a null
// one.
void ItemPropInfo::InitBox(std::shared_ptr<Data::ItemData> itemData) {
    Init(std::move(itemData));
    if (!Part(BoxKeyCount))
        return;
    platform::WeakRef<ItemPropInfo> self = this;
    // One key watch for the panel's lifetime.
    if (!_boxWatched) {
        _boxWatched = true;
        // Kept in _lifetime and not _composite, because Clear would end it and _boxWatched would
        // prevent a new one.
        _lifetime.Add(
            UserData::Instance().GetItemCountObservable(BoxKeyId).Subscribe([self](std::int64_t v) {
                if (self)
                    UI::SetText(self->Part(self->BoxKeyCount), std::to_string(v));
            }));
    }
}

// Replaces the count subscription. The old one is dropped before the null test, so a null stack
// also stops the label following the previous item.
void ItemPropInfo::FollowCount() {
    _dis.Dispose();
    if (!ItemData)
        return;
    platform::WeakRef<ItemPropInfo> self = this;
    _dis = ItemData->Count()->Subscribe([self](std::int64_t v) {
        if (self)
            UI::SetText(self->Part(self->Count), std::to_string(v));
    });
}

// Init writes the count once; FollowCount then keeps it current until Clear or the next stack.
void ItemPropInfo::InitGodWord(std::shared_ptr<Data::ItemData> itemData) {
    Init(std::move(itemData));
    FollowCount();
}

void ItemPropInfo::InitSkillBookBag(std::shared_ptr<Data::ItemData> itemData) {
    Init(std::move(itemData));
    FollowCount();
}

// Shows the one bag's count on four boxes, each with its own item id, and redraws them when the
// count changes.
void ItemPropInfo::InitBuildMaterial(std::shared_ptr<Data::ItemData> itemData) {
    Open(std::move(itemData));
    _dis.Dispose();
    if (!ItemData)
        return;
    platform::WeakRef<ItemPropInfo> self = this;
    _dis = ItemData->Count()->Subscribe([self](std::int64_t v) {
        if (!self)
            return;
        const platform::ui::ChildRef<UI::ItemBox>* boxes[] = {
            &self->BuildMaterial1, &self->BuildMaterial2, &self->BuildMaterial3,
            &self->BuildMaterial4};
        std::uint32_t id = 100014;
        for (const auto* ref : boxes) {
            if (auto* box = self->Part(*ref))
                box->SetDescription(id, v);
            // Advances even when a box is absent, so the ids stay tied to the positions:
            // BuildMaterial1 to 4 get 100014 to 100017, and without the second the third is still
            // 100016.
            ++id;
        }
    });
}

// Ends what belongs to the current showing. _composite is cleared rather than disposed so it can
// take new entries, and _lifetime is left alone because the wired flags keep its subscriptions
// from being made again.
void ItemPropInfo::Clear() {
    _dis.Dispose();
    _composite.Clear();
}

}  // namespace Orvex::Equipment
