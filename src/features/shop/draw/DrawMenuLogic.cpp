/*
 * Runs the draw screen: it pages through the enabled pools, sends a draw through the draw circle
 * and plays its results. Init binds the buttons and the full-screen mask, collects the enabled
 * pool pages and opens the requested one; TurnPage then keeps the neighbouring pages ready as the
 * player moves. A draw goes from ShowDrawCircle or TowerDraw to a success callback, which starts
 * SingleReveal or TenReveal; Revert or closing the menu ends it. Mask taps are routed by _tap,
 * which each stage sets, while _clickTimes and _showState tell a ten draw how far to speed up.
 * Work that outlasts a call holds the menu through a WeakRef or runs as a coroutine.
 */
#include "features/shop/draw/DrawMenuLogic.h"

#include <algorithm>
#include <any>

#include "Messages/DrawMsg.pb.h"
#include "app/AppManager.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/core/ItemTable.h"
#include "data/shop/DrawPoolRules.h"
#include "features/shop/draw/DrawCircle.h"
#include "features/shop/draw/DrawPoolOffers.h"
#include "features/shop/draw/DrawResources.h"
#include "features/shop/draw/DrawSeams.h"
#include "features/shop/draw/SummonInfo.h"
#include "features/shop/draw/SupporterFirstGainDraw.h"
#include "features/shop/draw/UIShowAllDrawReward.h"
#include "features/shop/draw/UIShowDrawEffect.h"
#include "framework/CancellerHelper.h"
#include "framework/FlintLog.h"
#include "framework/IEnumeratorExtension.h"
#include "net/ReplyPolicy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Draw {
namespace {

using Flint::CancellerHelper;
using Message::DrawMsg;
using Message::DrawRewardMsg;
using platform::GameObject;
using UI::Show;

// Grades as the config tables return them. 5 and 4 each have their own effect column in EffectFor;
// every other grade shares the third.
constexpr std::int32_t kLegendary = 5;
constexpr std::int32_t kEpic = 4;

// The values are row indexes into DrawMenuParts::Effects (see EffectFor), so they must keep the
// order of that table.
enum class Kind { Supporter = 0, Artifact = 1, Item = 2 };

// The result's kind and grade: a supporter's quality (the supporter record's id before the surplus
// one's), an artifact's rank, else the item's rank.
std::pair<Kind, std::int64_t> GradeOf(const DrawRewardMsg& r) {
    if (r.has_supporter() || r.has_superfluoussupporter()) {
        const auto table = DrawResources::Loaded<Config::SupportTable>("supporter");
        const std::uint32_t id =
            r.has_supporter() ? r.supporter().id() : r.superfluoussupporter().id();
        return {Kind::Supporter,
                Config::SupportTable::GetQuality(table->GetSupporterConfigById(id))};
    }
    if (r.has_supporterartifact()) {
        const auto table =
            DrawResources::Loaded<Config::SupportArtifactTable>("supporter artifact");
        return {Kind::Artifact,
                table->GetSupporterArtifactConfig(r.supporterartifact().eid()).rank()};
    }
    const auto table = DrawResources::Loaded<Config::ItemTable>("item");
    return {Kind::Item, Config::ItemTable::GetRank(table->GetItemById(r.item().id()))};
}

// Passed over in fast mode: an item, an artifact below legendary, a supporter below epic.
bool IsLow(const DrawRewardMsg& r) {
    // The bar differs by kind: at grade 4 a supporter still gets its effect in fast mode, while an
    // artifact is passed over. Items are low whatever their rank.
    const auto [kind, grade] = GradeOf(r);
    switch (kind) {
        case Kind::Supporter:
            return grade < kEpic;
        case Kind::Artifact:
            return grade < kLegendary;
        default:
            return true;
    }
}

// A missing object or one without a button is passed over, so a template may leave a button out.
void BindClick(GameObject* go, std::function<void()> click) {
    if (auto* button = go ? go->GetComponent<platform::ui::UiButton>() : nullptr)
        button->SetOnClick(std::move(click));
}

}  // namespace

