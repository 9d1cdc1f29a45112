/*
 * Drives one chest card from binding through reveal to appraisal. SetDescription binds the reward,
 * subscribes to its got state and picks the face. A blessing piece not yet got is first drawn with
 * its real data and then masked by ShowHidden. Reveal turns the card after its animation, and
 * Authenticate runs a progress bar before ShowReal puts the identity back. The animation and
 * appraisal coroutines hold a weak reference to the card, because it can be destroyed while they
 * wait.
 */
#include "features/gear/blessings/BlessRewardBox.h"

#include <exception>
#include <string>
#include <utility>

#include "data/core/ItemTable.h"
#include "data/core/ItemType.h"
#include "data/gear/BlessReplyRules.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/social/EncounterTable.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/blessings/BlessPieces.h"
#include "framework/AtlasManager.h"
#include "framework/CommonExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Subject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Blessings {

using Data::BlessReplyRules;
using platform::GameObject;

namespace {

// This has the same value as BlessPieces::RareRank, so the two must change together.
constexpr std::uint32_t kRareRank = 3;

void SwapPositions(GameObject* a, GameObject* b) {
    if (!a || !b)
        return;
    // The first position is saved before it is overwritten; without the copy both objects would
    // end up in the same place.
    const platform::Vector3 at = a->GetTransform()->Position();
    a->GetTransform()->SetPosition(b->GetTransform()->Position());
    b->GetTransform()->SetPosition(at);
}

// Null covers both an unloaded table and an unknown id, so callers need only one check.
const Config::OneItem* ItemRow(std::uint32_t id) {
    const auto items = Config::ItemTable::Instance();
    return items && items->ContainsItem(id) ? &items->GetItemById(id) : nullptr;
}

}  // namespace

// A clone takes the layout references, colours and tween time, but not the bound reward or its
// subscription. It must get its own SetDescription call before it reacts to a reward.
BlessRewardBox::BlessRewardBox(const BlessRewardBox& other)
    : UI::ItemBox(other),
      _tweenSeconds(other._tweenSeconds),
      _colorNormal(other._colorNormal),
      _colorGot(other._colorGot) {
    const GameObject* source = other.GetGameObject();
    _buyCardGo.CopyFrom(other._buyCardGo, source);
    _cardForeground.CopyFrom(other._cardForeground, source);
    _cardBackground.CopyFrom(other._cardBackground, source);
    _effectRare.CopyFrom(other._effectRare, source);
    _effectEpic.CopyFrom(other._effectEpic, source);
    _effectBless.CopyFrom(other._effectBless, source);
    _btnShow.CopyFrom(other._btnShow, source);
    _buyLabel.CopyFrom(other._buyLabel, source);
    _costLabel.CopyFrom(other._costLabel, source);
    _animator.CopyFrom(other._animator, source);
    _progress.CopyFrom(other._progress, source);
    _artifact.CopyFrom(other._artifact, source);
}

BlessRewardBox::~BlessRewardBox() {
    _buyDis.Dispose();
}

// The subscription ends here as well as in the destructor, so a destroyed card stops listening
// even while its C++ object still exists.
void BlessRewardBox::OnDestroy() {
    _buyDis.Dispose();
    UI::ItemBox::OnDestroy();
}

platform::ui::UiButton* BlessRewardBox::BtnShow() const {
    return Part(_btnShow);
}

std::optional<std::int64_t> BlessRewardBox::CardPrice(const Reward& reward) {
    try {
        const auto encounters = Config::EncounterTable::Instance();
        // Throwing inside the try sends a missing table down the same path as a failed price
        // lookup: one log line and no price.
        if (!encounters)
            throw std::logic_error("the encounter table is not loaded");
        return encounters->CardPrice(reward.ID(), reward.Count());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(
            "blessing chest card " + std::to_string(reward.ID()) + " has no price: " + e.what(),
            Flint::FlintLogType::UI);
        return std::nullopt;
    }
}

bool BlessRewardBox::IsBlessPiece(const Reward& reward) {
    // Artifact ids are ruled out before the item lookup, so an artifact card is never judged by an
    // item row.
    if (BlessReplyRules::IsArtifactCard(reward.ID()))
        return false;
    const Config::OneItem* row = ItemRow(reward.ID());
    return row && Config::ItemTable::GetItemTypeEnum(*row) == Config::ItemType::BlessSuit;
}

