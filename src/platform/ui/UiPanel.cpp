#include "platform/ui/UiPanel.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/Mathf.h"
#include "platform/engine/EndOfFrame.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/PanelStandIn.h"
#include "platform/ui/SteadyPass.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {

std::vector<UiPanel*>& Panels() {
    static std::vector<UiPanel*> panels;
    return panels;
}

int nextOrder = 0;

// How many times a panel left the list: a pass that saw no change here needs no look-up to know
// that the panels it copied are all still there.
unsigned long long panelRemovals = 0;

unsigned long long drawnGeneration = 0;

std::vector<void (*)()>& BeforeUpdate() {
    static std::vector<void (*)()> settles;
    return settles;
}

// UpdateAll's copies of the lists, kept between frames so a pass allocates nothing (a nested pass
// finds them taken and makes its own).
std::vector<UiPanel*> passPanels;
std::vector<UiDrawCall*> passCalls;

// Objects carrying a woken panel, with how many. Awake runs at an object's first activation whether
// the panel is enabled or not, so for an active object this answers "has it a panel" without casting
// each of its components: widgets look for their panel at every activation and every move.
std::unordered_map<const GameObject*, int>& PanelHosts() {
    static std::unordered_map<const GameObject*, int> hosts;
    return hosts;
}

// Panels Find added for widgets that had none (see PanelStandIn.h).
std::unordered_set<const UiPanel*>& StandIns() {
    static std::unordered_set<const UiPanel*> panels;
    return panels;
}

// The end-of-frame pass lives on a runner of its own, restarted when a reset stopped it.
RoutineRunner& PassRunner() {
    static RoutineRunner runner;
    return runner;
}

Coroutine passHandle;

Routine EndOfFramePass() {
    for (;;) {
        co_await EndOfFrame{};
        UiPanel::UpdateAll();
    }
}

void EnsurePass() {
    if (!passHandle.IsRunning())
        passHandle = PassRunner().StartCoroutine(EndOfFramePass());
}

}  // namespace

UiPanel::UiPanel(const UiPanel& other)
    : UiRect(other),
      depth_(other.depth_),
      sortingOrder_(other.sortingOrder_),
      renderQueue_(other.renderQueue_),
      startingRenderQueue_(other.startingRenderQueue_),
      alpha_(other.alpha_),
      clipping_(other.clipping_),
      baseClipRegion_(other.baseClipRegion_),
      clipOffset_(other.clipOffset_),
      clipSoftness_(other.clipSoftness_),
      softBorderPadding_(other.softBorderPadding_) {
    if (StandIns().contains(&other))
        StandIns().insert(this);
}

UiPanel::~UiPanel() {
    StandIns().erase(this);
    if (host_ != nullptr) {
        auto& hosts = PanelHosts();
        if (auto it = hosts.find(host_); it != hosts.end() && --it->second <= 0)
            hosts.erase(it);
    }
    auto& list = Panels();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ++panelRemovals;
    for (UiWidget* w : widgets_) {
        w->panel_.Reset();
        w->drawCall_ = nullptr;
    }
}

bool IsStandInPanel(const UiPanel& panel) {
    return StandIns().contains(&panel);
}

bool AnyStandInUnder(const Transform& branch) {
    for (const UiPanel* panel : StandIns()) {
        if (panel->GetTransform()->IsChildOf(&branch))
            return true;
    }
    return false;
}

const std::vector<UiPanel*>& UiPanel::List() {
    return Panels();
}

UiPanel* UiPanel::Find(Transform* t, bool createIfMissing) {
    if (!t)
        return nullptr;
    Transform* top = t;
    const auto& hosts = PanelHosts();
    for (Transform* c = t; c; c = c->Parent()) {
        // Ancestors of an active object woke before it; the object itself may be mid-activation
        // with a panel that has not woken yet, and inactive ones may hold one that never woke.
        GameObject* object = c->GetGameObject();
        if (c == t || !object->ActiveInHierarchy() || hosts.contains(object)) {
            if (auto* panel = object->GetComponent<UiPanel>())
                return panel;
        }
        top = c;
    }
    if (!createIfMissing)
        return nullptr;
    auto* panel = top->GetGameObject()->AddComponent<UiPanel>();
    StandIns().insert(panel);
    return panel;
}

// --- order ---------------------------------------------------------------------------------------------

void UiPanel::SetDepth(int depth) {
    if (depth == depth_)
        return;
    depth_ = depth;
    ++drawnGeneration;
    SortList();
}

