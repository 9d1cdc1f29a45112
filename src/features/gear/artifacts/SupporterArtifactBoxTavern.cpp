/*
 * Fills one recycled list cell: the base class draws the card, and this class adds the worn mark,
 * skill and attribute rows, rank condition and red point. An entry comes in through Init(data),
 * which passes its piece to SetDescription; OnReuse ends the watches before the cell is filled
 * again. Init with the current ID has to run before SetDescription, which compares it, and
 * SetEquipLevel after, since it reads the stored piece.
 */
#include "features/gear/artifacts/SupporterArtifactBoxTavern.h"

#include <utility>

#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/ChildRefList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "ui/widgets/CardLooks.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/RedPointHelper.h"

namespace Orvex::Artifacts {
namespace {

using platform::ui::UiTools;

// Looks the row up by the piece's EID; a kind the table lacks gives null, so each caller tests the
// result.
const Config::OneSupporterArtifactConfig* KindOf(const Data::SupporterArtifactData& piece) {
    const auto* entry =
        Config::TowerLoadedTable::Of<Config::SupportArtifactTable>()->Contents().Find(piece.EID());
    return entry ? &entry->value() : nullptr;
}

}  // namespace

// The piece is read through `_wrapper`, since the parameter has been moved from by then. This
// relies on `_wrapper` being declared before `_data`, as members are initialised in declaration
// order.
SupporterArtifactItem::SupporterArtifactItem(
    std::shared_ptr<Data::SupporterArtifactDataForUI> wrapper)
    : _wrapper(std::move(wrapper)), _data(_wrapper ? _wrapper->Data() : nullptr) {}

// Of the cell's own state only `_static` is carried over; the entry, click action, current ID and
// flags start at their defaults, so a clone has to be filled anew.
SupporterArtifactBoxTavern::SupporterArtifactBoxTavern(const SupporterArtifactBoxTavern& other)
    : SupporterArtifactBox(other), _static(other._static) {
    const platform::GameObject* source = other.GetGameObject();
    _inBattleGo.CopyFrom(other._inBattleGo, source);
    _currentGo.CopyFrom(other._currentGo, source);
    _selectedGo.CopyFrom(other._selectedGo, source);
    _maxGo.CopyFrom(other._maxGo, source);
    _noSkill.CopyFrom(other._noSkill, source);
    _noArtifactGo.CopyFrom(other._noArtifactGo, source);
    _haveArtifactGo.CopyFrom(other._haveArtifactGo, source);
    _widget.CopyFrom(other._widget, source);
    _redPoint.CopyFrom(other._redPoint, source);
    _skill.CopyFrom(other._skill, source);
    _attrDes = Flint::ChildRefList<platform::ui::UiLabel>::Copy(other._attrDes, source);
    _attrNum = Flint::ChildRefList<platform::ui::UiLabel>::Copy(other._attrNum, source);
    _user.CopyFrom(other._user, source);
}

SupporterArtifactBoxTavern::~SupporterArtifactBoxTavern() {
    _levelEvents.Dispose();
}

void SupporterArtifactBoxTavern::OnDestroy() {
    _levelEvents.Dispose();
    SupporterArtifactBox::OnDestroy();
}

const std::shared_ptr<Data::SupporterArtifactDataForUI>& SupporterArtifactBoxTavern::Wrapper()
    const {
    static const std::shared_ptr<Data::SupporterArtifactDataForUI> none;
    const auto* item = dynamic_cast<const SupporterArtifactItem*>(_uiData.get());
    return item ? item->Wrapper() : none;
}

void SupporterArtifactBoxTavern::SetDescription(ArtifactRef artifact,
                                                std::function<void()> onClick) {
    // Copied before `onClick` is moved into the base call, because Init(data) passes the same
    // action again for the next piece.
    _onClick = onClick;
    _levelEvents.Dispose();
    SupporterArtifactBox::SetDescription(std::move(artifact), std::move(onClick));
    const auto& piece = Data();
    const bool have = piece != nullptr;
    UiTools::SetActive(Part(_noArtifactGo), !have);
    UiTools::SetActive(Part(_haveArtifactGo), have);
    if (!have)
        return;
    ShowWorn();
    _isCurrent = _current == piece->ID();
    UiTools::SetActive(Part(_currentGo), _isCurrent);
    if (!_static) {
        platform::WeakRef<SupporterArtifactBoxTavern> self = this;
        // The level property emits its current value on subscribing; Skip(1) drops it, so a cell
        // opened on a level 3 piece raises nothing until that level changes.
        _levelEvents = piece->Level()->Skip(1).Subscribe([self](std::uint32_t level) {
            if (self)
                self->OnArtifactLevelChange.OnNext(level);
        });
    }
    if (auto* dot = Part(_redPoint)) {
        auto& conditions = dot->Conditions();
        // The condition is numbered by kind: EID 7 gives 14600 + 7 = 14607. A reused cell
        // overwrites the first entry, so conditions of earlier pieces don't pile up.
        const auto condition =
            static_cast<Data::RedPointCondition>(kNewPieceRedPointBase + piece->EID());
        if (conditions.empty())
            conditions.push_back(condition);
        else
            conditions[0] = condition;
        dot->Register(false);
    }
}

// A wrapper's own flag decides; without one, slots 1 to 4 of each supporter are searched for the
// piece's ID. ShowWorn rules out a missing piece before calling.
bool SupporterArtifactBoxTavern::WornNow() const {
    if (const auto& wrapper = Wrapper())
        return wrapper->InBattle();
    const std::uint32_t id = Data() ? Data()->ID() : 0;
    for (const auto& s : *Data::UserData::Instance().Supporters()) {
        for (std::uint32_t slot = 1; s && slot <= 4; ++slot) {
            if (s->GetArtifactBySlot(slot) == id)
                return true;
        }
    }
    return false;
}

// The portrait needs a supporter holding the piece in the kind's slot and a row in the supporter
// table, so the worn mark can show without one. The sprite name is set either way, replacing the
// previous wearer's on a reused cell.
void SupporterArtifactBoxTavern::ShowWorn() {
    _isInBattle = Data() && WornNow();
    std::string portrait;
    const auto* kind = Data() ? KindOf(*Data()) : nullptr;
    if (_isInBattle && kind) {
        for (const auto& s : *Data::UserData::Instance().Supporters()) {
            if (!s || s->GetArtifactBySlot(kind->slot()) != Data()->ID())
                continue;
            const auto supporters = Config::SupportTable::Instance();
            if (supporters && supporters->Contents().Find(s->ID()))
                portrait = supporters->GetSupporterConfigById(s->ID()).ani();
            break;
        }
    }
    if (auto* user = Part(_user))
        user->SetSpriteName(portrait);
    UiTools::SetActive(Part(_inBattleGo), _isInBattle);
}

void SupporterArtifactBoxTavern::OnLevelChange(std::uint32_t level) {
    SupporterArtifactBox::OnLevelChange(level);
    const auto* kind = Data() ? KindOf(*Data()) : nullptr;
    if (!kind)
        return;
    ShowArtifactSkill(*kind, level, Part(_skill), Part(_noSkill));
    const auto des = Flint::ChildRefList<platform::ui::UiLabel>::Live(_attrDes, GetGameObject());
    const auto num = Flint::ChildRefList<platform::ui::UiLabel>::Live(_attrNum, GetGameObject());
    ShowArtifactAttributes(*kind, level, des, num);
}

void SupporterArtifactBoxTavern::SetEquipLevel(const Data::SupporterData& sd) {
    const auto* kind = Data() ? KindOf(*Data()) : nullptr;
    if (!kind)
        return;
    // An equal rank is enough: if the kind needs 30, rank 29 gets the text and a disabled button,
    // rank 30 neither.
    const bool tooLow = sd.GetRank() < kind->equiprank();
    if (auto* label = Part(_equipLevel)) {
        label->GetGameObject()->SetActive(tooLow);
        if (tooLow)
            label->SetText(UI::TranslationManager::FormatById(kNeedRankTextId, kind->equiprank()));
    }
    if (auto* button = Part(_btnArrange)) {
        // Greyed with its condition beside it, the button shows why it takes no finger.
        if (tooLow && button->GetComponent<platform::ui::UiCollider>() == nullptr)
            UiTools::AddWidgetCollider(button->GetGameObject());
        button->SetIsEnabled(!tooLow);
        if (!tooLow)
            Supporters::TakesTapsWhileWired(button);
    }
}

void SupporterArtifactBoxTavern::SetSelected(bool selected) {
    _selected = selected;
    UiTools::SetActive(Part(_selectedGo), selected);
}

void SupporterArtifactBoxTavern::SetIsMax(bool max) {
    _isMax = max;
    UiTools::SetActive(Part(_maxGo), max);
}

void SupporterArtifactBoxTavern::Init(std::shared_ptr<UI::IReusableData<ArtifactRef>> data) {
    _uiData = std::move(data);
    GetGameObject()->SetActive(true);
    SetDescription(_uiData ? _uiData->Data() : nullptr, _onClick);
}

void SupporterArtifactBoxTavern::OnReuse() {
    _levelEvents.Dispose();
    // Clear, unlike Dispose, leaves the container able to take the next piece's watches.
    // `_onClick` and `_current` are kept as well.
    Observers().Clear();
    _uiData = nullptr;
    GetGameObject()->SetActive(false);
}

void SupporterArtifactBoxTavern::OnDestory() {
    platform::GameObject::Destroy(GetGameObject());
}

// Falls back to the widget on the cell's own object when the layout sets none; the result is null
// if that is absent too.
platform::ui::UiWidget* SupporterArtifactBoxTavern::Widget() const {
    if (auto* widget = Part(_widget))
        return widget;
    return GetGameObject()->GetComponent<platform::ui::UiWidget>();
}

void SupporterArtifactBoxTavern::Refresh() {
    ShowWorn();
}

}  // namespace Orvex::Artifacts