void BlessRewardBox::ShowReal() {
    if (!_reward)
        return;
    // An unknown id is logged and returns before the base class is called, so the card keeps what
    // it showed before.
    if (!ItemRow(_reward->ID())) {
        Flint::FlintLog::LogError(
            "blessing chest card " + std::to_string(_reward->ID()) + " is no item of the table",
            Flint::FlintLogType::UI);
        return;
    }
    UI::ItemBox::SetDescription(_reward->ID(), _reward->Count());
}

// Masks the frame, icon and name but leaves Count alone, so the number of pieces stays readable.
// It must run after ShowReal, which would otherwise overwrite the mask.
void BlessRewardBox::ShowHidden() {
    if (QualityFrame)
        QualityFrame->SetSpriteName(HiddenPieceFrame);
    if (auto* atlases = Flint::AtlasManager::Instance())
        atlases->SetUnknownBlessSprite(Icon);
    else if (Icon)
        Icon->SetSpriteName("bless_unknown");
    if (Name)
        Name->SetText(BlessPieces::Says(HiddenPieceText));
}

void BlessRewardBox::SetDescription(std::shared_ptr<Reward> reward, bool isShow,
                                    std::function<void()> onClick) {
    // The old subscription goes first, so the previous reward can no longer change the card.
    // Binding null stops here and leaves the visuals untouched.
    _buyDis.Dispose();
    _reward = std::move(reward);
    if (!_reward)
        return;
    const bool artifactCard = BlessReplyRules::IsArtifactCard(_reward->ID());
    auto* artifact = Part(_artifact);
    UI::Show(BlessPieces::GameObjectOf(artifact), artifactCard);
    if (artifactCard) {
        const auto artifacts = Config::SupportArtifactTable::Instance();
        const auto* entry = artifacts ? artifacts->Contents().Find(_reward->ID()) : nullptr;
        const Config::OneSupporterArtifactConfig* row = entry ? &entry->value() : nullptr;
        // A missing table row is logged, while a missing artifact widget is accepted silently
        // because the layout may omit it.
        if (row && artifact)
            artifact->SetDescription(*row);
        else if (!row)
            Flint::FlintLog::LogError("blessing chest card " + std::to_string(_reward->ID()) +
                                          " is no supporter artifact of the table",
                                      Flint::FlintLogType::UI);
        UI::Show(BlessPieces::GameObjectOf(Count), false);
    } else {
        ShowReal();
    }
    if (auto* cost = Part(_costLabel)) {
        const std::optional<std::int64_t> price = CardPrice(*_reward);
        // A card without a price gets an empty label, so no stale cost remains from an earlier
        // reward.
        cost->SetText(price ? std::to_string(*price) : std::string());
    }
    UI::Show(Part(_buyCardGo), false);
    if (auto* button = Part(_btnShow))
        button->SetOnClick(std::move(onClick));
    // The reward is shared and can outlive the card, so the callback checks a weak reference
    // instead of relying on this.
    platform::WeakRef<BlessRewardBox> self = this;
    _buyDis = _reward->Got()->Subscribe([self](bool got) {
        if (!self)
            return;
        // The buy mark and the label follow got together: true hides the mark and shows GotText in
        // _colorGot, false shows the mark with BuyAgainText in _colorNormal.
        UI::Show(self->Part(self->_buyCardGo), !got);
        if (auto* label = self->Part(self->_buyLabel)) {
            label->SetText(BlessPieces::Says(got ? GotText : BuyAgainText));
            label->SetColor(got ? self->_colorGot : self->_colorNormal);
        }
    });
    const bool piece = IsBlessPiece(*_reward);
    // The got state is read once, at binding. A later change updates the buy mark and label, but
    // only ShowReal lifts the mask.
    if (piece && !_reward->Got()->Value())
        ShowHidden();
    // The face is set after the steps above because it has the final say on which parts are
    // visible.
    ShowFace(isShow);
    if (isShow && piece)
        UI::Show(Part(_effectBless), true);
    GetGameObject()->SetActive(true);
}