void UiPanel::SetSortingOrder(int order) {
    if (order == sortingOrder_)
        return;
    sortingOrder_ = order;
    SetDirty();
}

void UiPanel::SetRenderQueueMode(RenderQueue mode) {
    renderQueue_ = mode;
    SetDirty();
}

void UiPanel::SetStartingRenderQueue(int queue) {
    startingRenderQueue_ = queue;
    SetDirty();
}

void UiPanel::SortList() {
    auto& list = Panels();
    std::stable_sort(list.begin(), list.end(), [](const UiPanel* a, const UiPanel* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->order_ < b->order_;
    });
}

// --- alpha -------------------------------------------------------------------------------------------

void UiPanel::SetAlpha(float alpha) {
    alpha = Mathf::Clamp01(alpha);
    if (alpha == alpha_)
        return;
    if ((alpha > 0.001f) != (alpha_ > 0.001f))
        ++drawnGeneration;
    alpha_ = alpha;
    for (UiWidget* w : widgets_)
        w->MarkAsChanged();
}

float UiPanel::CalculateFinalAlpha() const {
    const UiRect* parent = ParentRect();
    return (parent ? parent->CalculateFinalAlpha() : 1.0f) * alpha_;
}

// --- clipping ------------------------------------------------------------------------------------------

void UiPanel::SetClipping(Clipping clipping) {
    if (clipping == clipping_)
        return;
    clipping_ = clipping;
    SetDirty();
}

bool UiPanel::HasCumulativeClipping() const {
    for (const UiPanel* p = this; p;) {
        if (p->HasClipping())
            return true;
        Transform* parent = p->GetTransform()->Parent();
        p = parent ? Find(parent) : nullptr;
    }
    return false;
}

void UiPanel::SetBaseClipRegion(const Vector4& region) {
    if (region == baseClipRegion_)
        return;
    baseClipRegion_ = region;
    ClipHasMoved();
}

Vector4 UiPanel::FinalClipRegion() const {
    if (clipping_ != Clipping::None) {
        return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y,
                baseClipRegion_.z, baseClipRegion_.w};
    }
    if (const UiCamera* camera = UiCamera::Main()) {
        Corners c = camera->ScreenWorldCorners();
        for (auto& v : c)
            v = GetTransform()->InverseTransformPoint(v);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, c[2].x - c[0].x,
                c[2].y - c[0].y};
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void UiPanel::SetClipOffset(Vector2 offset) {
    if (offset.x == clipOffset_.x && offset.y == clipOffset_.y)
        return;
    clipOffset_ = offset;
    ClipHasMoved();
}

void UiPanel::SetClipSoftness(Vector2 softness) {
    clipSoftness_ = softness;
    SetDirty();
}

void UiPanel::ClipHasMoved() {
    if (onClipMove_) {
        ClipMoveCallback callback = onClipMove_;  // it may replace itself
        callback(*this);
    }
    ClipMoved.Invoke(*this);
}

