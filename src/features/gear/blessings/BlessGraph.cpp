/*
 * Draws one blessing by comparing its id with the player's current one: complete at once, or lit
 * segment by segment from the eight suit sockets. Enabling starts the drawing afresh, with a new
 * outer material and with socket watches that share one disposable. The watches feed the fan mask
 * and, once all sockets hold a top-rank piece, start the coroutine that turns the grey inner graph
 * to its complete look.
 */
#include "features/gear/blessings/BlessGraph.h"

#include <vector>

#include "features/gear/blessings/BlessPieces.h"
#include "framework/CommonExtensions.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CombineLatest.h"
#include "platform/rx/ObservableOperators.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/menu/MenuMaterial.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Blessings {

using Data::UserData;

BlessGraph::BlessGraph(const BlessGraph& other)
    : Flint::FlintBehaviour(other),
      _id(other._id),
      _normal(other._normal),
      _gray(other._gray),
      _multiFan(other._multiFan) {
    // Child references are carried over relative to the source's object. The mask, material and
    // watches are not copied, so a clone gets its own when it is enabled.
    const platform::GameObject* source = other.GetGameObject();
    _innerGraph.CopyFrom(other._innerGraph, source);
    _outerGraph.CopyFrom(other._outerGraph, source);
    _animator.CopyFrom(other._animator, source);
    _finishEffect.CopyFrom(other._finishEffect, source);
    for (std::size_t i = 0; i < _effectEquiped.size(); ++i)
        _effectEquiped[i].CopyFrom(other._effectEquiped[i], source);
}

BlessGraph::~BlessGraph() {
    dis.Dispose();
}

platform::Animator* BlessGraph::Animator() const {
    return Part(_animator);
}

void BlessGraph::OnEnable() {
    // Clear leaves the disposable usable for the new watches, where Dispose would end it. Without
    // it, each enable would add another set of watches.
    dis.Clear();
    Init();
}

void BlessGraph::OnDestroy() {
    dis.Dispose();
}

void BlessGraph::SetFanMask(int mask) {
    _mask = mask;
    if (_outerMaterial)
        _outerMaterial->SetInt(FanMask, mask);
}

void BlessGraph::Init() {
    const std::uint32_t current = UserData::Instance().GetCurrentBlessID();
    _outerMaterial = UI::MenuMaterial::Create(_multiFan);
    if (auto* outer = Part(_outerGraph))
        outer->SetMaterialName(_multiFan);
    // With current blessing 5, graphs 1 to 4 are complete, while 5 and anything above it depend on
    // the sockets.
    if (_id < current)
        ShowFull();
    else
        ShowCurrent();
}

void BlessGraph::ShowFull() {
    if (auto* inner = Part(_innerGraph))
        inner->SetMaterialName(_normal);
    SetFanMask(FullMask);
    if (auto* animator = Part(_animator)) {
        animator->SetEnabled(true);
        animator->Play("Scale", 0);
        animator->Play("Rotate", 1);
    }
}

void BlessGraph::ShowCurrent() {
    const auto pieces = UserData::Instance().GetBlessSuits();
    bool allTop = true;
    for (const std::uint32_t piece : pieces)
        allTop = allTop && piece != 0 && BlessPieces::Rank(piece) == TopRank;
    // A set already complete is drawn without the finishing run, which is kept for a set completed
    // while the graph is watching.
    if (allTop) {
        ShowFull();
        return;
    }
    if (auto* inner = Part(_innerGraph)) {
        inner->SetMaterialName(_gray);
        inner->SetAlpha(0.5f);
    }
    SetFanMask(0);
    platform::WeakRef<BlessGraph> self = this;
    const auto& suits = UserData::Instance().BlessSuits();
    std::vector<platform::rx::Observable<bool>> tops;
    for (int i = 0; i < 8; ++i) {
        const auto& slot = suits[static_cast<std::size_t>(i)];
        dis.Add(
            slot->Select([](std::uint32_t id) { return id != 0; }).Subscribe([self, i](bool worn) {
                if (!self)
                    return;
                // Slot i lights bit (9 - i) % 8: slot 0 gives bit 1, slot 1 bit 0, slot 2 bit 7.
                // The eight bits are distinct, so all sockets together make FullMask.
                UI::Show(self->Part(self->_effectEquiped[static_cast<std::size_t>(i)]), worn);
                // An emptied socket keeps its segment lit until the graph is drawn again.
                if (worn)
                    self->SetFanMask(self->_mask | (1 << ((9 - i) % 8)));
            }));
        tops.push_back(slot->Select(
            [](std::uint32_t id) { return id != 0 && BlessPieces::Rank(id) == TopRank; }));
    }
    dis.Add(platform::rx::CombineLatestAllTrue(std::move(tops)).Subscribe([self](bool all) {
        if (self && all)
            self->StartCoroutine(self->FinishGraph());
    }));
}

platform::Routine BlessGraph::FinishGraph() {
    platform::WeakRef<BlessGraph> self = this;
    if (auto* effect = Part(_finishEffect)) {
        effect->GetGameObject()->SetActive(true);
        co_await Flint::CommonExtensions::PlayAnim(effect, "Finish", 0);
    }
    // The graph can be gone after a wait, so self is tested before a member is touched again.
    if (!self)
        co_return;
    if (auto* animator = Part(_animator)) {
        animator->SetEnabled(true);
        co_await Flint::CommonExtensions::PlayAnim(animator, "Scale", 0);
    }
    if (!self)
        co_return;
    if (auto* inner = Part(_innerGraph)) {
        inner->SetMaterialName(_normal);
        inner->SetAlpha(1.0f);
    }
    if (auto* animator = Part(_animator))
        animator->Play("Rotate", 1);
}

}  // namespace Orvex::Blessings