// A copy takes over just the page prefabs. Pages, pool ids, steps and tap state belong to one
// opened menu, and Init builds the lists again for the clone.
DrawMenuLogic::DrawMenuLogic(const DrawMenuLogic& other)
    : UI::MenuBase(other), _drawUiPrefabs(other._drawUiPrefabs) {}

DrawMenuLogic::~DrawMenuLogic() = default;

bool DrawMenuLogic::PoolEnabled(std::uint32_t poolId) {
    return DrawPoolRules::PoolEnabled(poolId);
}

std::int64_t DrawMenuLogic::CalculateRedPointCount(std::uint32_t poolId) {
    return DrawPoolRules::CalculateRedPointCount(poolId);
}

GameObject* DrawMenuLogic::Part(const char* path) const {
    return GetGameObject()->Find(path);
}

// Gives null both when the path finds nothing and when the object lacks the component, so callers
// test one pointer for either case.
template <class T>
T* DrawMenuLogic::PartOf(const char* path) const {
    GameObject* go = Part(path);
    return go ? go->GetComponent<T>() : nullptr;
}

platform::Routine DrawMenuLogic::Init() {
    return Init(Param{});
}

// The first parameter, if present, is the pool to open on. It must hold exactly a std::uint32_t:
// any_cast gives null for another type, even a plain int, and the main pool is used instead.
platform::Routine DrawMenuLogic::Init(Param param) {
    std::uint32_t requested = DrawPoolRules::MainPool;
    if (!param.empty()) {
        if (const auto* id = std::any_cast<std::uint32_t>(&param[0]))
            requested = *id;
    }
    // The handlers below can fire after this menu is gone, so they hold a weak reference and do
    // nothing once it is empty.
    platform::WeakRef<DrawMenuLogic> self = this;
    auto call = [self](void (DrawMenuLogic::*action)()) {
        return [self, action] {
            if (DrawMenuLogic* m = self.Get())
                (m->*action)();
        };
    };
    BindClick(BtnReturn(), [self] {
        if (DrawMenuLogic* m = self.Get())
            m->unpopMe();
    });
    BindClick(Part(DrawMenuParts::ArrowLeft), call(&DrawMenuLogic::ArrowLeft));
    BindClick(Part(DrawMenuParts::ArrowRight), call(&DrawMenuLogic::ArrowRight));
    if (GameObject* mask = Part(DrawMenuParts::ClickMask)) {
        auto* listener = platform::ui::UiEventListener::Get(mask);
        listener->onClick.Replace([self](GameObject*) {
            if (DrawMenuLogic* m = self.Get())
                m->OnMaskClick();
        });
        listener->onDrag.Replace([self](GameObject*, platform::Vector2 delta) {
            if (DrawMenuLogic* m = self.Get())
                m->OnMaskDrag(delta);
        });
        listener->onDragEnd.Replace([self](GameObject*) {
            if (DrawMenuLogic* m = self.Get())
                m->OnMaskDragEnd();
        });
    }
    // Inactive steps are collected too (the true argument), since a reveal step may be hidden
    // until its turn. TenReveal reverts this whole list before its summary.
    _procedures.clear();
    for (ProcedureBase* step : GetGameObject()->GetComponentsInChildren<ProcedureBase>(true))
        _procedures.emplace_back(step);
    // A clone's reveal steps still point at the template's circle (it lies outside each step):
    // they fade and hide this menu's.
    auto* circle = PartOf<DrawCircle>(DrawMenuParts::Circle);
    for (UIShowDrawEffect* effect :
         GetGameObject()->GetComponentsInChildren<UIShowDrawEffect>(true))
        effect->_circle.Set(circle);

    _uiPrefabs.clear();
    // Keeps a prefab when its root carries an IDrawUI and its pool is enabled now. If two prefabs
    // name the same pool, the later one replaces the earlier.
    for (const auto& prefab : _drawUiPrefabs) {
        const IDrawUI* ui =
            prefab && prefab->Root() ? prefab->Root()->GetComponent<IDrawUI>() : nullptr;
        if (ui && PoolEnabled(ui->PoolId()))
            _uiPrefabs[ui->PoolId()] = prefab;
    }
    _poolIds.clear();
    for (const auto& [id, prefab] : _uiPrefabs)
        _poolIds.push_back(id);
    // A requested pool that is not enabled or has no prefab falls back to the first page. With no
    // pools at all the index is still 0, which CurrentUi rejects as out of range.
    const auto at = std::find(_poolIds.begin(), _poolIds.end(), requested);
    const int index = at == _poolIds.end() ? 0 : static_cast<int>(at - _poolIds.begin());
    if (!_poolIds.empty()) {
        // InstantiateUi leaves a page at alpha 0 for the slide to fade in. The first page does not
        // slide, so it is placed in the middle and made opaque here.
        InstantiateUi(_poolIds[static_cast<std::size_t>(index)], MiddlePos);
        if (auto* widget = CachedUi(_poolIds[static_cast<std::size_t>(index)])
                               ->gameObject()
                               ->GetComponent<platform::ui::UiWidget>())
            widget->SetAlpha(1);
    }
    _currentIndex = index;
    // The previous index of -1 means there is no page to slide away; the call sets up the arrows,
    // neighbours, summon info and red points.
    TurnPage(-1, index);

    DrawSeams::Call(DrawSeams::Current().SetClickLock, "SetClickLock", false);
    if (UI::UIManager* base = UI::UIManager::BaseInstance()) {
        // The top bar stays, with the diamonds the draws spend.
        base->HideAllMenusExceptWhen([](UI::MenuBase* menu) {
            return dynamic_cast<DrawMenuLogic*>(menu) != nullptr ||
                   UI::MenuRoles::Is(UI::MenuRole::UpperBar, menu);
        });
    }
    co_await UI::MenuBase::Init();
}