Vector4 UiPanel::ClipRect() const {
    const Vector4 r = FinalClipRegion();
    return {r.x - r.z * 0.5f, r.y - r.w * 0.5f, r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

UiRect::Corners UiPanel::LocalCorners() const {
    const Vector4 r = ClipRect();
    return {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.w, 0.0f), Vector3(r.z, r.w, 0.0f),
            Vector3(r.z, r.y, 0.0f)};
}

UiRect::Corners UiPanel::WorldCorners() const {
    Corners c = LocalCorners();
    for (auto& v : c)
        v = GetTransform()->TransformPoint(v);
    return c;
}

UiRect::Corners UiPanel::GetSides(const Transform* relativeTo) const {
    return SidesOf(WorldCorners(), relativeTo);
}

bool UiPanel::IsVisible(const UiWidget& widget) const {
    return IsVisible(widget.WorldCorners());
}

bool UiPanel::IsVisible(const Corners& worldCorners) const {
    for (const UiPanel* p = this; p;) {
        if (p->HasClipping()) {
            float minX = Mathf::Infinity, minY = Mathf::Infinity;
            float maxX = Mathf::NegativeInfinity, maxY = Mathf::NegativeInfinity;
            for (const auto& corner : worldCorners) {
                const Vector3 v = p->GetTransform()->InverseTransformPoint(corner);
                minX = std::min(minX, v.x);
                minY = std::min(minY, v.y);
                maxX = std::max(maxX, v.x);
                maxY = std::max(maxY, v.y);
            }
            const Vector4 r = p->ClipRect();
            if (maxX < r.x || minX > r.z || maxY < r.y || minY > r.w)
                return false;
        }
        Transform* parent = p->GetTransform()->Parent();
        p = parent ? Find(parent) : nullptr;
    }
    return true;
}

bool UiPanel::IsVisible(const Vector3& worldPoint) const {
    for (const UiPanel* p = this; p;) {
        if (p->HasClipping()) {
            const Vector3 v = p->GetTransform()->InverseTransformPoint(worldPoint);
            const Vector4 r = p->ClipRect();
            if (v.x < r.x || v.x > r.z || v.y < r.y || v.y > r.w)
                return false;
        }
        Transform* parent = p->GetTransform()->Parent();
        p = parent ? Find(parent) : nullptr;
    }
    return true;
}

Vector4 UiPanel::ConstrainArea() const {
    const Vector4 r = FinalClipRegion();
    Vector4 area{r.x - r.z * 0.5f, r.y - r.w * 0.5f, r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    if (softBorderPadding_ && clipping_ == Clipping::SoftClip) {
        area.x += clipSoftness_.x;
        area.y += clipSoftness_.y;
        area.z -= clipSoftness_.x;
        area.w -= clipSoftness_.y;
    }
    return area;
}

Vector3 UiPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    const Vector4 area = ConstrainArea();
    const Vector2 areaMin(area.x, area.y);
    const Vector2 areaMax(area.z, area.w);
    auto axis = [](float lo, float hi, float areaLo, float areaHi) {
        if (hi - lo <= areaHi - areaLo) {  // fits: keep it inside
            if (lo < areaLo)
                return areaLo - lo;
            if (hi > areaHi)
                return areaHi - hi;
        } else {  // larger: keep the area covered
            if (lo > areaLo)
                return areaLo - lo;
            if (hi < areaHi)
                return areaHi - hi;
        }
        return 0.0f;
    };
    return {axis(min.x, max.x, areaMin.x, areaMax.x), axis(min.y, max.y, areaMin.y, areaMax.y),
            0.0f};
}

// --- widgets and draw calls ------------------------------------------------------------------------------

void UiPanel::AddWidget(UiWidget* widget) {
    if (std::find(widgets_.begin(), widgets_.end(), widget) == widgets_.end()) {
        SteadyPass<UiWidget>::BeforeChange(pass_);
        widgets_.push_back(widget);
    }
    widget->panel_ = this;
    widget->lastParent_ = widget->GetTransform()->Parent();
    ++drawnGeneration;
    SetDirty();
    walk_ = true;  // it may come marked, and a rebuild in this very pass would not fill it
}

void UiPanel::RemoveWidget(UiWidget* widget) {
    SteadyPass<UiWidget>::BeforeChange(pass_);
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), widget), widgets_.end());
    for (auto& dc : drawCalls_)
        dc->Forget(widget);
    if (widget->panel_.Get() == this)
        widget->panel_.Reset();
    widget->drawCall_ = nullptr;
    ++drawnGeneration;
    SetDirty();
}

void UiPanel::Refresh() {
    for (UiWidget* w : widgets_)
        w->MarkAsChanged();
    SetDirty();
}

namespace {

// Whether a rebuild from `order` would make the same batches as the current ones: the same widgets
// in the same runs, each run starting where the material or texture changes, the same depth ranges.
bool DrawCallsMatch(const std::vector<std::unique_ptr<UiDrawCall>>& drawCalls,
                    const std::vector<UiWidget*>& order) {
    std::size_t at = 0;
    const UiDrawCall* previous = nullptr;
    for (const auto& dc : drawCalls) {
        const std::vector<UiWidget*>& batch = dc->Widgets();
        if (batch.empty() || order.size() - at < batch.size())
            return false;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            UiWidget* w = order[at + i];
            if (w != batch[i] || w->DrawCall() != dc.get())
                return false;
            if (!w->UsesMaterial(dc->MaterialName()) || w->MainTexture() != dc->Texture())
                return false;
        }
        if (previous != nullptr && previous->MaterialName() == dc->MaterialName() &&
            previous->Texture() == dc->Texture())
            return false;  // a rebuild would join the two runs
        if (dc->DepthStart() != batch.front()->Depth() || dc->DepthEnd() != batch.back()->Depth())
            return false;
        at += batch.size();
        previous = dc.get();
    }
    return at == order.size();
}

// A rebuild's list of the widgets it batches (the main thread's, kept for its capacity).
std::vector<UiWidget*> rebuildOrder;

}  // namespace

