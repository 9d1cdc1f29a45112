/*
 * Runs the supporter detail menu: it fills the view from its opening parameter, steps through a
 * list of supporters and slides the attribute panel in and out. An id goes through Show, which
 * fills the view, clears the supporter's new mark and then sets the red points; the arrows take
 * the same path after changing _current. A ready record goes straight to the view instead. The red
 * points depend on which of the three team slots holds the shown supporter. InitOrder has to be
 * called before the arrows do anything.
 */
#include "features/gear/supporters/SupporterDetailMenuLogic.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "features/gear/supporters/DetailParts.h"
#include "features/gear/supporters/SupporterDetail.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiButton.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Supporters {
namespace {

using Data::RedPointCondition;
using Data::UserData;

// The numbers are computed from a base and the team slot and cast as they are; nothing checks that
// the enum names them.
RedPointCondition Condition(std::int32_t value) {
    return static_cast<RedPointCondition>(value);
}

// The conditions go into the first entries of the helper's list, which keeps its length.
void Register(UI::RedPointHelper* helper, const std::vector<std::int32_t>& conditions) {
    if (!helper)
        return;
    helper->GetGameObject()->SetActive(true);
    auto& list = helper->Conditions();
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        // Given one condition, a list of three has its first entry replaced and keeps the other
        // two; given three, a list of one grows to three.
        if (i < list.size())
            list[i] = Condition(conditions[i]);
        else
            list.push_back(Condition(conditions[i]));
    }
    // Comes after the list is filled, so that the registration works with the new conditions.
    helper->Register(true);
}

// Switches the object off and leaves the conditions in the list; Register switches it on again.
void Hide(UI::RedPointHelper* helper) {
    if (helper)
        helper->GetGameObject()->SetActive(false);
}

}  // namespace

void SupporterDetailMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    Bind();
}

void SupporterDetailMenuLogic::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _btnReturn, "btnReturn");
    UI::FindPart(root, _btnArrowLeft, "btnArrowLeft");
    UI::FindPart(root, _btnArrowRight, "btnArrowRight");
    UI::FindPart(root, _btnShowAttr, "btnShowAttr");
    UI::FindPart(root, _btnHideAttr, "btnHideAttr");
    UI::FindPart(root, _detail, "Detail");
    UI::FindPart(root, _attributePanel, "Detail/AttributePanel");
    UI::FindPart(root, _showPos, "ShowPos");
    UI::FindPart(root, _hidePos, "HidePos");
    UI::FindPart(root, _equipHelper, "Detail/Artifacts/EquipRedPoint");
    UI::FindPart(root, _upgradeHelper, "Detail/TabGrid/TabUpgradeSkill/RedPoint");
    UI::FindPart(root, expPotion1, "Detail/UpgradePanel/Potion1/btnUse");
    // The array counts from 0 and the names from 1, so entry 0 is RedPoint1.
    for (std::size_t i = 0; i < _artifactHelpers.size(); ++i)
        UI::FindPart(root, _artifactHelpers[i],
                     ("Detail/Artifacts/RedPoint" + std::to_string(i + 1)).c_str());
    DetailParts::ChildrenOf(root->Find("Detail/UpgradeDots"), _upgradeHelpers);
    DetailParts::ChildrenOf(root->Find("Detail/EvolveDots"), _evolveHelpers);
    DetailParts::ChildrenOf(root->Find("Detail/SkillUpgradeDots"), _skillUpgradeHelpers);
}

platform::Routine SupporterDetailMenuLogic::Init(Param param) {
    Bind();
    // The handlers hold a weak reference, so a click that arrives after the menu is gone does
    // nothing.
    platform::WeakRef<SupporterDetailMenuLogic> self = this;
    if (auto* button = _btnReturn.Get())
        button->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    if (auto* button = _btnShowAttr.Get())
        button->SetOnClick([self] {
            if (self)
                self->ShowAttr();
        });
    if (auto* button = _btnHideAttr.Get())
        button->SetOnClick([self] {
            if (self)
                self->HideAttr();
        });
    SupporterDetail* detail = _detail.Get();
    if (detail)
        detail->Init();
    // Points into param, which is taken by value and so lives as long as the coroutine.
    const std::any* first = param.empty() ? nullptr : &param.front();
    // Tested in this order: an id, then a record; anything else fills nothing.
    if (const auto* id = first ? std::any_cast<std::uint32_t>(first) : nullptr) {
        // The cast needs the exact type: a plain int 5 is not taken as an id, so callers have to
        // pass a std::uint32_t.
        _current = *id;
        Show();
        if (detail && detail->TabDetail())
            detail->TabDetail()->SetState(true, false);
    } else if (const auto* record =
                   first ? std::any_cast<std::shared_ptr<Data::SupporterData>>(first) : nullptr) {
        if (detail) {
            // On this path _current keeps its value, and neither the new mark nor the red points
            // are touched.
            detail->Init(*record);
            if (detail->TabDetail())
                detail->TabDetail()->SetState(true, false);
        }
    }
    if (detail) {
        TabUpgrade = detail->TabUpgrade() ? detail->TabUpgrade()->TabButton.Get() : nullptr;
        TabDetail = detail->TabDetail() ? detail->TabDetail()->TabButton.Get() : nullptr;
    }
    // The base class continues after the view is filled and the tab buttons are published.
    co_await UI::MenuBase::Init();
}