// Undoes what Init did to the rest of the screen: the hidden menus are reverted and the click lock
// is set back to true, before the base class closes the menu.
void DrawMenuLogic::unpopMe(bool cached) {
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->RevertAllMenus();
    // However the screen is left, the top bar a reveal hid comes back with the town.
    SetUpperBar(true);
    DrawSeams::Call(DrawSeams::Current().ShowBuildingNames, "ShowBuildingNames");
    DrawSeams::Call(DrawSeams::Current().SetClickLock, "SetClickLock", true);
    UI::MenuBase::unpopMe(cached);
}

// With the menu list [this, WhetherMenu] the result is true; with [this, another menu] it is
// false. Empty entries above are ignored, and a menu missing from the list is not current. Without
// a group manager, being active is enough.
bool DrawMenuLogic::IsCurrent() const {
    if (!GetGameObject()->ActiveInHierarchy())
        return false;
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main)
        return true;
    // Question dialogs still closing do not count; any other menu above this one does.
    const auto& menus = main->AllMenus();
    const auto self = std::find(menus.begin(), menus.end(), this);
    if (self == menus.end())
        return false;
    return std::none_of(std::next(self), menus.end(), [](const auto& m) {
        return m && dynamic_cast<const UI::WhetherMenu*>(m.Get()) == nullptr;
    });
}

// --- pages -----------------------------------------------------------------------------------------

IDrawUI* DrawMenuLogic::CachedUi(std::uint32_t poolId) const {
    const auto it = _cachedUi.find(poolId);
    GameObject* go = it == _cachedUi.end() ? nullptr : it->second.Get();
    return go ? go->GetComponent<IDrawUI>() : nullptr;
}

IDrawUI* DrawMenuLogic::CurrentUi() const {
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_poolIds.size()))
        return nullptr;
    return CachedUi(_poolIds[static_cast<std::size_t>(_currentIndex)]);
}

