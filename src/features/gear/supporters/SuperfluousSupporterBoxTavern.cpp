/*
 * Fills and keeps up a card for the spare copies of one supporter. A description either binds the
 * card to a live record, whose count then drives both the number shown and the visibility, or
 * names an id with a fixed count; both ways first settle the config row through UseRow and then
 * draw it through the row overload. A separate subscription, made in Start, ties the selection
 * frame to the selection flag. Filtering and sorting read the bound record, so a card described by
 * id alone counts there as having no copies.
 */
#include "features/gear/supporters/SuperfluousSupporterBoxTavern.h"

#include <exception>
#include <string>
#include <utility>

#include "data/gear/SupportTable.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiLabel.h"
#include "state/records/SuperfluousSupporterData.h"
#include "ui/widgets/SupporterResources.h"

namespace Orvex::Supporters {

// The record, the subscriptions and the selection flag are not taken over, so a clone follows no
// count until it is described itself.
SuperfluousSupporterBoxTavern::SuperfluousSupporterBoxTavern(
    const SuperfluousSupporterBoxTavern& other)
    : SupporterBoxBase(other) {
    const platform::GameObject* source = other.GetGameObject();
    _selectedFrame.CopyFrom(other._selectedFrame, source);
    _drawGo.CopyFrom(other._drawGo, source);
    _frameBG.CopyFrom(other._frameBG, source);
    _countLabel.CopyFrom(other._countLabel, source);
    _talentSkill.CopyFrom(other._talentSkill, source);
}

void SuperfluousSupporterBoxTavern::Start() {
    // The callback holds the card weakly, so a flag change after the card is gone does nothing.
    platform::WeakRef<SuperfluousSupporterBoxTavern> self = this;
    _selectedDis = _selected.Subscribe([self](bool selected) {
        if (self)
            SetActive(self->Part(self->_selectedFrame), selected);
    });
}

void SuperfluousSupporterBoxTavern::OnDestroy() {
    _countDis.Dispose();
    _selectedDis.Dispose();
    _drawLoad.Dispose();
    SupporterBoxBase::OnDestroy();
}

void SuperfluousSupporterBoxTavern::Init(std::int32_t depth) {
    StackPanels(GetGameObject(), depth);
}

void SuperfluousSupporterBoxTavern::ShowCount(std::int32_t count) {
    if (auto* label = Part(_countLabel))
        label->SetText("x" + std::to_string(count));
}

void SuperfluousSupporterBoxTavern::SetDescription(CopiesRef ssd, Click onClick) {
    // The selection and the old count subscription end before the record is swapped; otherwise a
    // reused card could stay selected or still follow the former count.
    _selected.SetValue(false);
    _countDis.Dispose();
    _sd = std::move(ssd);
    if (!_sd) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (onClick) {
        if (auto* button = Part(btnArrange))
            button->SetOnClick(std::move(onClick));
    }
    try {
        UseRow(_sd->ID());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("surplus supporter card: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return;
    }
    SetDescription(*cfg());
    platform::WeakRef<SuperfluousSupporterBoxTavern> self = this;
    // The first count arrives through this callback too, which is why ShowCount is not called
    // separately. A count going from 1 to 0 hides the card; a later 2 shows it again as "x2".
    _countDis = _sd->Count()->Subscribe([self](std::int32_t count) {
        if (!self)
            return;
        self->GetGameObject()->SetActive(count > 0);
        self->ShowCount(count);
    });
}

void SuperfluousSupporterBoxTavern::SetDescription(std::uint32_t id, std::int32_t count) {
    try {
        UseRow(id);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("surplus supporter card: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return;
    }
    SetDescription(*cfg());
    ShowCount(count);
}

void SuperfluousSupporterBoxTavern::SetDescription(const Config::OneSupporter& row) {
    SupporterBoxBase::SetDescription(row);
    ChangeBG(Part(_frameBG), "Frame_" + std::to_string(Config::SupportTable::GetQuality(row)),
             false);
    if (auto* draw = Part(_drawGo)) {
        // The pending load ends before the children are removed, so a late figure cannot land
        // beside the new one.
        _drawLoad.Dispose();
        // One drawing at a time: a new description replaces the one shown.
        for (platform::Transform* child : draw->GetTransform()->Children())
            platform::GameObject::Destroy(child->GetGameObject());
        // Without a path the holder stays empty, as the former figure is already on its way out.
        if (const auto path = ResourcePath("PrefabsForUI/", Config::SupportTable::GetDrawAni(row),
                                           "_Card", "surplus supporter card figure")) {
            _drawLoad = LoadDrawing(*path, draw);
        }
    }
    ShowSkill(Part(_talentSkill), row.skill().talentskill());
}

void SuperfluousSupporterBoxTavern::ApplyFilter(const QualityFilter& quality,
                                                const ElementFilter& element,
                                                const CareerFilter& career) {
    if (!_sd || _sd->Count()->Value() < 1) {
        GetGameObject()->SetActive(false);
        return;
    }
    _isMatch = cfg() && PassesFilter(*cfg(), quality, element, career);
    GetGameObject()->SetActive(_isMatch);
}

std::int32_t SuperfluousSupporterBoxTavern::GetSortOrder(Data::SortType type) const {
    switch (type) {
        case Data::SortType::Special:
            return _sd ? _sd->Count()->Value() : 0;
        case Data::SortType::Quality:
            // With the largest key first, quality 3 (-3) comes before quality 5 (-5).
            return -Quality();
        default:
            return 0;
    }
}

}  // namespace Orvex::Supporters
