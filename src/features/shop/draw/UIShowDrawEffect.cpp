/*
 * Reveals one draw result in two stages. ShowSupporterDraw reads the reward's table row, starts
 * loading the model and fills the name plate; Play then runs the effect, shows the result for a
 * while and hides the step again, so the preparation has to come first. The effect runs as a
 * separate routine that a tap can end early, and Play shows the result afterwards either way.
 * While the AR view is open, its bridge takes the model and supplies the circle in place of this
 * step's own children. Routines and load callbacks hold the step weakly, because it can be
 * destroyed during any wait.
 */
#include "features/shop/draw/UIShowDrawEffect.h"

#include <memory>
#include <string>
#include <utility>

#include "Messages/DrawMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "features/shop/draw/DrawCircle.h"
#include "features/shop/draw/DrawDetail.h"
#include "features/shop/draw/DrawResources.h"
#include "features/shop/draw/DrawSeams.h"
#include "framework/AudioManager.h"
#include "platform/engine/AudioSource.h"
#include "framework/CancellerHelper.h"
#include "framework/FlintLog.h"
#include "framework/IEnumeratorExtension.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitForSeconds.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Draw {
namespace {

using Flint::AudioManager;
using Flint::CancellerHelper;

void Sound(AudioManager::SoundType type) {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySound(type);
}

}  // namespace

UIShowDrawEffect::UIShowDrawEffect(const UIShowDrawEffect& other)
    : ProcedureBase(other),
      _drawShowTime(other._drawShowTime),
      _drawEffectTimeFirst(other._drawEffectTimeFirst),
      _drawEffectTimeSecond(other._drawEffectTimeSecond) {
    // The references are copied together with the object they belong to. The last model, the
    // running load and the prepared item are left at their defaults, so a clone has to be prepared
    // before it is played.
    const platform::GameObject* source = other.GetGameObject();
    _animator.CopyFrom(other._animator, source);
    _supporterDraw.CopyFrom(other._supporterDraw, source);
    _detail.CopyFrom(other._detail, source);
    _item.CopyFrom(other._item, source);
    _circle.CopyFrom(other._circle, source);
}

void UIShowDrawEffect::ShowSupporterDraw(const Message::DrawRewardMsg& reward) {
    // Cleared before the kind is known, so a supporter or artifact that follows an item does not
    // make ShowResult fill the item cell again.
    _itemId = 0;
    std::string model, name;
    std::int64_t grade = 0;
    bool hasModel = true;
    // A surplus supporter is revealed like a new one. If both parts are set, the surplus one
    // supplies the id.
    if (reward.has_supporter() || reward.has_superfluoussupporter()) {
        const auto table = DrawResources::Loaded<Config::SupportTable>("supporter");
        const Config::OneSupporter& row = table->GetSupporterConfigById(
            reward.has_superfluoussupporter() ? reward.superfluoussupporter().id()
                                              : reward.supporter().id());
        model = Config::SupportTable::GetDrawAni(row);
        name = table->GetName(row);
        grade = Config::SupportTable::GetQuality(row);
    } else if (reward.has_supporterartifact()) {
        const auto table =
            DrawResources::Loaded<Config::SupportArtifactTable>("supporter artifact");
        const Config::OneSupporterArtifactConfig& row =
            table->GetSupporterArtifactConfig(reward.supporterartifact().eid());
        model = row.ani();
        name = DrawSeams::ArtifactName(row.name());
        grade = row.rank();
    } else if (reward.has_item()) {
        const auto table = DrawResources::Loaded<Config::ItemTable>("item");
        const Config::OneItem& row = table->GetItemById(reward.item().id());
        name = table->GetName(row);
        grade = Config::ItemTable::GetRank(row);
        // An item has no model, so nothing is loaded below; ShowResult fills the cell from the id
        // and count kept here.
        hasModel = false;
        _itemId = reward.item().id();
        _itemCount = reward.rewarditem().count();
    } else {
        Flint::FlintLog::LogError("draw reveal: a result without supporter, artifact or item",
                                  Flint::FlintLogType::UI);
        // Leaving here skips the name plate too, so it keeps the text of the result before.
        return;
    }
    if (hasModel) {
        IDrawArBridge& ar = DrawSeams::Ar();
        if (ar.IsOpen())
            ar.LoadSupporterDraw(model);
        else
            LoadModel(model);
    }
    if (auto* detail = _detail.Get(GetGameObject()))
        detail->SetDescription(name, static_cast<std::uint32_t>(grade));
}

