/*
 * Runs the gem composing panel, in which gems of one id and some melting currency become a gem of
 * the next id. A family button of GemComposeMenu opens GemCompose, which clones one GemComposeItem
 * per offered target, and each row follows the shared item records to redraw its counts. A tap
 * sends a single request, while a held press changes the local counts step by step and then
 * settles the series with GemSync and OneKeyGemCompose. Successes travel up through
 * OnComposeClicked, and the panel rebuilds when the highest held level changes. The layout
 * functions at the end build the same object tree in code.
 */
#include "features/gear/equipment/GemCompose.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/core/SystemLimitManager.h"
#include "data/gear/GemTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipReplies.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSecondsRealtime.h"
#include "platform/engine/WaitFrames.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/popups/LayoutParts.h"
#include "features/gear/equipment/EquipRequests.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {

using Data::UserData;
using platform::GameObject;

namespace {

// Resolves a part against the owner's game object. The owner must not be null, but the result may
// be, so callers that dereference it check first.
template <class T>
T* Of(const Flint::FlintBehaviour* owner, const platform::ui::ChildRef<T>& ref) {
    return ref.Get(owner->GetGameObject());
}

void StyleTxt(GameObject* go, UI::UIStyleType style) {
    if (!go)
        return;
    if (GameObject* txt = go->Find("txt"))
        if (auto* label = txt->GetComponent<platform::ui::UiLabel>())
            UI::UIStyleForOX::Instance().ApplyTo(*label, style);
}

void StyleLabel(platform::ui::UiLabel* label, UI::UIStyleType style) {
    if (label)
        UI::UIStyleForOX::Instance().ApplyTo(*label, style);
}

// A missing record counts as 0, so CanCompose simply fails for any positive cost.
std::int64_t CountOf(const std::shared_ptr<Data::ItemData>& record) {
    return record ? record->Count()->Value() : 0;
}

void AddCount(const std::shared_ptr<Data::ItemData>& record, std::int64_t delta) {
    if (record)
        record->Count()->SetValue(record->Count()->Value() + delta);
}

void SetIcon(std::uint32_t id, platform::ui::UiSprite* icon) {
    if (!icon)
        return;
    // Without the atlas manager the icon keeps its current atlas and only the sprite name from the
    // item table is set.
    if (auto* atlases = Flint::AtlasManager::Instance())
        atlases->SetSpriteByItemId(id, icon);
    else
        icon->SetSpriteName(
            Config::ItemTable::GetAni(Config::ItemTable::Instance()->GetItemById(id)));
}

}  // namespace

// ---- GemComposeItem ----

GemComposeItem::GemComposeItem(const GemComposeItem& other) : Flint::FlintBehaviour(other) {
    // Only the part references are carried over. A clone needs Init for its key and records, and
    // its own OnComposeClicked.
    const GameObject* source = other.GetGameObject();
    Bg.CopyFrom(other.Bg, source);
    Icon.CopyFrom(other.Icon, source);
    MatIcon.CopyFrom(other.MatIcon, source);
    Name.CopyFrom(other.Name, source);
    Effect.CopyFrom(other.Effect, source);
    Effect2.CopyFrom(other.Effect2, source);
    MatName.CopyFrom(other.MatName, source);
    MatNum.CopyFrom(other.MatNum, source);
    ComposeLabel.CopyFrom(other.ComposeLabel, source);
    BtnCompose.CopyFrom(other.BtnCompose, source);
    _btnComposeGray.CopyFrom(other._btnComposeGray, source);
    _btnComposeColor.CopyFrom(other._btnComposeColor, source);
}

GemComposeItem::~GemComposeItem() {
    // Subscriptions are dropped both here and in OnDestroy, whichever comes first, so Dispose has
    // to tolerate a second call.
    _watches.Dispose();
}