// Does nothing when the pool already has a live page, so TurnPage can ask for both neighbours on
// every move without making duplicates or moving a page that is sliding.
void DrawMenuLogic::InstantiateUi(std::uint32_t poolId, const platform::Vector3& position) {
    const auto prefab = _uiPrefabs.find(poolId);
    if (CachedUi(poolId) || prefab == _uiPrefabs.end())
        return;
    GameObject* page = prefab->second->Instantiate(Part(DrawMenuParts::Pages));
    _cachedUi[poolId] = page;
    if (auto* widget = page->GetComponent<platform::ui::UiWidget>()) {
        // The page is sized to the menu's own panel, as the prefab's size need not match it.
        if (auto* panel = GetGameObject()->GetComponent<platform::ui::UiWidget>())
            widget->SetDimensions(panel->Width(), panel->Height());
        widget->SetAlpha(0);
    }
    // The IDrawUI is used without a test because Init let in no prefab whose root lacks one.
    page->GetComponent<IDrawUI>()->Init(this);
    page->GetTransform()->SetLocalPosition(position);
}

// The cache entry goes even if the page object is already gone; otherwise an empty reference would
// stay under that pool id.
void DrawMenuLogic::RemoveUi(std::uint32_t poolId) {
    const auto it = _cachedUi.find(poolId);
    if (it == _cachedUi.end())
        return;
    if (GameObject* go = it->second.Get())
        platform::ui::UiTools::Destroy(go);
    _cachedUi.erase(it);
}

// An index past either end, or the current one, is ignored, so a move at the first or last page
// has no effect. _currentIndex is set before TurnPage because the summon info there is read
// through CurrentUi.
void DrawMenuLogic::SetCurrentIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_poolIds.size()) || index == _currentIndex)
        return;
    const int previous = _currentIndex;
    _currentIndex = index;
    TurnPage(previous, index);
}

// Example with five pools, moving from 1 to 2: both arrows show, page 3 is made at the right,
// pages 0 and 4 are removed if present, page 1 slides left and fades out, and page 2 slides to the
// middle and fades in.
void DrawMenuLogic::TurnPage(int previous, int current) {
    // Kept as a signed int: with no pools, count - 1 is -1 and the right arrow stays hidden, where
    // an unsigned size would wrap to a huge number.
    const int count = static_cast<int>(_poolIds.size());
    auto pool = [this](int i) { return _poolIds[static_cast<std::size_t>(i)]; };
    Show(Part(DrawMenuParts::ArrowLeft), current > 0);
    Show(Part(DrawMenuParts::ArrowRight), current < count - 1);
    if (current - 1 >= 0)
        InstantiateUi(pool(current - 1), LeftPos);
    if (current + 1 < count)
        InstantiateUi(pool(current + 1), RightPos);
    for (int far : {current - 2, current + 2}) {
        if (far >= 0 && far < count)
            RemoveUi(pool(far));
    }
    if (previous >= 0 && previous < count) {
        if (IDrawUI* old = CachedUi(pool(previous)))
            StartCoroutine(Slide(old->gameObject(), previous < current ? LeftPos : RightPos, 0));
        if (IDrawUI* now = CachedUi(pool(current)))
            StartCoroutine(Slide(now->gameObject(), MiddlePos, 1));
    }
    auto* info = PartOf<SummonInfo>(DrawMenuParts::Info_);
    if (IDrawUI* shown = CurrentUi(); info && shown)
        info->Init(*shown);
    ShowRedPoint(current - 1, DrawMenuParts::RedPointLeft, DrawMenuParts::RedPointCountLeft);
    ShowRedPoint(current + 1, DrawMenuParts::RedPointRight, DrawMenuParts::RedPointCountRight);
}