void UiPanel::ResetDrawCalls() {
    for (auto& dc : drawCalls_) {
        dc->Triangles.clear();
        dc->OnRender.Clear();
        dc->renderQueue_ = 3000;
        dc->sortingOrder_ = sortingOrder_;
    }
}

void UiPanel::RebuildAllDrawCalls() {
    rebuild_ = false;
    refill_ = false;
    std::vector<UiWidget*>& order = rebuildOrder;
    order.clear();
    for (UiWidget* w : widgets_) {
        if (w->IsActiveAndEnabled() && w->HasVertices())
            order.push_back(w);
        else
            w->drawCall_ = nullptr;
    }
    const auto byDepth = [](const UiWidget* a, const UiWidget* b) {
        return a->Depth() < b->Depth();
    };
    if (!std::is_sorted(order.begin(), order.end(), byDepth))  // a stable sort keeps a sorted list
        std::stable_sort(order.begin(), order.end(), byDepth);
    // Most rebuilds follow a refill that changed no batch: the draw calls stand as they are, in the
    // state new ones would start in.
    if (DrawCallsMatch(drawCalls_, order)) {
        ResetDrawCalls();
        return;
    }
    ++drawnGeneration;
    for (UiWidget* w : widgets_)
        w->drawCall_ = nullptr;
    drawCalls_.clear();
    UiDrawCall* current = nullptr;
    for (UiWidget* w : order) {
        std::shared_ptr<UiImage> texture = w->MainTexture();
        if (!current || !w->UsesMaterial(current->MaterialName()) ||
            current->Texture() != texture) {
            drawCalls_.push_back(
                std::make_unique<UiDrawCall>(this, w->MaterialName(), std::move(texture)));
            current = drawCalls_.back().get();
            current->sortingOrder_ = sortingOrder_;
        }
        current->Add(w);
        w->drawCall_ = current;
    }
}

// The draw calls were made from the widgets as they stood at the last rebuild, and every change of
// a widget's panel, depth or activity asks for a whole rebuild; a widget only marked changed can
// have changed no more than its vertices, material and texture. While none of the filled (or still
// unfilled) ones entered or left a batch or changed its material or texture, a rebuild would make
// the very same batches.
bool UiPanel::BatchesHold(const std::vector<UiWidget*>& filled) const {
    const auto holds = [](const UiWidget* w) {
        const UiDrawCall* dc = w->DrawCall();
        if (dc == nullptr)
            return !(w->HasVertices() && w->IsActiveAndEnabled());
        return w->HasVertices() && w->IsActiveAndEnabled() && w->MainTexture() == dc->Texture() &&
               w->UsesMaterial(dc->MaterialName());
    };
    if (!std::all_of(filled.begin(), filled.end(), holds))
        return false;
    // Widgets marked changed that this pass did not fill (inactive ones, or ones marked by a later
    // widget's fill).
    return std::all_of(widgets_.begin(), widgets_.end(),
                       [&](const UiWidget* w) { return !w->IsChanged() || holds(w); });
}

namespace {

// The widgets a panel's pass filled (the main thread's, kept for its capacity).
std::vector<UiWidget*> filledWidgets;

}  // namespace

void UiPanel::UpdateSelf() {
    if (!walk_ && !rebuild_ && !refill_)
        return;
    // Marks from here on (a fill that marks a widget it has passed, or itself) come back next pass.
    walk_ = false;
    std::vector<UiWidget*> filled;
    filled.swap(filledWidgets);  // a nested pass finds it taken and makes its own
    filled.clear();
    try {
        const SteadyPass<UiWidget> pass(widgets_, pass_);  // a fill may make widgets join or leave
        for (std::size_t i = 0; i < pass.Size(); ++i) {
            UiWidget* w = pass.At(i);
            if (w == nullptr || !w->IsChanged())
                continue;
            if (!w->IsActiveAndEnabled())
                walk_ = true;  // filled once it is active again
            else if (w->UpdateGeometry())
                filled.push_back(w);
        }
    } catch (...) {
        walk_ = true;  // the widgets after the one that threw are still to be filled
        throw;
    }
    if (!filled.empty())
        refill_ = true;
    // A widget that joined or left during the fills asked for a whole rebuild: `filled` may hold
    // one that is gone.
    if (rebuild_) {
        RebuildAllDrawCalls();
    } else if (refill_) {
        refill_ = false;
        if (BatchesHold(filled))
            ResetDrawCalls();
        else
            RebuildAllDrawCalls();
    }
    filled.swap(filledWidgets);
}