void UIShowDrawEffect::LoadModel(const std::string& name) {
    platform::WeakRef<UIShowDrawEffect> self = this;
    // The earlier load is given up before the next begins; otherwise an old one that finishes late
    // could replace the newer model.
    _load.Dispose();
    _load = DrawResources::LoadModel(
        this, name, _supporterDraw.Get(GetGameObject()),
        [self](const platform::Prefab& model, platform::GameObject* holder) {
            UIShowDrawEffect* step = self.Get();
            if (!step)
                return;
            // The old model goes when the new one has arrived, not when the load starts, so the
            // holder is not empty in between.
            if (platform::GameObject* last = step->_lastDraw.Get())
                platform::GameObject::Destroy(last);
            step->_lastDraw = DrawResources::PlaceModel(model, holder);
        });
}

platform::Routine UIShowDrawEffect::Play(bool skip) {
    platform::WeakRef<UIShowDrawEffect> self = this;
    // The step is hidden until played: its detail shows the result's name and grade while it plays.
    GetGameObject()->SetActive(true);
    platform::Animator* animator = _animator.Get(GetGameObject());
    // The short form switches the animator off, so the full form has to switch it on again for a
    // step that was skipped last time.
    if (animator)
        animator->SetEnabled(!skip);
    if (!skip) {
        // OnCancel and Revert leave the animator's object inactive, so a replay must activate it
        // before the sequence starts its state.
        if (animator)
            animator->GetGameObject()->SetActive(true);
        const auto canceller =
            CancellerHelper::Current(CancellerHelper::CancellerType::SupporterDrawAnim, [self] {
                if (UIShowDrawEffect* step = self.Get())
                    step->OnCancel();
            });
        // A tap ends this wait early and the code goes on below, which is why a shortened effect
        // still reaches its result.
        co_await Flint::IEnumeratorExtension::Start(EffectSequence(), canceller->Token());
        if (!self)
            co_return;
        if (DrawCircle* circle = _circle.Get(GetGameObject()))
            circle->Hide();
    } else {
        Sound(AudioManager::SoundType::DrawShow_2);
    }
    // After a full sequence this repeats what is already shown; after an early tap it is the first
    // time the result appears. The full form lasts both effect times plus _drawShowTime, by
    // default 0 + 0 + 1 = 1 second.
    ShowResult();
    co_await platform::WaitForSeconds{_drawShowTime};
    if (!self)
        co_return;
    Revert();
}

platform::Routine UIShowDrawEffect::EffectSequence() {
    // Runs on the shared runner under the tap canceller: the step may be gone at each wait.
    platform::WeakRef<UIShowDrawEffect> self = this;
    Sound(AudioManager::SoundType::DrawShow_1);
    IDrawArBridge& ar = DrawSeams::Ar();
    DrawCircle* circle = ar.IsOpen() ? ar.Circle() : _circle.Get(GetGameObject());
    if (circle) {
        platform::WeakRef<DrawCircle> faded = circle;
        const auto canceller =
            CancellerHelper::Current(CancellerHelper::CancellerType::SupporterDrawAnim, [faded] {
                if (DrawCircle* c = faded.Get())
                    c->OnCancel();
            });
        // The fade is started, not awaited, so it runs beside the animation and the waits below
        // count from the same moment.
        platform::RoutineRunner::Main().StartCoroutine(
            Flint::IEnumeratorExtension::Start(circle->Fade(), canceller->Token()));
    }
    if (platform::Animator* animator = _animator.Get(GetGameObject()))
        animator->Play("play");
    co_await platform::WaitForSeconds{_drawEffectTimeFirst};
    if (!self)
        co_return;
    Sound(AudioManager::SoundType::DrawShow_2);
    ShowResult();
    // Asked again instead of remembered, as the AR view may have opened or closed during the wait.
    if (ar.IsOpen())
        ar.ShowSupporterDraw();
    co_await platform::WaitForSeconds{_drawEffectTimeSecond};
}

void UIShowDrawEffect::ShowResult() {
    UI::Show(_supporterDraw.Get(GetGameObject()), true);
    // Id 0 stands for "no item", so for supporters and artifacts the cell is left alone.
    if (_itemId == 0)
        return;
    if (auto* item = _item.Get(GetGameObject()))
        item->SetDescription(_itemId, _itemCount);
}

void UIShowDrawEffect::OnCancel() {
    // Hides the effect and leaves the result's holder as it is, so that a tap does not take away
    // the drawn result.
    if (platform::Animator* animator = _animator.Get(GetGameObject()))
        animator->GetGameObject()->SetActive(false);
}

void UIShowDrawEffect::Revert() {
    OnCancel();
    UI::Show(_supporterDraw.Get(GetGameObject()), false);
    GetGameObject()->SetActive(false);
}

void UIShowDrawEffect::OnDestroy() {
    // A load still running is dropped with the step, since its holder goes too.
    _load.Dispose();
}

}  // namespace Orvex::Draw