// Moves and fades linearly over PageSeconds. Half way through, k is 0.5, so a page going from
// alpha 1 to 0 stands at 0.5 and half way to its target.
platform::Routine DrawMenuLogic::Slide(GameObject* page, platform::Vector3 to, float alpha) {
    platform::WeakRef<GameObject> target = page;
    const platform::Vector3 from = page->GetTransform()->LocalPosition();
    auto* widget = page->GetComponent<platform::ui::UiWidget>();
    const float fromAlpha = widget ? widget->Alpha() : alpha;
    for (float t = 0; t < PageSeconds;) {
        co_await platform::NextFrame{};
        t += platform::Time::deltaTime();
        // RemoveUi may destroy the page in mid-slide, so it is looked up again after each frame
        // and the slide ends if it is gone.
        GameObject* go = target.Get();
        if (!go)
            co_return;
        // Capped at 1 so that a long last frame cannot carry the page past its target or push
        // alpha out of range.
        const float k = std::min(1.0f, t / PageSeconds);
        go->GetTransform()->SetLocalPosition(from + (to - from) * k);
        if (auto* w = go->GetComponent<platform::ui::UiWidget>())
            w->SetAlpha(fromAlpha + (alpha - fromAlpha) * k);
    }
}

// An index beyond either end counts as 0 points, which hides the marker; TurnPage relies on this
// at the first and last page.
void DrawMenuLogic::ShowRedPoint(int index, const char* point, const char* count) {
    const bool exists = index >= 0 && index < static_cast<int>(_poolIds.size());
    const std::int64_t n =
        exists ? CalculateRedPointCount(_poolIds[static_cast<std::size_t>(index)]) : 0;
    Show(Part(point), n > 0);
    if (auto* label = PartOf<platform::ui::UiLabel>(count))
        label->SetText(std::to_string(n));
}

// A swipe turns the page when its sideways travel reaches SwipeThreshold, AR is closed and the
// current page is visible. The last condition keeps pages still while a draw has hidden them, as
// TowerDraw does. Dragging right (x above 0) goes to the previous pool.
void DrawMenuLogic::OnMaskDragEnd() {
    IDrawUI* current = CurrentUi();
    if (DrawSeams::Ar().IsOpen() || std::abs(_dragDirection.x) < SwipeThreshold || !current ||
        !current->gameObject()->ActiveInHierarchy())
        return;
    if (_dragDirection.x > 0)
        ArrowLeft();
    else
        ArrowRight();
}

// --- one draw --------------------------------------------------------------------------------------

void DrawMenuLogic::OnMaskClick() {
    switch (_tap) {
        case Tap::Circle: {
            IDrawArBridge& ar = DrawSeams::Ar();
            // The same choice as in ShowDrawCircle, so that the tap reaches the circle that was
            // started: the AR one while AR is open and has one, else the menu's.
            DrawCircle* circle = ar.IsOpen() && ar.Circle()
                                     ? ar.Circle()
                                     : PartOf<DrawCircle>(DrawMenuParts::Circle);
            if (circle)
                circle->OnClick();
            break;
        }
        case Tap::Single:
            // The canceller is looked up at each tap, so the tap acts on the animation running now
            // and not on an earlier one.
            CancellerHelper::Current(CancellerHelper::CancellerType::SupporterDrawAnim)->Cancel();
            break;
        case Tap::Ten:
            TenTap();
            break;
        case Tap::None:
            break;
    }
}

void DrawMenuLogic::ShowDrawCircle(DrawOperation operation, std::uint32_t poolId) {
    platform::WeakRef<DrawMenuLogic> self = this;
    auto success = [self](const DrawMsg& msg) {
        if (DrawMenuLogic* m = self.Get())
            m->ProcessDrawReward(msg);
    };
    auto failure = [self](const Net::RestException& e) {
        if (DrawMenuLogic* m = self.Get())
            m->OnRpcFailed(e);
    };
    IDrawArBridge& ar = DrawSeams::Ar();
    DrawCircle* circle =
        ar.IsOpen() && ar.Circle() ? ar.Circle() : PartOf<DrawCircle>(DrawMenuParts::Circle);
    // Without a circle the draw is not sent; the page is shown again so the player is not left
    // with an empty screen.
    if (!circle) {
        Flint::FlintLog::LogError("draw menu: no draw circle", Flint::FlintLogType::UI);
        if (IDrawUI* ui = CurrentUi())
            ui->SetActive(true);
        return;
    }
    _tap = Tap::Circle;
    // The last argument is true for the menu's own circle and false for the AR one.
    circle->ShowCircle(std::move(operation), poolId, success, failure, circle != ar.Circle());
}