unsigned long long UiPanel::DrawnGeneration() {
    return drawnGeneration;
}

void UiPanel::NoteDrawnChange() {
    ++drawnGeneration;
}

void UiPanel::AddBeforeUpdate(void (*settle)()) {
    auto& settles = BeforeUpdate();
    if (std::find(settles.begin(), settles.end(), settle) == settles.end())
        settles.push_back(settle);
}

void UiPanel::UpdateAll() {
    for (void (*settle)() : BeforeUpdate())
        settle();
    std::vector<UiPanel*> panels;
    panels.swap(passPanels);
    panels.assign(Panels().begin(), Panels().end());
    const unsigned long long removals = panelRemovals;
    auto alive = [removals](UiPanel* p) {
        if (panelRemovals == removals)
            return true;
        const auto& list = Panels();
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    for (UiPanel* p : panels) {
        if (!alive(p))
            continue;
        try {
            p->UpdateSelf();
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "filling the widgets of panel '" +
                                                               p->GetGameObject()->Name() + "'");
        }
    }
    int queue = 3000;
    for (UiPanel* p : panels) {
        if (!alive(p))
            continue;
        switch (p->renderQueue_) {
            case RenderQueue::Automatic:
                p->startingRenderQueue_ = queue;
                for (auto& dc : p->drawCalls_)
                    dc->renderQueue_ = queue++;
                break;
            case RenderQueue::StartAt:
                queue = p->startingRenderQueue_;
                for (auto& dc : p->drawCalls_)
                    dc->renderQueue_ = queue++;
                break;
            case RenderQueue::Explicit:
                for (auto& dc : p->drawCalls_)
                    dc->renderQueue_ = p->startingRenderQueue_;
                queue = std::max(queue, p->startingRenderQueue_ + 1);
                break;
        }
        for (auto& dc : p->drawCalls_)
            dc->sortingOrder_ = p->sortingOrder_;
    }
    std::vector<UiDrawCall*> calls;
    calls.swap(passCalls);
    for (UiPanel* p : panels) {
        if (!alive(p))
            continue;
        calls.clear();
        for (auto& dc : p->drawCalls_)
            calls.push_back(dc.get());
        for (UiDrawCall* dc : calls)
            dc->Render();
    }
    passCalls.swap(calls);
    passPanels.swap(panels);
}

// --- life ------------------------------------------------------------------------------------------------

void UiPanel::Awake() {
    UiRect::Awake();
    host_ = GetGameObject();
    ++PanelHosts()[host_];
}

void UiPanel::OnInit() {
    auto& list = Panels();
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        order_ = nextOrder++;
        ++drawnGeneration;
        list.push_back(this);
        SortList();
    }
    // Widgets below that joined a panel further up move to this one.
    for (UiWidget* w : GetGameObject()->GetComponentsInChildren<UiWidget>()) {
        if (w->Panel() != this && Find(w->GetTransform()) == this) {
            w->RemoveFromPanel();
            AddWidget(w);
        }
    }
    SetDirty();
    EnsurePass();
}

void UiPanel::OnUninit() {
    auto& list = Panels();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ++panelRemovals;
    ++drawnGeneration;
    for (UiWidget* w : widgets_)
        w->drawCall_ = nullptr;
    drawCalls_.clear();
}

void UiPanel::OnAnchor() {
    if (clipping_ == Clipping::None)
        return;
    Transform* t = GetTransform();
    const Vector3 pos = t->LocalPosition();
    const Vector4 r = ClipRect();  // local space, offset applied
    float lt = pos.x + r.x, bt = pos.y + r.y, rt = pos.x + r.z, tt = pos.y + r.w;
    Corners sides;
    if (TargetSides(LeftAnchor, sides))
        lt = AnchorValue(LeftAnchor, sides, true);
    if (TargetSides(RightAnchor, sides))
        rt = AnchorValue(RightAnchor, sides, true);
    if (TargetSides(BottomAnchor, sides))
        bt = AnchorValue(BottomAnchor, sides, false);
    if (TargetSides(TopAnchor, sides))
        tt = AnchorValue(TopAnchor, sides, false);
    SetBaseClipRegion({(lt + rt) * 0.5f - pos.x - clipOffset_.x,
                       (bt + tt) * 0.5f - pos.y - clipOffset_.y, rt - lt, tt - bt});
}

}  // namespace platform::ui
