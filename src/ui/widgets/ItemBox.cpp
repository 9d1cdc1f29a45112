/*
 * Fills one cell from a config row, an id or an owned record and keeps its count label written.
 * The SetDescription overloads end in the single-row one, which finds the child parts, caches the
 * pop-up's texts, draws name, frame and icon and wires the press; equipment, fashions, supporters
 * and artifacts have setters of their own that wire clicks instead. Live counts and the reward
 * count-up reach the label through subscriptions held in countDis and _countUp, replaced by a new
 * binding and dropped on destroy. GetCounter only produces numbers; SetRewardsDescription turns
 * them into text.
 */
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/core/ItemTypeConfigTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/idle/OnHookCalculater.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::UI {
namespace {

using Config::ConfigsExtensions;
using Config::ItemTable;

constexpr std::int32_t kEquipLevelTextId = 10755;  // "等级 {0}"
// Opened by name: the menu lives in a layer above this one.
constexpr const char* kFashionDetailMenu = "FashionDetailMenu";

std::string Plain(std::int64_t n) {
    return std::to_string(n);
}

// The icon through the atlas manager, else by name alone.
template <class F>
void SetIcon(platform::ui::UiSprite* icon, const std::string& fallbackName, F&& viaManager) {
    if (!icon)
        return;
    // The callback runs before this function returns, so callers may capture their locals by
    // reference. The fallback name is used just when no atlas manager exists.
    if (auto* atlases = Flint::AtlasManager::Instance())
        viaManager(*atlases);
    else
        icon->SetSpriteName(fallbackName);
}

// Read from the player's data at each call, so a gold amount reflects the moment its cell is
// drawn.
float BaseGold() {
    return Data::OnHookCalculater::GetBaseGoldReward(Data::UserData::Instance());
}

}  // namespace

void ItemBox::Awake() {
    FindParts();
}

// A cell copied under a hidden page or list wakes only when first shown, after it was filled: the
// setters find its parts themselves.
void ItemBox::FindParts() {
    if (_partsFound)
        return;
    // Set before the lookups, so they run once per cell: a part that is absent stays null, and a
    // child added later is not picked up. The copy constructor copies neither this flag nor the
    // pointers, so a clone searches its own children.
    _partsFound = true;
    platform::GameObject* root = GetGameObject();
    Name = UI::PartAt<platform::ui::UiLabel>(root, "Name");
    Count = UI::PartAt<platform::ui::UiLabel>(root, "Count");
    Description = UI::PartAt<platform::ui::UiLabel>(root, "Description");
    Get = UI::PartAt<platform::ui::UiLabel>(root, "Get");
    Icon = UI::PartAt<platform::ui::UiSprite>(root, "Icon");
    QualityFrame = UI::PartAt<platform::ui::UiSprite>(root, "QualityFrame");
}

void ItemBox::Start() {
    auto* widget = GetGameObject()->GetComponent<platform::ui::UiWidget>();
    if (!_showDetail || !widget)
        return;
    // The cell needs a collider to be touched at all, so one is added when the template has none.
    if (!GetGameObject()->GetComponent<platform::ui::UiCollider>())
        platform::ui::UiTools::AddWidgetCollider(GetGameObject());
    // A cell may be filled before its Start runs. A fashion setter has then already cleared the
    // press handler, and this test keeps Start from putting it back.
    if (!_isFashion) {
        // The listener can outlive the cell's wish to be called, so the handler holds a weak
        // reference and does nothing once the box is gone.
        platform::WeakRef<ItemBox> self = this;
        platform::ui::UiEventListener::Get(GetGameObject())
            ->onPress.Replace([self](platform::GameObject* go, bool pressed) {
                if (self)
                    self->OnUIPress(go, pressed);
            });
    }
}

void ItemBox::OnDestroy() {
    countDis.Dispose();
    _countUp.Dispose();
}

void ItemBox::SetCountText(std::string text) {
    FindParts();
    if (Count)
        Count->SetText(std::move(text));
}

void ItemBox::DrawName(std::uint32_t rank, const std::string& name) {
    FindParts();
    if (!Name)
        return;
    // The colour code goes in front of the name without a closing tag, as nothing follows it in
    // this label. Without _isColorfulName the name is written bare.
    Name->SetText((_isColorfulName ? ConfigsExtensions::GetColorString(rank) : std::string()) +
                  name);
    if (_isColorfulName && _useOutLine) {
        Name->SetEffectDistance({1, 1});
        Name->SetEffectColor({0, 0, 0, 1});
        // Rank 1 alone gets the outline. The other ranks set None explicitly, because a reused
        // cell may still carry the outline of an earlier rank 1 item.
        Name->SetEffectStyle(rank == 1 ? platform::ui::UiLabel::Effect::Outline
                                       : platform::ui::UiLabel::Effect::None);
    }
}

void ItemBox::SetDescription(const Config::OneItem* row) {
    FindParts();
    // A null row hides the box and leaves the cached texts as they were. A later valid row does
    // not show the box again here; that is left to the caller.
    if (!row) {
        GetGameObject()->SetActive(false);
        return;
    }
    const auto items = ItemTable::Instance();
    const std::uint32_t rank = ItemTable::GetRank(*row);
    // From here the texts are cached for OnUIPress, which has no row to read. _from keeps the raw
    // key and is localized only when the pop-up opens; an item type the table lacks gives an empty
    // type text.
    _desc = row->des();
    _name = items->GetName(*row);
    _from = row->from();
    const auto types = Config::ItemTypeConfigTable::Instance();
    _itemType = types && types->ContainsItemType(ItemTable::GetItemType(*row))
                    ? Flint::FlintExtensions::ToLocalization(
                          types->GetItemTypeById(ItemTable::GetItemType(*row)))
                    : std::string();
    if (_isColorfulName)
        _colorfulName = ConfigsExtensions::GetColorString(rank) + _name + "[-]";
    // The frame sprite is named after the rank: rank 3 gives "0_3". The same name is kept for the
    // pop-up's frame.
    _bgSpriteName = "0_" + std::to_string(rank);
    DrawName(rank, _name);
    const std::uint32_t id = items->GetId(*row);
    SetIcon(Icon, ItemTable::GetAni(*row),
            [&](const Flint::AtlasManager& a) { a.SetSpriteByItemId(id, Icon); });
    if (QualityFrame)
        QualityFrame->SetSpriteName(_bgSpriteName);
    if (Description)
        Description->SetText(row->des());
    if (Get)
        Get->SetText(row->from());
    auto* listener = platform::ui::UiEventListener::Get(GetGameObject());
    // A recycled cell may still hold the click of an equipment piece, fashion or supporter, which
    // would open the detail of the previous content.
    listener->onClick.Clear();
    if (_showDetail && GetGameObject()->GetComponent<platform::ui::UiWidget>()) {
        platform::WeakRef<ItemBox> self = this;
        listener->onPress.Replace([self](platform::GameObject* go, bool pressed) {
            if (self)
                self->OnUIPress(go, pressed);
        });
    }
}

void ItemBox::SetDescription(const Config::OneItem* row, std::int64_t count) {
    if (!row) {
        GetGameObject()->SetActive(false);
        return;
    }
    const auto items = ItemTable::Instance();
    // Taken before the row can be swapped below, so the later comparisons test the id the caller
    // asked for and not that of a gem level.
    const std::uint32_t id = items->GetId(*row);
    std::int64_t shown = count;
    if (id == ConfigsExtensions::GEM_BOX_ID) {
        // A gem box amount is drawn as gems of one level. If the calculation returns level 3 and
        // count 2, the row becomes the one with id GEM_BOX_ID + 3 and the label reads 2 after the
        // prefix.
        const auto [level, n] = Config::GemTable::CalculateGemLevelAndCount(count);
        row = &items->GetItemById(ConfigsExtensions::GEM_BOX_ID + level);
        shown = n;
    }
    SetDescription(row);
    // The parts are known by now, since the single-row form looked them up. Without a count label
    // the gold calculation is skipped too.
    if (!Count)
        return;
    // For this id the count is a multiplier of the base gold reward, with the fraction cut off: a
    // count of 2 at a base of 150.6 shows 301.
    if (id == ConfigsExtensions::GPM_ID)
        shown = static_cast<std::int32_t>(static_cast<float>(count) * BaseGold());
    SetCountText(_countPrefix +
                 (_useFormatFigure ? MenuBaseExtensions::ToFormattedString(shown) : Plain(shown)));
}

void ItemBox::SetDescription(std::uint32_t itemid, double count) {
    // Goes straight to the single-row form, so neither the gem box nor the gold conversion
    // applies, and the text is always formatted and carries no prefix.
    SetDescription(&ItemTable::Instance()->GetItemById(itemid));
    SetCountText(MenuBaseExtensions::ToFormattedString(count));
}

void ItemBox::SetDescription(std::uint32_t itemid, std::int64_t count) {
    SetDescription(&ItemTable::Instance()->GetItemById(itemid), count);
}

void ItemBox::SetDescription(std::uint32_t itemid) {
    SetDescription(&ItemTable::Instance()->GetItemById(itemid));
}

void ItemBox::SetDescription(const std::shared_ptr<Data::ItemData>& item, bool showWhenZero) {
    if (!item || !item->Count())
        return;
    SetDescription(item->ID());
    if (!Count)
        return;
    // The previous item's subscription must end first, or both amounts would write to the same
    // label. A cell without a count label returned above, so it is not bound and its visibility
    // does not follow the amount.
    countDis.Dispose();
    platform::WeakRef<ItemBox> self = this;
    countDis = item->Count()->Subscribe([self, showWhenZero](std::int64_t v) {
        if (!self)
            return;
        self->SetCountText(self->_useFormatFigure
                               ? MenuBaseExtensions::ToFormattedString(static_cast<std::int32_t>(v))
                               : Plain(v));
        // Visibility follows the amount: reaching 0 hides the cell unless showWhenZero is set, and
        // a later gain shows it again.
        self->GetGameObject()->SetActive(v != 0 || showWhenZero);
    });
}

void ItemBox::SetDescription(std::uint32_t itemid, std::int64_t targetCount,
                             const platform::Color& normalColor,
                             const platform::Color& insufficientColor) {
    SetDescription(itemid);
    if (!Count)
        return;
    countDis.Dispose();
    platform::WeakRef<ItemBox> self = this;
    countDis = Data::UserData::Instance().GetItemCountObservable(itemid).Subscribe(
        [self, targetCount, normalColor, insufficientColor](std::int64_t c) {
            if (!self)
                return;
            const std::string normal = KZExtensions::Color2String(normalColor);
            // The normal colour opens the text and a second colour wraps the owned amount; "[-]"
            // ends that inner one, so the slash and the target stay normal. Owning 3 of 5 colours
            // the 3 as insufficient, while owning exactly 5 counts as enough.
            self->SetCountText(
                normal +
                (c < targetCount ? KZExtensions::Color2String(insufficientColor) : normal) +
                MenuBaseExtensions::ToFormattedString(static_cast<std::int32_t>(c)) + "[-]/" +
                MenuBaseExtensions::ToFormattedString(targetCount));
        });
}

platform::Routine ItemBox::SetRewardsDescription(std::uint32_t itemid, std::int64_t count,
                                                 float delaySeconds) {
    platform::WeakRef<ItemBox> self = this;
    const auto items = ItemTable::Instance();
    // An id that the item table lacks is taken for an equipment id, drawn without a count-up.
    if (!items->ContainsItem(itemid)) {
        SetEquipDescription(itemid);
        co_return;
    }
    SetDescription(itemid, count);
    // SetDescription converted only its own copy of the count, so the target of the count-up is
    // converted again here.
    if (itemid == ConfigsExtensions::GPM_ID)
        count = static_cast<std::int32_t>(static_cast<float>(count) * BaseGold());
    // Overwrites the final amount just drawn, so it does not show during the delay.
    SetCountText("x0");
    if (delaySeconds != 0.0f)
        co_await platform::WaitForSeconds{delaySeconds};
    // The box may be destroyed during the delay; no member may be touched before this check.
    if (!self)
        co_return;
    platform::rx::Subject<std::int64_t> progress;
    const std::string prefix = _countPrefix;
    // Ends an earlier count-up's hold on the label, so two runs on a reused cell do not write over
    // each other. The new subscription is in place before the counter starts, so it gets the first
    // value.
    _countUp.Dispose();
    _countUp = progress.Subscribe([self, prefix](std::int64_t v) {
        if (self)
            self->SetCountText(prefix + Plain(v));
    });
    // The counter runs as its own coroutine and is not awaited: this routine finishes when the
    // counting begins, not when it ends.
    StartCoroutine(GetCounter(0, count, progress, true));
}

void ItemBox::SetEquipDescription(std::uint32_t equipId) {
    FindParts();
    const auto equips = Config::EquipTable::Instance();
    const auto& row = equips->GetEquipConfigById(equipId);
    const std::uint32_t rank = Config::EquipTable::GetRank(row);
    // The description's key read in the player's language, as the piece's detail reads it.
    _desc = equips->GetDescription(row);
    _name = equips->GetName(row);
    _from.clear();
    if (_isColorfulName)
        _colorfulName = ConfigsExtensions::GetColorString(rank) + _name + "[-]";
    _bgSpriteName = "0_" + std::to_string(rank);
    DrawName(rank, _name);
    if (QualityFrame)
        QualityFrame->SetSpriteName(_bgSpriteName);
    SetIcon(Icon, row.ani(),
            [&](const Flint::AtlasManager& a) { a.SetSpirteByEquipId(equipId, Icon); });
    // Equipment has no count here; clearing removes the text of earlier content. The overload for
    // an owned piece relies on this order and writes the level afterwards.
    SetCountText("");
}

void ItemBox::SetEquipDescription(const std::shared_ptr<Data::EquipData>& piece) {
    // Unlike the row setters, this also shows the box again when a piece follows an empty one.
    GetGameObject()->SetActive(piece != nullptr);
    if (!piece)
        return;
    SetEquipDescription(piece->EID());
    SetCountText(TranslationManager::FormatById(kEquipLevelTextId, piece->Level()));
    // The handler shares ownership of the piece, which therefore stays alive while the click is
    // wired.
    platform::ui::UiEventListener::ReplaceClick(GetGameObject(), [piece] {
        if (auto* global = GlobalMenuUIGroupManager::Instance())
            global->popMenu<MenuBase>("EquipDetailMenu", {}, true, MenuBase::Param{piece});
    });
}

void ItemBox::SetFashionDescription(const Config::OneShowConfig* row, std::int32_t count) {
    FindParts();
    // A null row leaves the cell as it was, where the supporter and artifact setters hide it.
    if (!row)
        return;
    if (Name)
        Name->SetText((_isColorfulName ? ConfigsExtensions::GetColorString(5u) : std::string()) +
                      Flint::FlintExtensions::ToLocalization(row->name()));
    SetIcon(Icon, row->ani(),
            [&](const Flint::AtlasManager& a) { a.SetSpriteByShowName(row->ani(), Icon); });
    if (QualityFrame)
        QualityFrame->SetSpriteName("0_" + std::to_string(row->rank()));
    SetCountText("x" + std::to_string(count));
    // Tells a Start that has yet to run not to wire the item pop-up; the clear below removes a
    // handler that is already there.
    _isFashion = true;
    platform::ui::UiEventListener::Get(GetGameObject())->onPress.Clear();
    // A cell a finger can touch opens the fashion's preview; others only show it.
    if (!GetGameObject()->GetComponent<platform::ui::UiCollider>())
        return;
    // The click keeps the bare row pointer, so the row must outlive the handler.
    platform::ui::UiEventListener::ReplaceClick(GetGameObject(), [row] {
        if (auto* main = MainMenuUIGroupManager::Instance())
            main->popMenu<MenuBase>(kFashionDetailMenu, {}, true, MenuBase::Param{row});
    });
}

void ItemBox::SetSupportDescription(const Config::OneSupporter* row, std::int32_t count) {
    FindParts();
    if (!row) {
        GetGameObject()->SetActive(false);
        return;
    }
    const auto table = Config::SupportTable::Instance();
    const auto quality = static_cast<std::uint32_t>(Config::SupportTable::GetQuality(*row));
    _desc = row->des();
    _name = table->GetName(*row);
    _from.clear();
    _itemType = "英雄";
    if (QualityFrame)
        QualityFrame->SetSpriteName("0_" + std::to_string(quality));
    // Supporters answer to a click with their own detail, so the item pop-up left by earlier
    // content is unhooked.
    platform::ui::UiEventListener::Get(GetGameObject())->onPress.Clear();
    if (_isColorfulName)
        _colorfulName = ConfigsExtensions::GetColorString(quality) + _name + "[-]";
    DrawName(quality, _name);
    SetIcon(Icon, row->ani(),
            [&](const Flint::AtlasManager& a) { a.SetSpriteBySupporterName(row->ani(), Icon); });
    SetCountText("x" + std::to_string(count));
    // A cell a finger can touch opens the supporter's detail as a first gain.
    if (!GetGameObject()->GetComponent<platform::ui::UiCollider>())
        return;
    // Only the id is captured, so the click does not depend on the row's lifetime.
    const std::uint32_t id = table ? table->GetId(*row) : 0;
    platform::ui::UiEventListener::ReplaceClick(GetGameObject(),
                                                [id] { CardSeams::OpenSupporter(id); });
}

void ItemBox::SetSupporterArtifactDescription(const Config::OneSupporterArtifactConfig* row,
                                              std::int32_t count) {
    FindParts();
    if (!row) {
        GetGameObject()->SetActive(false);
        return;
    }
    _desc = row->des();
    _name = Flint::FlintExtensions::ToLocalization(row->name());
    _from.clear();
    _itemType = "武具";
    if (QualityFrame)
        QualityFrame->SetSpriteName("0_" + std::to_string(row->rank()));
    platform::ui::UiEventListener::Get(GetGameObject())->onPress.Clear();
    if (_isColorfulName)
        _colorfulName = ConfigsExtensions::GetColorString(row->rank()) + _name + "[-]";
    DrawName(row->rank(), _name);
    SetCountText("x" + std::to_string(count));
    SetIcon(Icon, row->ani(), [&](const Flint::AtlasManager& a) {
        a.SetSpriteBySupporterArtifactName(row->ani(), Icon);
    });
    // A cell a finger can touch opens the artifact kind's detail as a first gain.
    if (!GetGameObject()->GetComponent<platform::ui::UiCollider>())
        return;
    // The click passes the table's kind id, read now, and holds no pointer to the row.
    const auto table = Config::SupportArtifactTable::Instance();
    const std::uint32_t kind = table ? table->EID(*row) : 0;
    platform::ui::UiEventListener::ReplaceClick(GetGameObject(),
                                                [kind] { CardSeams::OpenSupporterArtifact(kind); });
}

platform::Routine ItemBox::GetCounter(std::int64_t start, std::int64_t end,
                                      std::optional<platform::rx::Subject<std::int64_t>> progress,
                                      bool endProgress, std::optional<float> tweenSeconds,
                                      std::int32_t step) {
    const float d = std::fabs(static_cast<float>(end - start));
    const float s = tweenSeconds.value_or(TWEEN_SECONDS);
    // Gives one step per unit where the time allows, but at most 60 a second. A distance of 10
    // over 0.3 s waits 0.03 s per step; 100 would need 0.003 s and is held at 1/60 s. Zero
    // distance is handled apart to avoid dividing by it.
    const float interval = d == 0.0f ? 1.0f / 60.0f : std::max(1.0f / 60.0f, s / d);
    // Larger distances take bigger strides instead: 100 * (1/60) / 0.3 = 5.6, cut to 5, so 0 to
    // 100 takes 20 steps, about 0.33 s. `step` is the lower bound.
    const std::int64_t stride =
        std::max<std::int64_t>(step, static_cast<std::int64_t>(d * interval / s));
    std::int64_t current = start;
    while (current != end) {
        co_await platform::WaitForSeconds{interval};
        // Emitted after the wait and before advancing, so the start value appears one interval
        // late and the end value is left to the code after the loop.
        if (progress)
            progress->OnNext(current);
        // Keeps the last stride from overshooting: counting to 103 by 5, the step from 100 gives
        // 103 and not 105.
        const float next = std::clamp(static_cast<float>(current) + static_cast<float>(stride),
                                      static_cast<float>(std::min(start, end)),
                                      static_cast<float>(std::max(start, end)));
        current = static_cast<std::int64_t>(next);
        if (start > end)
            current = end;  // counting goes upward only: the first step lands on end
    }
    // Also reached at once when start equals end, so such a count still emits its single value.
    if (progress) {
        progress->OnNext(current);
        if (endProgress)
            progress->OnCompleted();
    }
}

void ItemBox::OnUIPress(platform::GameObject* go, bool pressed) {
    FindParts();
    (void)pressed;
    // An empty sprite name means no icon has been drawn, so there is nothing to show yet.
    if (!_showDetail || !Icon || Icon->SpriteName().empty())
        return;
    // _colorfulName is filled only if _isColorfulName was set when the cell was drawn, so the flag
    // has to be set before filling the cell.
    ItemInfoLogic::ShowItemInfo(go, Icon->SpriteName(), _bgSpriteName,
                                _isColorfulName ? _colorfulName : _name, _desc, _itemType,
                                Flint::FlintExtensions::ToLocalization(_from));
}

}  // namespace Orvex::UI