// A refused draw shows the server's text and closes the menu. One reward gets the single reveal;
// any other count goes through TenReveal.
void DrawMenuLogic::ProcessDrawReward(const DrawMsg& msg) {
    if (!msg.success()) {
        Net::ShowServerText(msg);
        unpopMe();
        return;
    }
    SetUpperBar(false);
    if (msg.rewards_size() == 1) {
        StartCoroutine(SingleReveal(msg.rewards(0), false));
        return;
    }
    // The reveal runs on long after this callback returns, so it gets its own shared copy of the
    // message.
    StartCoroutine(TenReveal(std::make_shared<const DrawMsg>(msg)));
}

// Columns run from the highest grade down: a supporter of quality 4 uses Effects[0][1], an
// artifact of rank 5 uses Effects[1][0]. A null result means the template has no such effect, and
// callers skip the step.
UIShowDrawEffect* DrawMenuLogic::EffectFor(const DrawRewardMsg& result) const {
    const auto [kind, grade] = GradeOf(result);
    const int column = grade == kLegendary ? 0 : grade == kEpic ? 1 : 2;
    return PartOf<UIShowDrawEffect>(DrawMenuParts::Effects[static_cast<int>(kind)][column]);
}

// Plays the effect, then the first-gain screen, then the share popup, then brings the page back.
// The result is taken by value because the message it comes from may be gone before the coroutine
// ends. closeAfter is set for the tower draw, which leaves the menu afterwards.
platform::Routine DrawMenuLogic::SingleReveal(DrawRewardMsg result, bool closeAfter) {
    _tap = Tap::Single;
    if (UIShowDrawEffect* effect = EffectFor(result)) {
        effect->ShowSupporterDraw(result);
        co_await effect->Play();
    }
    co_await ResultDetail(result);
    SingleRevert(result);
    co_await Revert();
    if (closeAfter)
        unpopMe();
}

// Shows something for a newly gained supporter; surplus supporters, artifacts and items pass
// straight through. The reference must outlive the wait, so callers keep the result in their own
// coroutine frame.
platform::Routine DrawMenuLogic::ResultDetail(const DrawRewardMsg& result) {
    if (result.has_supporter()) {
        // State 2 tells TenTap that a tap here skips this screen without counting towards fast
        // mode or ending the loop.
        _showState = 2;
        if (auto* first = PartOf<SupporterFirstGainDraw>(DrawMenuParts::FirstGain)) {
            const auto table = DrawResources::Loaded<Config::SupportTable>("supporter");
            first->ShowSupporterDraw(table->GetSupporterConfigById(result.supporter().id()));
            co_await first->Play();
        }
    }
}

// Resets the tap counters, runs the results one by one, shows the summary, then gives the
// first-gain screen to new supporters still in the queue.
platform::Routine DrawMenuLogic::TenReveal(std::shared_ptr<const DrawMsg> msg) {
    _clickTimes = 0;
    _showState = 0;
    _tap = Tap::Ten;
    // Shared with ResultLoop, so what is left in it can still be read here after that loop is
    // cancelled.
    auto queue =
        std::make_shared<std::deque<DrawRewardMsg>>(msg->rewards().begin(), msg->rewards().end());
    // The second tap ends the loop at once; the result it cut short stays at the head.
    co_await Flint::IEnumeratorExtension::Start(
        ResultLoop(queue),
        CancellerHelper::Current(CancellerHelper::CancellerType::TenSupporterDraw)->Token());
    // The loop may have been cut off in the middle of an effect, so all steps are reverted before
    // the summary appears.
    for (const auto& step : _procedures) {
        if (ProcedureBase* p = step.Get())
            p->Revert();
    }
    if (auto* summary = PartOf<UIShowAllDrawReward>(DrawMenuParts::Summary)) {
        summary->Init(msg->rewards());
        co_await summary->Play();
    }
    // Holds results that fast mode passed over and those the second tap cut off. If the loop is
    // cancelled during the fourth of ten with none passed over, seven remain and each new
    // supporter among them is still shown.
    while (!queue->empty()) {
        const DrawRewardMsg next = queue->front();
        queue->pop_front();
        co_await ResultDetail(next);
    }
    // A draw from this pool ends at the pool select menu, so the page is not brought back with
    // Revert.
    const IDrawUI* current = CurrentUi();
    if (current && current->PoolId() == DrawPoolRules::FirstSpecialPool)
        BackToSelectMenu();
    else
        co_await Revert();
}