// The animator is enabled only while a state plays. Without an animator the routine ends at once,
// so Reveal still goes on to turn the card.
platform::Routine BlessRewardBox::Play(std::string stateName) {
    platform::WeakRef<BlessRewardBox> self = this;
    platform::Animator* animator = Part(_animator);
    if (!animator)
        co_return;
    animator->SetEnabled(true);
    co_await Flint::CommonExtensions::PlayAnim(animator, std::move(stateName), 0);
    // The animator is looked up again after the wait, since the pointer taken earlier may no
    // longer be valid.
    if (self)
        if (auto* played = self->Part(self->_animator))
            played->SetEnabled(false);
}

platform::Routine BlessRewardBox::Reveal(bool auth) {
    platform::WeakRef<BlessRewardBox> self = this;
    co_await Play("Show");
    if (!self)
        co_return;
    // The face turns only once "Show" has finished. With auth false a masked piece then stays
    // masked, face up.
    self->ShowForeground();
    if (self->_reward && IsBlessPiece(*self->_reward))
        UI::Show(self->Part(self->_effectBless), true);
    if (auth)
        co_await self->Authenticate();
}

// The animation runs beside the appraisal, so this routine ends with Authenticate and does not
// wait for "Buy" to finish. For a reward that is no blessing piece, Authenticate returns at once.
platform::Routine BlessRewardBox::Buy() {
    StartCoroutine(Play("Buy"));
    co_await Authenticate();
}

platform::Routine BlessRewardBox::Authenticate() {
    platform::WeakRef<BlessRewardBox> self = this;
    auto* bar = Part(_progress);
    if (!_reward || !bar || !IsBlessPiece(*_reward))
        co_return;
    bar->GetGameObject()->SetActive(true);
    bar->SetValue(0.0f);
    // The subject lives in the coroutine frame, so it stays valid through the wait below.
    platform::rx::Subject<std::int64_t> counted;
    platform::WeakRef<platform::ui::UiProgressBar> shown = bar;
    platform::rx::Disposable watch = counted.Subscribe([shown](std::int64_t v) {
        // The counter runs from 0 to 100 and the bar takes a fraction: 45 becomes 0.45.
        if (shown)
            shown->SetValue(static_cast<float>(v) / 100.0f);
    });
    co_await UI::ItemBox::GetCounter(0, 100, counted, true, _tweenSeconds, 1);
    watch.Dispose();
    // The card may have been destroyed or unbound during the count, so both are checked before the
    // result is shown.
    if (!self || !self->_reward)
        co_return;
    if (shown)
        shown->GetGameObject()->SetActive(false);
    const Config::OneItem* row = ItemRow(self->_reward->ID());
    // Rank 3 selects the rare effect; any other rank, or a missing item row, selects the epic one.
    const bool rare = row && Config::ItemTable::GetRank(*row) == kRareRank;
    UI::Show(self->Part(rare ? self->_effectRare : self->_effectEpic), true);
    self->ShowReal();
}

// Only positions move, so each card keeps its reward, subscription and click handler. A pair with
// a part missing is skipped and the others still swap.
void BlessRewardBox::Exchange(BlessRewardBox& other) {
    SwapPositions(GetGameObject(), other.GetGameObject());
    SwapPositions(Part(_buyCardGo), other.Part(other._buyCardGo));
    SwapPositions(BlessPieces::GameObjectOf(Part(_buyLabel)),
                  BlessPieces::GameObjectOf(other.Part(other._buyLabel)));
}

void BlessRewardBox::ShowForeground() {
    ShowFace(true);
}

// Face up, an artifact card shows only its artifact box, and any other card shows icon, frame,
// name and count. A card without a reward counts as the second kind. The effects and the progress
// bar are not touched here.
void BlessRewardBox::ShowFace(bool up) {
    UI::Show(Part(_cardBackground), !up);
    UI::Show(Part(_cardForeground), up);
    // Face down, nothing of the reward shows through the card back.
    const bool artifactCard = _reward && BlessReplyRules::IsArtifactCard(_reward->ID());
    UI::Show(BlessPieces::GameObjectOf(Part(_artifact)), up && artifactCard);
    UI::Show(BlessPieces::GameObjectOf(Icon), up && !artifactCard);
    UI::Show(BlessPieces::GameObjectOf(QualityFrame), up && !artifactCard);
    UI::Show(BlessPieces::GameObjectOf(Name), up && !artifactCard);
    UI::Show(BlessPieces::GameObjectOf(Count), up && !artifactCard);
}

}  // namespace Orvex::Blessings