void GemComposeItem::OnDestroy() {
    _watches.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

// gemKey is the gem to be made, and its material is the id just below: key 205 consumes gem 204.
// Init has to run before Start, which looks up its table rows by _key.
void GemComposeItem::Init(std::uint32_t gemKey, std::shared_ptr<Data::ItemData> meltingMoney) {
    _key = gemKey;
    _meltingMoney = std::move(meltingMoney);
    UserData& user = UserData::Instance();
    _currentGemData = user.GetItemSafely(_key);
    _sourceGemData = user.GetItemSafely(_key - 1);
    // Clearing first keeps a repeated Init from stacking a second set of subscriptions on the old
    // one.
    _watches.Clear();
    platform::WeakRef<GemComposeItem> self = this;
    // The material count printed in the row comes from this callback, which stores it in _matNum
    // before redrawing.
    _watches.Add(_sourceGemData->Count()->Subscribe([self](std::int64_t v) {
        if (!self)
            return;
        self->_matNum = v;
        self->EnableBtnCompose();
    }));
    // The currency value is ignored here because EnableBtnCompose reads it from the record.
    if (_meltingMoney)
        _watches.Add(_meltingMoney->Count()->Subscribe([self](std::int64_t) {
            if (self)
                self->EnableBtnCompose();
        }));
}

void GemComposeItem::Start() {
    platform::WeakRef<GemComposeItem> self = this;
    platform::ui::UiButton* button = Of(this, BtnCompose);
    if (button) {
        // The button reports both clicks and presses. A short tap is handled by OnTap, a long one
        // by BtnComposePress and HeldPress, and _isPressed keeps the click that ends a long press
        // from composing once more.
        auto* listener = platform::ui::UiEventListener::Get(button->GetGameObject());
        listener->onClick.Subscribe([self](GameObject*) {
            if (self)
                self->OnTap();
        });
        listener->onPress.Subscribe([self](GameObject*, bool pressed) {
            if (self)
                self->BtnComposePress(pressed);
        });
    }
    const auto items = Config::ItemTable::Instance();
    const auto gems = Config::GemTable::Instance();
    // Both tables must be loaded and hold _key at this point, as the rest of Start works from
    // these two rows.
    const Config::OneItem& row = items->GetItemById(_key);
    const Config::OneGem& gem = gems->GetGemById(_key);
    if (auto* bg = Of(this, Bg))
        bg->SetSpriteName(EquipItem::GetBgName(Config::ItemTable::GetRank(row)));
    SetIcon(_key, Of(this, Icon));
    UI::SetText(Of(this, Name),
                UI::TranslationManager::GetTransResultById(ComposeTextId) + items->GetName(row));
    SetIcon(_key - 1, Of(this, MatIcon));
    // The raw gem names begin with their level: the material's name swaps that prefix.
    const std::string level = std::to_string(gem.level());
    // For a level 10 gem the two characters "10" are cut from the name and "9" is put in front.
    // The min keeps substr from throwing when the name is shorter than the level text.
    const std::string raw = items->GetName(row);
    UI::SetText(Of(this, MatName),
                std::to_string(gem.level() - 1) + raw.substr(std::min(level.size(), raw.size())));
    const auto buffs = Config::BuffsPropertyTable::Instance();
    if (buffs && gem.param_size() > 0)
        UI::SetText(Of(this, Effect),
                    buffs->GetDescriptionByIdAndLevel(gem.param(0), gem.level(), 1.0f));
    // A gem with a single parameter has no second effect, so that label is hidden instead of
    // keeping the template's text.
    const bool second = buffs && gem.param_size() > 1;
    if (second)
        UI::SetText(Of(this, Effect2),
                    buffs->GetDescriptionByIdAndLevel(gem.param(1), gem.level(), 1.0f));
    UI::Show(Of(this, Effect2), second);
    // _cost must be set before the redraw below, because EnableBtnCompose returns at once while it
    // is 0. That also keeps subscriptions firing before Start from drawing a price that is not
    // known yet.
    _cost = Config::GemTable::GetCost(gem);
    if (button)
        if (GameObject* cost = button->GetGameObject()->Find("cost"))
            _textCost = cost->GetComponent<platform::ui::UiLabel>();
    EnableBtnCompose();
}

// Reads the records directly and not _matNum, so a held series sees each of its own deductions at
// once.
bool GemComposeItem::CanCompose() const {
    return CountOf(_meltingMoney) >= _cost && CountOf(_sourceGemData) >= MaterialPerCompose;
}

void GemComposeItem::EnableBtnCompose() {
    if (_cost == 0)
        return;
    const bool currency = CountOf(_meltingMoney) >= _cost;
    UI::SetText(_textCost,
                platform::SafeFormat(currency ? "[FFFFFF]{0}[-]" : "[FF0000]{0}[-]", _cost));
    // A count of 2 prints a red 2 followed by /3, and a count of 7 prints 7/3 in one colour. The 3
    // is literal text, so it has to be changed together with MaterialPerCompose.
    UI::SetText(Of(this, MatNum),
                platform::SafeFormat(
                    _matNum < MaterialPerCompose ? "[FF0000]{0}[-][584D46]/3[-]" : "[584D46]{0}/3",
                    _matNum));
    // Exactly one of the coloured and gray button faces is requested, so the two must stay
    // complementary.
    const bool usable = _matNum >= MaterialPerCompose && currency;
    UI::Show(Of(this, _btnComposeColor), usable);
    UI::Show(Of(this, _btnComposeGray), !usable);
    StyleLabel(Of(this, ComposeLabel),
               usable ? UI::UIStyleType::NormalButtonText : UI::UIStyleType::GrayButtonLabel);
}

void GemComposeItem::OnTap() {
    // HeldPress set this flag when the press turned into a series. The click that follows the
    // release is swallowed here and the flag cleared, so the next tap counts again.
    if (_isPressed) {
        _isPressed = false;
        return;
    }
    // A tap while a series is being settled would be overwritten by that series' restore.
    if (_isProcessing)
        return;
    if (!CanCompose()) {
        EquipReplies::FloatingBarById(NotEnoughTextId);
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    platform::WeakRef<GemComposeItem> self = this;
    // The request names the material id, not the product. The row itself changes no counts here,
    // unlike a held series, and the reply may arrive after the row is gone, hence the weak
    // reference.
    Equipment::ComposeGem(*rest, _key - 1, _cost, [self](bool success) {
        if (!self)
            return;
        if (self->OnComposeClicked)
            self->OnComposeClicked(success);
        // The panel may have rebuilt its rows.
        if (!self)
            return;
        GameObject* button = nullptr;
        if (auto* b = Of(self.Get(), self->BtnCompose))
            button = b->GetGameObject();
        if (!self->CanCompose() && button)
            Flint::FlintExtensions::BeGray(button, false);
        StyleTxt(button, UI::UIStyleType::GrayButtonLabel);
    });
}

void GemComposeItem::BtnComposePress(bool pressed) {
    // A press during settlement starts nothing: a new series would take its starting counts from
    // values that a failure may still put back.
    if (_isProcessing)
        return;
    _press = pressed;
    // Releasing only clears _press. The running coroutine polls that flag and ends the series
    // itself.
    if (!pressed)
        return;
    if (CanCompose())
        StartCoroutine(HeldPress());
    else
        EquipReplies::FloatingBarById(NotEnoughTextId);
}

// Turns a long press into a series: after the delay it composes locally until the button is
// released or the material or currency runs out, then sends the total as one settlement. Each wait
// can outlive the row, so the weak reference is checked after every co_await before members are
// touched.
platform::Routine GemComposeItem::HeldPress() {
    platform::WeakRef<GemComposeItem> self = this;
    co_await platform::WaitForSecondsRealtime{HoldDelay};
    // A release within HoldDelay ends here with _isPressed still unset, which leaves the press to
    // OnTap as an ordinary tap.
    if (!self || !self->_press)
        co_return;
    self->_isPressed = true;
    self->_pressCount = 0;
    float speed = 1.0f;
    // These counts must be taken before the first deduction, since GemSync sends them and a failed
    // series returns to them.
    self->_originalGemCount = CountOf(self->_sourceGemData);
    self->_originalMeltingCount = CountOf(self->_meltingMoney);
    Flint::FlintLog::Log(
        "_originalGemCount : " + std::to_string(self->_originalGemCount) +
        "  _originalMeltingCount : " + std::to_string(self->_originalMeltingCount));
    while (self->_press && self->CanCompose()) {
        // With 120 currency, a cost of 50 and enough material, the steps leave 70 and then 20, and
        // the loop ends with _pressCount at 2.
        ++self->_pressCount;
        AddCount(self->_sourceGemData, -MaterialPerCompose);
        AddCount(self->_currentGemData, 1);
        AddCount(self->_meltingMoney, -self->_cost);
        // The pace quickens with each step: the first wait is 0.95 * 0.2 = 0.19 seconds, and after
        // about 14 steps the floor of 0.3 holds it at 0.06.
        speed = std::max(speed - 0.05f, 0.3f);
        co_await platform::WaitForSecondsRealtime{speed * 0.2f};
        if (!self)
            co_return;
    }
    Flint::FlintLog::Log("pressCount " + std::to_string(self->_pressCount));
    if (self->_pressCount > 0)
        self->SendSeries();
}

// Settles the local series with the server in two requests, the second only after the first has
// agreed. _isProcessing blocks taps and presses until finish clears it, so every way out has to
// call finish.
void GemComposeItem::SendSeries() {
    _isProcessing = true;
    // The records outlive a rebuilt row: a failed series is put back whatever became of it.
    const auto material = _sourceGemData, product = _currentGemData, currency = _meltingMoney;
    const std::int64_t gems = _originalGemCount, melting = _originalMeltingCount;
    const std::int32_t count = _pressCount;
    const std::uint32_t key = _key;
    platform::WeakRef<GemComposeItem> self = this;
    const auto finish = [self] {
        if (self)
            self->_isProcessing = false;
    };
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        material->Count()->SetValue(gems);
        currency->Count()->SetValue(melting);
        // No starting count was kept for the product, so the gems made by the series are
        // subtracted. Material and currency are set back to their stored values instead.
        AddCount(product, -count);
        finish();
        return;
    }
    // The counts from before the series are sent, because the local records are already reduced
    // and the server has not yet composed anything.
    Equipment::GemSync(
        *rest, key - 1, static_cast<std::uint32_t>(gems), static_cast<std::uint32_t>(melting),
        [self, rest, material, product, currency, gems, melting, count, key, finish](bool agreed) {
            if (!agreed) {
                // The service has set the server's material and currency counts.
                AddCount(product, -count);
                finish();
                return;
            }
            // The whole series goes out as one request: material id, product id and the number of
            // gems to make.
            Equipment::OneKeyGemCompose(
                *rest, key - 1, key, static_cast<std::uint32_t>(count),
                [self, material, product, currency, gems, melting, count, finish](bool ok) {
                    if (ok) {
                        // The row is released before the callback, since OnComposeClicked can make
                        // the panel rebuild its rows.
                        finish();
                        if (self && self->OnComposeClicked)
                            self->OnComposeClicked(true);
                        return;
                    }
                    if (currency)
                        currency->Count()->SetValue(melting);
                    material->Count()->SetValue(gems);
                    AddCount(product, -count);
                    finish();
                });
        });
}

// ---- GemCompose ----

GemCompose::GemCompose(const GemCompose& other)
    : Flint::FlintBehaviour(other), GemType(other.GemType) {
    // GemType is copied along with the part references. Callbacks and subscriptions are not, so a
    // clone has to be connected anew.
    const GameObject* source = other.GetGameObject();
    Sv.CopyFrom(other.Sv, source);
    Grid.CopyFrom(other.Grid, source);
    MeltingCount.CopyFrom(other.MeltingCount, source);
    GemPref.CopyFrom(other.GemPref, source);
    NoItemSprite.CopyFrom(other.NoItemSprite, source);
    BtnClose.CopyFrom(other.BtnClose, source);
}

void GemCompose::OnDestroy() {
    _meltingWatch.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

void GemCompose::Start() {
    // Init calls Start directly, so the flag makes any further call harmless and the close button
    // is wired once.
    if (_started)
        return;
    _started = true;
    UI::Show(Of(this, GemPref), false);
    platform::WeakRef<GemCompose> self = this;
    if (auto* close = Of(this, BtnClose))
        close->SetOnClick([self] {
            if (self)
                self->Close();
        });
}

void GemCompose::Close() {
    GetGameObject()->SetActive(false);
    // The owner hears of composing only if a row succeeded since the last Init, and before it
    // hears of the close.
    if (_isComposeSuccess && ItemComposeClickedEvent)
        ItemComposeClickedEvent();
    if (OnBtnCloseClicked)
        OnBtnCloseClicked();
}

void GemCompose::Init(std::uint32_t gemtype) {
    GetGameObject()->SetActive(true);
    Start();
    // Reset at each opening, so Close does not report a success from an earlier one.
    _isComposeSuccess = false;
    GemType = gemtype;
    StartCoroutine(CreatItems());
}

std::int32_t GemCompose::HighestHeldLevel() const {
    const auto gems = Config::GemTable::Instance();
    std::int32_t level = 0;
    for (const auto& item : *UserData::Instance().Items()) {
        // _minKey and _maxKey are set by CreatItems and limit the search to one gem family.
        // Records with a count of 0 do not count as held.
        if (!item || item->ID() < _minKey || item->ID() > _maxKey || item->Count()->Value() <= 0)
            continue;
        // Ids inside the range may still be no gems, so the table is asked before the row is
        // fetched.
        if (gems->Contents().Contains(item->ID()))
            level =
                std::max(level, static_cast<std::int32_t>(gems->GetGemById(item->ID()).level()));
    }
    return level;
}

// Rebuilds the list from the gems now held. It runs at opening and again from ItemComposeClicked,
// so it clears the old rows and the old currency subscription before making new ones.
platform::Routine GemCompose::CreatItems() {
    platform::WeakRef<GemCompose> self = this;
    UI::Show(Of(this, NoItemSprite), false);
    ScreenParts::ClearGrid(Of(this, Grid));
    co_await platform::WaitFrames{1};
    // The panel may be destroyed during the frame's wait, so from here on members are reached
    // through self.
    if (!self)
        co_return;
    const auto gems = Config::GemTable::Instance();
    const std::uint32_t cap = Config::SystemLimitManager::GetMaxGemLevel();
    self->_minKey = 0;
    self->_maxKey = 0;
    // The lower bound takes in every level, but the upper bound only levels below the cap. A gem
    // at the cap cannot serve as material, so holding one must not add a row.
    for (const Config::OneGem* row : gems->GetGemConfigByType(self->GemType)) {
        const std::uint32_t id = gems->Id(*row);
        if (self->_minKey == 0 || id < self->_minKey)
            self->_minKey = id;
        if (row->level() < cap)
            self->_maxKey = std::max(self->_maxKey, id);
    }
    self->_maxLevel = self->HighestHeldLevel();
    auto melting = UserData::Instance().GetItemSafely(Config::ConfigsExtensions::Melting_ID);
    self->_meltingWatch.Clear();
    // One panel-wide subscription keeps the currency label current while the rows spend from the
    // same record.
    self->_meltingWatch.Add(melting->Count()->Subscribe([self](std::int64_t v) {
        if (self)
            UI::SetText(Of(self.Get(), self->MeltingCount), std::to_string(v));
    }));
    platform::ui::UiGrid* grid = Of(self.Get(), self->Grid);
    GameObject* prefab = Of(self.Get(), self->GemPref);
    std::size_t made = 0;
    // Rows run from the highest target down. Where ids rise by one per level from level 1, a
    // highest held level of 3 gives _minKey + 3 first, the level 4 gem made from level 3, and ends
    // with the level 2 gem. Nothing held gives no rows.
    for (std::int32_t i = self->_maxLevel; i >= 1 && grid && prefab; --i) {
        if (i == 10)
            continue;
        GameObject* go = Flint::FlintExtensions::Clone(prefab);
        go->SetName(std::to_string(self->_minKey + static_cast<std::uint32_t>(i)));
        go->SetActive(true);
        go->GetTransform()->SetParent(grid->GetTransform(), false);
        go->GetTransform()->SetLocalScale({1, 1, 1});
        auto* row = go->GetComponent<GemComposeItem>();
        if (!row)
            continue;
        // Init comes right after cloning, so the key and records are in place before the row's
        // Start needs them.
        row->Init(self->_minKey + static_cast<std::uint32_t>(i), melting);
        row->OnComposeClicked = [self](bool success) {
            if (self)
                self->ItemComposeClicked(success);
        };
        ++made;
    }
    // Counting the rows really made also covers a missing grid or prefab, where the loop does not
    // run at all.
    UI::Show(Of(self.Get(), self->NoItemSprite), made == 0);
    if (grid)
        grid->Reposition();
}

void GemCompose::ItemComposeClicked(bool success) {
    if (!success)
        return;
    _isComposeSuccess = true;
    // Composing the first level 4 gem while 3 was the highest raises the level and calls for
    // another row. Using up the last gems just below the cap lowers it, as the product is outside
    // the range. Otherwise the rows stay and their subscriptions update the counts.
    if (HighestHeldLevel() != _maxLevel)
        StartCoroutine(CreatItems());
}

std::vector<GemComposeItem*> GemCompose::Rows() const {
    std::vector<GemComposeItem*> rows;
    // GetChild returning null marks the end of the children, and children without a GemComposeItem
    // are passed over.
    if (auto* grid = Of(this, Grid))
        for (int i = 0; auto* child = grid->GetChild(i); ++i)
            if (auto* row = child->GetGameObject()->GetComponent<GemComposeItem>())
                rows.push_back(row);
    return rows;
}

// ---- GemComposeMenu ----

GemComposeMenu::GemComposeMenu(const GemComposeMenu& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    // The list must have its full size before the loop, which copies into existing elements.
    gems.resize(other.gems.size());
    for (std::size_t i = 0; i < gems.size(); ++i)
        gems[i].CopyFrom(other.gems[i], source);
    gemCompose.CopyFrom(other.gemCompose, source);
}

// Connects each button to its gem family. Buttons are indexed from 0 and families from 1, so
// button 0 opens family 1, and buttons beyond Families stay unwired.
void GemComposeMenu::Init() {
    platform::WeakRef<GemComposeMenu> self = this;
    const auto table = Config::GemTable::Instance();
    const auto items = Config::ItemTable::Instance();
    for (std::uint32_t i = 0; i < gems.size() && i < Families; ++i) {
        auto* button = Of(this, gems[i]);
        if (button == nullptr)
            continue;
        // A family's button reads as its first gem, not as its number.
        if (table && items) {
            // Takes the smallest non-zero id, so the result does not depend on the order of the
            // table's rows.
            std::uint32_t first = 0;
            for (const Config::OneGem* row : table->GetGemConfigByType(i + 1)) {
                const std::uint32_t id = table->Id(*row);
                if (id != 0 && (first == 0 || id < first))
                    first = id;
            }
            GameObject* txt = button->GetGameObject()->Find("txt");
            auto* caption = txt ? txt->GetComponent<platform::ui::UiLabel>() : nullptr;
            // If the item table lacks that id, the button keeps the caption it was built with.
            if (caption && first != 0 && items->Contents().Contains(first))
                caption->SetText(items->GetName(items->GetItemById(first)));
        }
        // i is captured by value, since the handler runs long after the loop has ended.
        button->SetOnClick([self, i] {
            if (self)
                if (auto* panel = Of(self.Get(), self->gemCompose))
                    panel->Init(i + 1);
        });
    }
}

// ---- layout ----

namespace GemComposeLayouts {
namespace {

using UI::LayoutParts::Button;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// The icon is 14 units smaller than this, so an 86-unit icon sits inside a 100-unit background.
constexpr int kCell = 100;

// Builds the hidden row template that CreatItems clones. Object names matter here: Start finds the
// price label as "cost" under the button, and StyleTxt expects the caption to be called "txt".
void BuildRow(GameObject* panel, GemCompose& page) {
    GameObject* cell = Child(panel, "GemPref");
    auto* row = cell->AddComponent<GemComposeItem>();
    Sprite(cell, "RowBg", "row_bg", 560, 150, 0, 0);
    row->Bg = Ref(Sprite(cell, "Bg", "0_1", kCell, kCell, -210, 10));
    row->Icon = Ref(Sprite(cell, "Icon", "", kCell - 14, kCell - 14, -210, 10));
    row->Name = Ref(Label(cell, "Name", 220, -30, 45, 22));
    row->Effect = Ref(Label(cell, "Effect", 220, -30, 10, 16));
    row->Effect2 = Ref(Label(cell, "Effect2", 220, -30, -20, 16));
    row->MatIcon = Ref(Sprite(cell, "MatIcon", "", 50, 50, 110, 35));
    row->MatName = Ref(Label(cell, "MatName", 120, 110, 0, 16));
    row->MatNum = Ref(Label(cell, "MatNum", 80, 110, -25, 16));
    platform::ui::UiButton* button = Button(cell, "BtnCompose", "合成", "txt", 120, 56, 215, 10);
    GameObject* go = button->GetGameObject();
    // Both faces have the button's full size and position, because EnableBtnCompose shows one in
    // place of the other.
    row->_btnComposeColor = Ref(Sprite(go, "Color", "btn_yellow", 120, 56, 0, 0)->GetGameObject());
    row->_btnComposeGray = Ref(Sprite(go, "Gray", "btn_gray", 120, 56, 0, 0)->GetGameObject());
    row->ComposeLabel = Ref(go->Find("txt")->GetComponent<platform::ui::UiLabel>());
    Label(go, "cost", 120, 0, -45, 16);
    row->BtnCompose = Ref(button);
    page.GemPref = Ref(Hidden(cell));
}

}  // namespace

GemComposeMenu* BuildGemComposeMenu(GameObject& parent) {
    GameObject* root = Child(&parent, "GemComposeMenu");
    auto* menu = root->AddComponent<GemComposeMenu>();
    for (std::uint32_t i = 0; i < GemComposeMenu::Families; ++i) {
        const float x = -240.0f + 160.0f * static_cast<float>(i % 4);
        const float y = 250.0f - 220.0f * static_cast<float>(i / 4);
        const std::string name = "Gem" + std::to_string(i + 1);
        // The number is only a first caption, which GemComposeMenu::Init replaces when it finds
        // the family's first gem.
        const std::string caption = std::to_string(i + 1);
        menu->gems.push_back(
            Ref(Button(root, name.c_str(), caption.c_str(), "txt", 130, 130, x, y)));
    }
    GameObject* panel = Child(root, "GemCompose");
    panel->AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    auto* page = panel->AddComponent<GemCompose>();
    Sprite(panel, "PanelBg", "panel_bg", 620, 960, 0, 0);
    Sprite(panel, "MeltingIcon", "icon_100004", 40, 40, -60, 430);
    page->MeltingCount = Ref(Label(panel, "MeltingCount", 160, 40, 430, 22));
    page->BtnClose = Ref(Button(panel, "BtnClose", "X", "txt", 56, 56, 280, 450));
    auto* view = platform::ui::UiTools::AddPanel(panel, "Sv");
    // One above the panel's depth of 30, so the scrolled rows draw over the panel's background.
    view->SetDepth(31);
    view->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    view->SetBaseClipRegion({0, 0, 580, 820});
    UI::LayoutParts::Place(view->GetGameObject(), 0, -20);
    auto* scroll = view->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    scroll->SetMovement(platform::ui::UiScrollView::Movement::Vertical);
    page->Sv = Ref(scroll);
    auto* grid = Child(view->GetGameObject(), "Grid", 0, 330)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    // A horizontal grid with one cell per line makes a single column. Cells are 160 high and rows
    // 150, which leaves a gap of 10.
    grid->SetMaxPerLine(1);
    grid->SetCellSize(560, 160);
    page->Grid = Ref(grid);
    // The template hangs under the panel and not under the grid, so Rows() does not count it.
    BuildRow(panel, *page);
    page->NoItemSprite =
        Ref(Hidden(Sprite(panel, "NoItemSprite", "no_item", 200, 200, 0, 80)->GetGameObject()));
    menu->gemCompose = Ref(page);
    // The panel stays hidden until a family button calls GemCompose::Init, which activates it.
    Hidden(panel);
    return menu;
}

}  // namespace GemComposeLayouts

}  // namespace Orvex::Equipment