// The count is fixed before the loop, so each result is looked at once. Passed-over ones move to
// the back and stay queued: if the tap comes during the second of ten and six of the last eight
// are low, two more effects play and six results are left for TenReveal.
platform::Routine DrawMenuLogic::ResultLoop(std::shared_ptr<std::deque<DrawRewardMsg>> queue) {
    const std::size_t n = queue->size();
    for (std::size_t i = 0; i < n; ++i) {
        if (_clickTimes == 1 && IsLow(queue->front())) {
            queue->push_back(queue->front());
            queue->pop_front();
            continue;
        }
        // Copied so it stays valid through the waits. It leaves the queue only after its detail
        // screen, which is what keeps a cancelled result available.
        const DrawRewardMsg result = queue->front();
        _showState = 1;
        if (UIShowDrawEffect* effect = EffectFor(result)) {
            effect->ShowSupporterDraw(result);
            co_await effect->Play(_clickTimes == 1);
        }
        co_await ResultDetail(result);
        queue->pop_front();
    }
}

// Each tap skips the running animation. A tap during an effect (state 1) also counts: the first
// turns on fast mode, the second ends ResultLoop. The count stops at 2.
void DrawMenuLogic::TenTap() {
    CancellerHelper::Current(CancellerHelper::CancellerType::SupporterDrawAnim)->Cancel();
    if (_clickTimes <= 1 && _showState == 1)
        ++_clickTimes;
    if (_clickTimes == 2)
        CancellerHelper::Current(CancellerHelper::CancellerType::TenSupporterDraw)->Cancel();
}