void SupporterDetailMenuLogic::Show() {
    SupporterDetail* detail = _detail.Get();
    if (!detail)
        return;
    // Shows whatever _current holds, so callers set it first.
    detail->Init(_current);
    if (detail->TabDetail())
        detail->TabDetail()->CheckThisGroup();
    UserData& user = UserData::Instance();
    // The mark is cleared before the red points are worked out below.
    user.CancelNewSupporterRedPoint(_current);
    ShowRedPoints();
}

void SupporterDetailMenuLogic::ShowRedPoints() {
    UserData& user = UserData::Instance();
    std::int32_t slot = 0;
    // Stops at the first match; slot stays 0 when no team slot holds the supporter. A slot may be
    // empty, hence the null test.
    for (std::int32_t n = 1; n <= 3 && slot == 0; ++n) {
        const auto& held = user.Supporter(n)->Value();
        if (held && held->ID() == _current)
            slot = n;
    }
    // Passes the list's address along with each helper, so that the callback can tell the three
    // kinds apart.
    const auto all = [this](const auto& apply) {
        for (auto* list : {&_upgradeHelpers, &_evolveHelpers, &_skillUpgradeHelpers}) {
            for (const auto& helper : *list)
                apply(helper.Get(), list);
        }
    };
    // A supporter outside the team has no slot to form conditions from, so all dots go dark.
    if (slot == 0) {
        all([](UI::RedPointHelper* helper, const auto*) { Hide(helper); });
        Hide(_upgradeHelper.Get());
        for (const auto& helper : _artifactHelpers)
            Hide(helper.Get());
        Hide(_equipHelper.Get());
        return;
    }
    // The slot is added to each base: slot 2 gives 1402, 1412 and 1452.
    const std::int32_t upgrade = 1400 + slot;
    const std::int32_t evolve = 1410 + slot;
    const std::int32_t skill = 1450 + slot;
    all([&](UI::RedPointHelper* helper, const auto* list) {
        Register(helper, {list == &_upgradeHelpers  ? upgrade
                          : list == &_evolveHelpers ? evolve
                                                    : skill});
    });
    Register(_upgradeHelper.Get(), {upgrade, evolve, skill});
    // Artifact slot k of team slot n: 14400 + 3 (k - 1) + n.
    std::vector<std::int32_t> equip;
    for (std::size_t k = 0; k < _artifactHelpers.size(); ++k) {
        // Here k counts from 0: the third artifact in team slot 1 gives 14400 + 6 + 1 = 14407. The
        // step of 3 matches the three team slots, so no two pairs share a number.
        const std::int32_t condition = 14400 + 3 * static_cast<std::int32_t>(k) + slot;
        equip.push_back(condition);
        Register(_artifactHelpers[k].Get(), {condition});
    }
    equip.push_back(1470 + slot);
    Register(_equipHelper.Get(), equip);
}

void SupporterDetailMenuLogic::InitOrder(std::vector<std::uint32_t> ids) {
    auto* left = _btnArrowLeft.Get();
    auto* right = _btnArrowRight.Get();
    // Without both arrows the order is dropped too, since nothing could step through it.
    if (!left || !right)
        return;
    left->GetGameObject()->SetActive(true);
    right->GetGameObject()->SetActive(true);
    platform::WeakRef<SupporterDetailMenuLogic> self = this;
    left->SetOnClick([self] {
        if (self)
            self->Switch(-1);
    });
    right->SetOnClick([self] {
        if (self)
            self->Switch(1);
    });
    _ids = std::move(ids);
}

void SupporterDetailMenuLogic::Switch(std::int32_t step) {
    if (_ids.empty())
        return;
    const auto found = std::find(_ids.begin(), _ids.end(), _current);
    const auto count = static_cast<std::int64_t>(_ids.size());
    // Wraps at both ends: with ids 7, 9, 12, a step forward from 12 gives 3 and so 7, a step back
    // from 7 gives -1 and so 12. An id not in the list counts as -1, so forward leads to the first
    // and back to the last. The index is signed to allow this.
    std::int64_t index = (found == _ids.end() ? -1 : found - _ids.begin()) + step;
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    _current = _ids[static_cast<std::size_t>(index)];
    Show();
}

void SupporterDetailMenuLogic::ShowAttr() {
    Slide(true);
}

void SupporterDetailMenuLogic::HideAttr() {
    Slide(false);
}

void SupporterDetailMenuLogic::Slide(bool shown) {
    // The buttons swap even when the panel is absent.
    UI::Show(_btnShowAttr ? _btnShowAttr->GetGameObject() : nullptr, !shown);
    UI::Show(_btnHideAttr ? _btnHideAttr->GetGameObject() : nullptr, shown);
    platform::GameObject* panel = _attributePanel.Get();
    if (!panel)
        return;
    // Without a target marker the panel just fades in place; otherwise the move and the fade take
    // the same time.
    if (platform::GameObject* to = (shown ? _showPos : _hidePos).Get())
        platform::ui::TweenPosition::Begin(panel, kSlideSeconds,
                                           to->GetTransform()->LocalPosition());
    platform::ui::TweenAlpha::Begin(panel, kSlideSeconds, shown ? 1.0f : 0.0f);
}

void SupporterDetailMenuLogic::ShowAsFirstGain() {
    if (auto* detail = _detail.Get())
        detail->ShowAsFirstGain();
}

void SupporterDetailMenuLogic::ShowAsFirstGainWithPointAndRank() {
    if (auto* detail = _detail.Get())
        detail->ShowAsFirstGainWithPointAndRank();
}

}  // namespace Orvex::Supporters