// Offers the Japanese share menu for a legendary supporter, new or surplus. An id of 0 means there
// is nothing to share.
void DrawMenuLogic::SingleRevert(const DrawRewardMsg& first) {
    if (!App::AppManager::IsJapanese())
        return;
    try {
        const auto table = DrawResources::Loaded<Config::SupportTable>("supporter");
        std::uint32_t share = 0;
        auto legendary = [&](std::uint32_t id) {
            return Config::SupportTable::GetQuality(table->GetSupporterConfigById(id)) ==
                   kLegendary;
        };
        if (first.has_supporter() && legendary(first.supporter().id()))
            share = first.supporter().id();
        if (first.has_superfluoussupporter() && legendary(first.superfluoussupporter().id()))
            share = first.superfluoussupporter().id();
        auto* main = UI::MainMenuUIGroupManager::Instance();
        if (share == 0 || !main)
            return;
        // The id is captured by value, as the menu's setup callback may run after this method has
        // returned.
        main->popMenu<UI::MenuBase>("ShareMenuJp", [share](UI::MenuBase* menu) {
            DrawSeams::Call(DrawSeams::Current().ShareMenuInit, "ShareMenuInit", menu,
                            std::map<std::uint32_t, std::int32_t>{{share, 1}},
                            std::vector<std::uint32_t>{share});
        });
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("SingleRevert err: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
}

// Returns the screen to its state before the draw. If no guide check is installed, the guide
// counts as unfinished and is triggered, with one frame of wait before the page returns.
platform::Routine DrawMenuLogic::Revert() {
    const auto& seams = DrawSeams::Current();
    if (!seams.IsGuideFinished || !seams.IsGuideFinished(FirstGuide)) {
        DrawSeams::Call(seams.TriggerGuide, "TriggerGuide", FirstGuide);
        co_await platform::NextFrame{};
    }
    _tap = Tap::None;
    if (IDrawUI* ui = CurrentUi())
        ui->SetActive(true);
    SetUpperBar(true);
}

// Brings the page back and hides the circle so the player can try again. The top bar needs no
// change, as it is hidden only once a reply has arrived.
void DrawMenuLogic::OnRpcFailed(const Net::RestException& e) {
    Flint::FlintLog::LogError(std::string("draw refused: ") + e.what(), Flint::FlintLogType::RPC);
    _tap = Tap::None;
    if (IDrawUI* ui = CurrentUi())
        ui->SetActive(true);
    if (auto* circle = PartOf<DrawCircle>(DrawMenuParts::Circle))
        circle->Hide();
}

void DrawMenuLogic::SetUpperBar(bool shown) {
    DrawSeams::Call(DrawSeams::Current().SetUpperBarShown, "SetUpperBarShown", shown);
}

// --- tower draw and leaving ------------------------------------------------------------------------

void DrawMenuLogic::TowerDraw() {
    if (IDrawUI* ui = CurrentUi())
        ui->SetActive(false);
    const DrawOperation& tower = DrawSeams::Current().TowerDraw;
    auto* circle = PartOf<DrawCircle>(DrawMenuParts::Circle);
    if (!tower || !circle) {
        DrawSeams::Skipped("TowerDraw");
        if (IDrawUI* ui = CurrentUi())
            ui->SetActive(true);
        return;
    }
    platform::WeakRef<DrawMenuLogic> self = this;
    _tap = Tap::Circle;
    circle->ShowCircle(
        tower, DrawPoolRules::MainPool,
        [self](const DrawMsg& msg) {
            if (DrawMenuLogic* m = self.Get())
                m->OnTowerDrawSuccess(msg);
        },
        [self](const Net::RestException& e) {
            if (DrawMenuLogic* m = self.Get())
                m->OnRpcFailed(e);
        },
        true);
}

void DrawMenuLogic::OpenTowerDraw(UI::MenuGroup group) {
    auto* base = UI::UIManager::BaseInstance();
    if (base == nullptr)
        return;
    Param param;
    // Init reads this entry with any_cast as a std::uint32_t, so the value must keep that type for
    // the right page to open.
    param.emplace_back(TowerDrawPool);
    base->StartCoroutine(base->popMenuAsync<DrawMenuLogic>(
        "LuckyDrawMenu", group,
        [](DrawMenuLogic* draw) {
            if (draw == nullptr)
                return;
            draw->GetGameObject()->SetActive(true);
            draw->TowerDraw();
        },
        true, std::move(param)));
}

// Shows the first reward alone and then closes the menu. With no rewards it closes at once, and
// unpopMe restores the top bar hidden just above.
void DrawMenuLogic::OnTowerDrawSuccess(const DrawMsg& msg) {
    SetUpperBar(false);
    if (msg.rewards_size() == 0) {
        unpopMe();
        return;
    }
    StartCoroutine(SingleReveal(msg.rewards(0), true));
}

void DrawMenuLogic::BackToSelectMenu() {
    // The building's click follows the close, so the routine outlives the menu.
    platform::RoutineRunner::Main().StartCoroutine(BackToSelect(this));
}

platform::Routine DrawMenuLogic::BackToSelect(platform::WeakRef<DrawMenuLogic> self) {
    DrawMenuLogic* menu = self.Get();
    if (!menu)
        co_return;
    menu->SetUpperBar(true);
    // The wait is set up before the close is asked for, so a close that finishes at once is not
    // missed. After it, the menu may be gone and is not touched again.
    platform::Task<bool> closed = menu->WaitForUnpop();
    menu->unpopMe();
    co_await closed;
    DrawSeams::Call(DrawSeams::Current().ClickDrawBuilding, "ClickDrawBuilding");
}

}  // namespace Orvex::Draw
