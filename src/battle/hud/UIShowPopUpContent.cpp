/*
 * Puts one popup, a number or a word sprite, over a fighter, plays its motion and reports its end
 * through the callback it was given. A show places the popup, takes a new show number, fills in
 * the label or sprite, starts the motion and joins the fighter's stack last, because stacking
 * measures what is drawn. Popups over one fighter share a stack in which a newcomer pushes the
 * older ones up, and a pass at each frame's end keeps the stacks of different fighters from
 * overlapping. The stacks and the spreading are static state for the main thread. The motion's
 * end, a disable and a replacement all go through OnTweenFinish.
 */
#include "battle/hud/UIShowPopUpContent.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "battle/actors/Person.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/HudLook.h"
#include "framework/FlintLog.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EndOfFrame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/HudPlane.h"

namespace Orvex::Data {
namespace {

// Heights in world units added to the fighter's PhysicsHeight: the first while the popup follows
// its target, the second when it is placed once by SetInitPos.
constexpr float FollowHeight = 0.8f;
constexpr float PlaceHeight = 0.85f;
// Seconds a popup stays after its motion has played; tweens of 0.8 s make a show of about 1.3 s.
constexpr float EndWait = 0.5f;

// A null part is skipped, as a label may lack its icon or thunder child.
void SetShown(platform::Transform* part, bool shown) {
    if (part != nullptr)
        part->GetGameObject()->SetActive(shown);
}

}  // namespace

// Shift of the critical numbers, in the popup's local units.
const platform::Vector3 UIShowPopUpContent::_offset{30, 0, 0};

// Copies only the authored settings. The tweens, the stack membership and the running show belong
// to one instance, so a copy starts without them and finds its own parts in Awake.
UIShowPopUpContent::UIShowPopUpContent(const UIShowPopUpContent& other)
    : UI::WidgetFollowTarget(other),
      FontSizeMax(other.FontSizeMax),
      FontSizeMin(other.FontSizeMin),
      WhiteFont(other.WhiteFont),
      OrangeFont(other.OrangeFont),
      YellowFont(other.YellowFont) {}

// The latest replaceable popup by fighter, which the next one of that kind ends early. The
// fighter's address serves only as a key and is not dereferenced through the map, so an entry may
// outlast its fighter.
std::map<const Person*, platform::WeakRef<UIShowPopUpContent>>& UIShowPopUpContent::_objToPopup() {
    static std::map<const Person*, platform::WeakRef<UIShowPopUpContent>> popups;
    return popups;
}

// The showing popups by fighter, oldest first. An entry is erased with its last popup, and
// SpreadWhileShown relies on that to stop.
std::map<const Person*, std::vector<platform::WeakRef<UIShowPopUpContent>>>&
UIShowPopUpContent::_stacks() {
    static std::map<const Person*, std::vector<platform::WeakRef<UIShowPopUpContent>>> stacks;
    return stacks;
}

namespace {

// The popups whose lift waits to be written (main thread).
std::vector<platform::WeakRef<UIShowPopUpContent>>& PendingLifts() {
    static std::vector<platform::WeakRef<UIShowPopUpContent>> pending;
    return pending;
}

}  // namespace

// Drops the shared records without finishing the popups in them. A popup still showing keeps its
// own _storedUnder and _stackedOver; when it ends, the lookups find no entry and pass over it.
void UIShowPopUpContent::InitPopUpGo() {
    _objToPopup().clear();
    _stacks().clear();
    PendingLifts().clear();
}

void UIShowPopUpContent::Awake() {
    if (auto* ani = GetGameObject()->GetComponent<platform::Animator>()) {
        _ani = ani;
        // While the animator is disabled PlayState does nothing, and the motion comes from the
        // tweens or from DefaultAnim.
        ani->SetEnabled(false);
    }
    platform::Transform* t = cachedTransform();
    // Without a child _child stays empty: StartMotion then takes the coroutine, which skips the
    // animation, waits EndWait and still finishes the show.
    if (t->ChildCount() == 0) {
        Flint::FlintLog::LogError(" no child:" + GetGameObject()->Name());
        return;
    }
    platform::GameObject* child = t->GetChild(0)->GetGameObject();
    _child = child;
    _tweenAlpha = child->GetComponent<platform::ui::TweenAlpha>();
    _tweenPos = child->GetComponent<platform::ui::TweenPosition>();
    _tweenScale = child->GetComponent<platform::ui::TweenScale>();
}

// A popup switched off in mid-show ends here, so that its callback runs and it leaves its stack.
// If the show has already finished, OnTweenFinish returns at once.
void UIShowPopUpContent::OnDisable() {
    OnTweenFinish();
}

// Aims the popup at a living fighter or, when the fighter has no HP left, places it once where the
// body stands. A null target gives no place at all, and the popup stays where it was.
void UIShowPopUpContent::InitFollow(Person* target) {
    const bool alive = target != nullptr && target->HP() > 0;
    Target = alive ? target->GetTransform() : nullptr;
    // A PhysicsHeight of 1.8 gives an offset of 1.8 + 0.8 = 2.6 above the fighter's position.
    TargetOffset = platform::Vector3::Up() *
                   ((target != nullptr ? target->PhysicsHeight : 0.0f) + FollowHeight);
    RayCastObj = HudLook::PlaneObject();
    oosLastFrame.reset();
    if (!alive)
        SetInitPos(target, platform::Vector3::Zero());
    else if (screenWidth > 0)
        UI::WidgetFollowTarget::LateUpdate();  // a pooled popup leaves its last spot at once
}

// Projects a point above the fighter from the world camera onto the HUD plane. When the projection
// yields nothing, the popup keeps its position.
void UIShowPopUpContent::SetInitPos(Person* target, const platform::Vector3& offset) {
    platform::Camera* world = HudLook::WorldCamera();
    if (target == nullptr || world == nullptr)
        return;
    const platform::Vector3 point = target->GetTransform()->Position() +
                                    platform::Vector3::Up() * target->PhysicsHeight +
                                    platform::Vector3::Up() * PlaceHeight + offset;
    if (auto onPlane = UI::HudPlane::FromWorld(*world, point, 0.0f))
        cachedTransform()->SetPosition(*onPlane);
}

// Ends the fighter's earlier replaceable popup and records this one in its place, so that quick
// ordinary hits do not pile up.
void UIShowPopUpContent::Replace(Person* target) {
    auto& popups = _objToPopup();
    // A popup its pool took back mid-show is stored under one fighter at most: the new one.
    if (_storedUnder != nullptr && _storedUnder != target)
        ForgetStored();
    if (auto it = popups.find(target); it != popups.end()) {
        // Finishing the earlier popup erases its map entry through ForgetStored, so the iterator
        // must not be used after this call; the assignment below makes the entry anew.
        if (UIShowPopUpContent* earlier = it->second.Get(); earlier != nullptr && earlier != this)
            earlier->OnTweenFinish();
    }
    popups[target] = this;
    _storedUnder = target;
}

// Erases the entry only while it still names this popup, since a later popup may have taken the
// same fighter's place.
void UIShowPopUpContent::ForgetStored() {
    auto& popups = _objToPopup();
    if (auto it = popups.find(_storedUnder);
        it != popups.end() && it->second.InstanceId() == InstanceId())
        popups.erase(it);
    _storedUnder = nullptr;
}

// Writes the part's position from its resting place plus both lifts: the one inside the stack and
// the one that keeps stacks apart. With a lift of 40 and 12 apart it stands 52 above _liftedBase.
// Starting from the base each time keeps errors from adding up. Clearing the pending flag makes a
// queued entry for this popup harmless.
void UIShowPopUpContent::SetLift(float lift) {
    _lift = lift;
    _liftPending = false;
    if (platform::Transform* part = _lifted.Get())
        part->SetLocalPosition(_liftedBase + platform::Vector3::Up() * (lift + _apart));
}

void UIShowPopUpContent::SettleLift() {
    if (_liftPending)
        SetLift(_lift);
}

// Writes the lifts that Stack only noted. A popup pushed by several newcomers in one frame is
// moved once, by the sum.
void UIShowPopUpContent::SettleLifts() {
    auto& pending = PendingLifts();
    for (const auto& held : pending)
        if (UIShowPopUpContent* popup = held.Get())
            popup->SettleLift();
    pending.clear();
}

// The drawn height of what this show puts up: the number's line, or the icon when it shows one.
float UIShowPopUpContent::ShownHeight() const {
    float height = 0;
    // The label counts only when it is the part this show lifts; otherwise the show is a sprite's
    // and its height is taken.
    if (const platform::ui::UiLabel* label = _label.Get();
        label != nullptr && _lifted == label->GetTransform()) {
        // An icon shown in place of the number leaves the text empty, so the font size must not
        // count then.
        if (!label->Text().empty())
            height = static_cast<float>(label->FontSize());
        if (const platform::Transform* icon = _icon.Get();
            icon != nullptr && icon->GetGameObject()->ActiveSelf())
            if (const auto* widget = icon->GetGameObject()->GetComponent<platform::ui::UiWidget>())
                height = std::max(height, static_cast<float>(widget->Height()));
    } else if (const platform::ui::UiSprite* sprite = _sprite.Get()) {
        height = static_cast<float>(sprite->Height());
    }
    return height;
}

// Adds this popup at the bottom of the fighter's stack and raises the others by one common step,
// which keeps their distances to each other. It must follow the filling in of text, icon and
// sprite, whose sizes it reads.
void UIShowPopUpContent::Stack(Person* target) {
    Unstack();
    if (target == nullptr)
        return;
    auto& stack = _stacks()[target];
    // This one's height, and more where a taller popup sits low enough to reach down to it; the
    // finished ones drop out in the same pass (a busy fighter's stack is long).
    const float height = _height = ShownHeight();
    float step = height + StackGap;
    std::erase_if(stack, [height, &step](const platform::WeakRef<UIShowPopUpContent>& held) {
        const UIShowPopUpContent* shown = held.Get();
        if (shown == nullptr || shown->_isFinish)
            return true;
        // Heights are centred on the lift, so two popups need half of both heights plus the gap
        // between them. A newcomer of 30 under one of 60 at lift 0 needs 45 + StackGap, more than
        // its own 30 + StackGap; were the taller one already at lift 40, only 5 + StackGap would
        // be missing and the first step would do.
        step = std::max(step, (height + shown->_height) / 2 + StackGap - shown->_lift);
        return false;
    });
    // The static initializer registers SettleLifts once, with the first popup ever stacked, so
    // that noted lifts are written before the panels update.
    static const bool settled = (platform::ui::UiPanel::AddBeforeUpdate(&SettleLifts), true);
    (void)settled;
    for (const auto& held : stack) {
        UIShowPopUpContent* shown = held.Get();
        shown->_lift = shown->_lift + step;
        // The flag keeps a popup from being queued twice; further steps just add to its _lift.
        if (!shown->_liftPending) {
            shown->_liftPending = true;
            PendingLifts().emplace_back(shown);
        }
    }
    // Added after the loop, so the newcomer itself keeps lift 0.
    stack.emplace_back(this);
    _stackedOver = target;
    KeepDrawnBox();
    // Apart at once, as this frame draws it, and again each frame while the fighters move.
    SpreadStacks();
    // One routine serves all stacks. It ends when none is left, and the next popup stacked starts
    // it again.
    static platform::Coroutine spreading;
    if (!spreading.IsRunning())
        spreading = platform::RoutineRunner::Main().StartCoroutine(SpreadWhileShown());
}

platform::Routine UIShowPopUpContent::SpreadWhileShown() {
    while (!_stacks().empty()) {
        // The wait comes first because Stack has already spread the stacks for the current frame.
        co_await platform::EndOfFrame{};
        SpreadStacks();
    }
}

// Moves whole stacks up until none overlaps a lower stack or a following name tag. It measures
// each stack as if it had not been moved, raises the boxes in world units, and turns the result
// into a lift for each member.
void UIShowPopUpContent::SpreadStacks() {
    // Boxes on the UI's world plane: the number pools and the icon pool keep their popups under
    // different parents, and only the screen is common to them.
    struct Group {
        std::size_t first = 0, end = 0;  // into `members`
        Box box;
        float gap = 0;  // StackGap in world units
    };
    // Kept between calls (main thread): a show and every frame end spread the stacks.
    static std::vector<UIShowPopUpContent*> members;
    static std::vector<float> aparts;  // by member: the lift apart this spread leaves it with
    static std::vector<Group> groups;
    static std::vector<Box> tags;
    // Whether an earlier spread left a showing popup lifted apart: one stack with nothing to clear
    // and nothing to put back keeps its place without a look at its members.
    static bool apart = false;
    if (!apart && _stacks().size() < 2 && FollowingTags().empty())
        return;
    apart = false;
    members.clear();
    aparts.clear();
    groups.clear();
    tags.clear();
    // A member lifted apart is measured as if put back and written once, where this spread leaves
    // it: a stack kept apart frame after frame is not moved down and up again every frame.
    const auto finish = [] {
        for (std::size_t k = 0; k < members.size(); ++k) {
            UIShowPopUpContent* popup = members[k];
            if (popup->_apart != 0 || aparts[k] != 0) {
                popup->_apart = aparts[k];
                popup->SetLift(popup->_lift);
            }
        }
    };
    for (auto& [fighter, stack] : _stacks()) {
        Group group;
        group.first = members.size();
        for (const auto& held : stack) {
            UIShowPopUpContent* popup = held.Get();
            if (popup == nullptr || popup->_isFinish)
                continue;
            // A hidden popup is not moved, but its old lift keeps the flag set, so later passes do
            // not take the short way out before it is put back.
            if (!popup->GetGameObject()->ActiveInHierarchy()) {
                apart = apart || popup->_apart != 0;  // put back once shown again
                continue;
            }
            members.push_back(popup);
            aparts.push_back(0);
        }
        group.end = members.size();
        if (group.end > group.first)
            groups.push_back(group);
    }
    if (groups.empty())
        return finish();
    const std::vector<const platform::GameObject*>& tagged = FollowingTags();
    // One stack with nothing to clear keeps its place: its box is not needed.
    if (groups.size() == 1 && tagged.empty())
        return finish();
    SettleLifts();  // the boxes are read where the lifted parts stand
    // The predicate also fills each group's box. A group that draws nothing is dropped as an
    // obstacle, yet its members stay in the list and are still put back by finish.
    std::erase_if(groups, [](Group& group) {
        for (std::size_t k = group.first; k < group.end; ++k)
            members[k]->DrawnBox(group.box);
        if (group.box.Empty())
            return true;
        // The gap is authored in lift units and the boxes are in world units; the first member's
        // scale stands for the whole group.
        group.gap = StackGap * members[group.first]->WorldPerLift();
        return false;
    });
    if (groups.empty())
        return finish();
    // Each label gets its own box, so the empty space between two labels of a tag does not block a
    // stack.
    for (const platform::GameObject* child : tagged) {
        for (platform::ui::UiLabel* label :
             child->GetComponentsInChildren<platform::ui::UiLabel>()) {
            Box box;
            GlyphBox(*label, box);
            if (!box.Empty())
                tags.push_back(box);
        }
    }
    if (groups.size() < 2 && tags.empty())
        return finish();
    // The lowest stack keeps its place; each higher one clears every stack placed before it.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.box.bottom != b.box.bottom ? a.box.bottom < b.box.bottom : a.box.left < b.box.left;
    });
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Group& group = groups[i];
        float raised = 0;
        // Clearing one box can push the group into another that was already passed, so the boxes
        // are gone through until a pass moves nothing. Take a group from 5 to 15, a gap of 1 and
        // boxes A from 20 to 30 and B from 8 to 12, all in one column. A is missed, B raises the
        // group by 8 to 13-23, the next pass meets A and raises it by 18 to 31-41, and the third
        // finds nothing; raised is 26.
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t j = 0; j < i + tags.size(); ++j) {
                const Box& placed = j < i ? groups[j].box : tags[j - i];
                if (group.box.Meets(placed)) {
                    const float up = placed.top + group.gap - group.box.bottom;
                    group.box.bottom += up;
                    group.box.top += up;
                    raised += up;
                    moved = true;
                }
            }
        }
        if (raised <= 0)
            continue;
        for (std::size_t k = group.first; k < group.end; ++k) {
            UIShowPopUpContent* popup = members[k];
            const float unit = popup->WorldPerLift();
            // A unit of 0 means there is no parent to measure in, and the member keeps aparts 0.
            // Otherwise 0.1 world units at 0.005 per lift unit become a lift of 20.
            if (unit > 0) {
                aparts[k] = raised / unit;
                apart = true;
            }
        }
    }
    finish();
}

const std::vector<const platform::GameObject*>& UIShowPopUpContent::FollowingTags() {
    // The name tags that follow other world objects over the HUD (a ghost player's) stay where
    // they are: the stacks clear them too. Which children follow something is looked for again
    // when the HUD gains or loses a child; whether they are shown, at every call.
    static std::vector<platform::WeakRef<platform::GameObject>> followers;
    static std::vector<const platform::GameObject*> tagged;
    static int children = -1;
    static platform::WeakRef<platform::GameObject> plane;
    platform::GameObject* hud = HudLook::PlaneObject();
    const int count = hud != nullptr ? hud->GetTransform()->ChildCount() : -1;
    // A count of -1 stands for no HUD, so losing the HUD empties the list, and a new plane object
    // with the same number of children is noticed as well.
    if (children != count || plane.Get() != hud) {
        children = count;
        plane = hud;
        followers.clear();
        if (hud != nullptr) {
            const platform::Transform* root = hud->GetTransform();
            for (int i = 0; i < root->ChildCount(); ++i) {
                platform::GameObject* child = root->GetChild(i)->GetGameObject();
                const auto* follow = child->GetComponent<UI::WidgetFollowTarget>();
                // Popups follow targets too and must not count as tags, or the stacks would try to
                // clear themselves.
                if (follow != nullptr &&
                    dynamic_cast<const UIShowPopUpContent*>(follow) == nullptr &&
                    child->GetComponent<UIShowPopUpContent>() == nullptr)
                    followers.emplace_back(child);
            }
        }
    }
    // The result is refilled at every call: callers use it at once and do not keep it or its
    // pointers.
    tagged.clear();
    for (const auto& follower : followers)
        if (const platform::GameObject* child = follower.Get();
            child != nullptr && child->ActiveInHierarchy())
            tagged.push_back(child);
    return tagged;
}

// How far one unit of lift moves the part vertically in the world. The lift is a local position
// and so is measured in the parent's space; the parent's own position cancels out in the
// difference of the two points.
float UIShowPopUpContent::WorldPerLift() const {
    const platform::Transform* lifted = _lifted.Get();
    const platform::Transform* parent = lifted != nullptr ? lifted->Parent() : nullptr;
    if (parent == nullptr)
        return 0;
    // Reused while the parent is the same and has not changed its placement, since this is asked
    // for at every spread.
    if (parent == _unitParent && parent->PlacementRevision() == _unitRevision)
        return _unit;
    const platform::Vector3 points[2] = {platform::Vector3::Up(), platform::Vector3::Zero()};
    platform::Vector3 world[2];
    parent->TransformPoints(points, world, 2);
    _unit = world[0].y - world[1].y;
    _unitParent = parent;
    _unitRevision = parent->WatchedRevision();
    return _unit;
}

// Measures the printed glyphs by two opposite corners each, so the box fits the visible text and
// not the size set for the widget.
void UIShowPopUpContent::GlyphBox(platform::ui::UiLabel& label, Box& box) {
    if (label.Text().empty())
        return;
    const platform::Transform* t = label.GetTransform();
    for (const platform::ui::PrintedGlyph& glyph : label.Printed().Glyphs) {
        box.Add(t->TransformPoint({glyph.V0.x, glyph.V0.y, 0}));
        box.Add(t->TransformPoint({glyph.V1.x, glyph.V1.y, 0}));
    }
}

// Measures what this show draws, once, in the lifted part's own space. The part's later moves and
// scaling need no new measuring, as DrawnBox applies the transform of the moment. Text, icon and
// sprite must already be set.
void UIShowPopUpContent::KeepDrawnBox() {
    _drawn = Box{};
    // The cached world box and lift unit belong to the last show, perhaps with another part, so
    // both are dropped.
    _worldKnown = false;
    _unitParent = nullptr;
    const platform::Transform* lifted = _lifted.Get();
    if (lifted == nullptr)
        return;
    // Other parts are taken into the lifted part's space as they stand now.
    auto addWidget = [&](const platform::ui::UiWidget* widget) {
        for (const platform::Vector3& corner : widget->WorldCorners())
            _drawn.Add(lifted->InverseTransformPoint(corner));
    };
    if (platform::ui::UiLabel* label = _label.Get();
        label != nullptr && _lifted == label->GetTransform()) {
        if (!label->Text().empty()) {
            for (const platform::ui::PrintedGlyph& glyph : label->Printed().Glyphs) {
                _drawn.Add({glyph.V0.x, glyph.V0.y, 0});
                _drawn.Add({glyph.V1.x, glyph.V1.y, 0});
            }
        }
        for (const platform::Transform* part : {_icon.Get(), _thunder.Get()})
            if (part != nullptr && part->GetGameObject()->ActiveInHierarchy())
                if (const auto* widget =
                        part->GetGameObject()->GetComponent<platform::ui::UiWidget>())
                    addWidget(widget);
    } else if (const platform::ui::UiSprite* sprite = _sprite.Get()) {
        for (const platform::Vector3& corner : sprite->LocalCorners())
            _drawn.Add(corner);
    }
}

// Adds the popup's world box to the caller's, without the lift that holds its stack apart.
// SpreadStacks needs that resting place to decide afresh how far to raise the stack.
void UIShowPopUpContent::DrawnBox(Box& box) const {
    const platform::Transform* lifted = _lifted.Get();
    if (lifted == nullptr || _drawn.Empty())
        return;
    // Put back, the lifted part would stand where SetLift puts it with nothing apart.
    const float lift = _lift + 0.0f;
    const bool putBack = _apart != 0;
    // The four corners are transformed again only if the part moved, its lift changed or it went
    // in or out of being held apart. The lift is compared by its bits; adding 0.0f above turns a
    // negative zero into a plain one, so the two do not count as a change.
    if (!_worldKnown || putBack != _worldPutBack || lifted->PlacementRevision() != _worldRevision ||
        std::memcmp(&lift, &_worldLift, sizeof lift) != 0) {
        const platform::Vector3 corners[4] = {{_drawn.left, _drawn.bottom, 0},
                                              {_drawn.left, _drawn.top, 0},
                                              {_drawn.right, _drawn.top, 0},
                                              {_drawn.right, _drawn.bottom, 0}};
        platform::Vector3 world[4];
        // A part held apart is measured at its resting position without being moved there.
        if (putBack)
            lifted->TransformPointsAt(_liftedBase + platform::Vector3::Up() * lift, corners, world,
                                      4);
        else
            lifted->TransformPoints(corners, world, 4);
        _world = Box{};
        for (const platform::Vector3& corner : world)
            _world.Add(corner);
        _worldLift = lift;
        _worldPutBack = putBack;
        _worldRevision = lifted->WatchedRevision();
        _worldKnown = true;
    }
    // The cached box is already upright in the world, so two opposite corners are enough.
    box.Add({_world.left, _world.bottom, 0});
    box.Add({_world.right, _world.top, 0});
}

// Leaves the stack and returns the part to its resting place. Dead handles go in the same pass,
// and an emptied stack is erased so that the spreading routine can end.
void UIShowPopUpContent::Unstack() {
    if (_stackedOver != nullptr) {
        auto& stacks = _stacks();
        if (auto it = stacks.find(_stackedOver); it != stacks.end()) {
            std::erase_if(it->second, [this](const platform::WeakRef<UIShowPopUpContent>& shown) {
                return !shown || shown.Get() == this;
            });
            if (it->second.empty())
                stacks.erase(it);
        }
        _stackedOver = nullptr;
    }
    // Cleared before SetLift, which adds it to the position it writes.
    _apart = 0;
    SetLift(0);
}

// Starts a new show on a popup that may still be in an old one. The old lift is taken off before
// the caller reads a new part's resting position, and the raised show number makes delayed calls
// of the old show end without effect.
void UIShowPopUpContent::BeginShow(Person* target, OnFinish onFinish) {
    Unstack();
    _onFinish = std::move(onFinish);
    _target = target;
    _isFinish = false;
    ++_show;
}

void UIShowPopUpContent::Show(Person* target, const MessageParamFloatingInfo& args,
                              OnFinish onFinish) {
    // The callback is passed on as a copy, so it can still be called from the handler and the
    // owner learns of the end even after an error.
    try {
        InitFollow(target);
        std::string sprite;
        // The sprite name comes from the type and ID: a Status with ID 12 asks for "status_12".
        // Any type other than Status and Skill shows the dodge word, the only one here that
        // replaces an earlier popup; the others stack.
        switch (args.type) {
            case MessageParamFloatingInfo::InfoType::Status:
                sprite = "status_" + std::to_string(args.ID);
                break;
            case MessageParamFloatingInfo::InfoType::Skill:
                sprite = "skill_" + std::to_string(args.ID);
                break;
            default:
                sprite = "damage_dodge";
                Replace(target);
                break;
        }
        ShowFloatingInfo(target, sprite, false, platform::Vector3::Zero(), onFinish);
        PlayState("normal_boss");
        Stack(target);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("UIShowPopUpContent:ShowFloat info err:") + e.what());
        if (onFinish)
            onFinish(this);
    }
}

void UIShowPopUpContent::ShowFloatingInfo(Person* target, const std::string& spriteName, bool,
                                          const platform::Vector3&, OnFinish onfinish) {
    BeginShow(target, std::move(onfinish));
    if (!_sprite)
        _sprite = GetGameObject()->GetComponentInChildren<platform::ui::UiSprite>(true);
    if (platform::ui::UiSprite* sprite = _sprite.Get()) {
        if (HudLook::SetOwnSprite(sprite, spriteName))
            sprite->MakePixelPerfect();
        // The resting position is read only when the lifted part changes, so switching between
        // label and sprite gets the right base and a lift does not find its way into it.
        if (_lifted != sprite->GetTransform()) {
            _lifted = sprite->GetTransform();
            _liftedBase = sprite->GetTransform()->LocalPosition();
        }
    }
    StartMotion();
}

// This overload leaves _type as it was, and ShowNumber reads it when deciding whether to replace.
void UIShowPopUpContent::Show(Person* target, const std::string& content, bool isAttackBySupporter,
                              float ratio, OnFinish onfinish) {
    ShowNumber(target, content, isAttackBySupporter, ratio, std::move(onfinish));
    Stack(target);
}

// Common part of the number shows. It leaves out Stack, because ShowDamage still has to set the
// font, icon and text that the stack measures.
void UIShowPopUpContent::ShowNumber(Person* target, const std::string& content,
                                    bool isAttackBySupporter, float ratio, OnFinish onfinish) {
    InitFollow(target);
    GameManager* manager = GameManager::Instance();
    const bool overHero = manager != nullptr && manager->IsControllPlayer(target);
    // Only ordinary hits on others than the controlled hero replace the earlier number; skill
    // hits, supporters' hits and those on the hero stack up. With no manager the target counts as
    // not the hero.
    if (!overHero && _type != DamageType::Skill && _type != DamageType::SkillCritical &&
        !isAttackBySupporter)
        Replace(target);
    BeginShow(target, std::move(onfinish));
    FindLabel();
    if (platform::ui::UiLabel* label = _label.Get()) {
        label->SetText(NumberText(content, ratio));
        if (_lifted != label->GetTransform()) {
            _lifted = label->GetTransform();
            _liftedBase = label->GetTransform()->LocalPosition();
        }
    }
    StartMotion();
}

// Looks up the label and its parts once and keeps them for later shows of this popup.
void UIShowPopUpContent::FindLabel() {
    if (_label)
        return;
    platform::ui::UiLabel* label =
        GetGameObject()->GetComponentInChildren<platform::ui::UiLabel>(true);
    _label = label;
    if (label == nullptr)
        return;
    _icon = label->GetTransform()->Find(SpriteChild);
    _thunder = label->GetTransform()->Find(ThunderChild);
    _labelWidgets.clear();
    for (auto* widget :
         label->GetGameObject()->GetComponentsInChildren<platform::ui::UiWidget>(true))
        _labelWidgets.emplace_back(widget);
    // Forgets the last depth, so the next damage shown writes it to the newly found widgets.
    _depth = -1;
}

// A ratio of 0 leaves the number alone. "120" with 0.25 gets a bracket with a plus sign and 25
// percent, without decimals; a negative ratio brings its own minus, so no sign is added.
std::string UIShowPopUpContent::NumberText(const std::string& content, float ratio) {
    if (ratio == 0)
        return content;
    const std::string percent = platform::NumberFormat::Format(ratio, "p0");
    return content + "(" + (ratio > 0 ? "+" : "") + percent + ")";
}

void UIShowPopUpContent::Show(Person* target, const std::string& content, DamageType type,
                              bool isAttackBySupporter, float ratio, OnFinish onfinish) {
    try {
        ShowDamage(content, type, isAttackBySupporter, ratio, target, onfinish);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("UIShowPopUpContent:Show damage info err:") +
                                  e.what());
        if (onfinish)
            onfinish(this);
    }
}

void UIShowPopUpContent::ShowDamage(const std::string& content, DamageType type,
                                    bool isAttackBySupporter, float ratio, Person* target,
                                    OnFinish& onfinish) {
    // Set before ShowNumber, which decides by it whether to replace an earlier number.
    _type = type;
    ShowNumber(target, content, isAttackBySupporter, ratio, onfinish);
    platform::ui::UiLabel* label = _label.Get();
    platform::Transform* icon = label != nullptr ? _icon.Get() : nullptr;
    platform::Transform* thunder = label != nullptr ? _thunder.Get() : nullptr;
    const char* state = "normal1";
    switch (type) {
        case DamageType::Skill:
            HudLook::SetFont(label, OrangeFont);
            SetShown(icon, false);
            SetShown(thunder, false);
            break;
        case DamageType::SkillCritical:
        case DamageType::Critical:
            HudLook::SetFont(label, YellowFont);
            SetShown(icon, false);
            SetShown(thunder, true);
            // Done after ShowNumber, whose InitFollow places the popup and would overwrite the
            // shift.
            cachedTransform()->SetLocalPosition(cachedTransform()->LocalPosition() + _offset);
            state = "normal2_baoji";
            break;
        case DamageType::KeepOff:
        case DamageType::HitlessPyhsical:
        case DamageType::HitlessMagic:  // the icon in place of the number, the font kept
            SetShown(icon, true);
            if (label != nullptr)
                label->SetText("");
            break;
        default:
            HudLook::SetFont(label, WhiteFont);
            SetShown(icon, false);
            SetShown(thunder, false);
            break;
    }
    PlayState(state);
    // The widgets were found with the label; the depth only changes between splash and other hits.
    const int depth = type == DamageType::Sputtering ? SputteringDepth : NumberDepth;
    if (label != nullptr && depth != _depth) {
        for (const auto& widget : _labelWidgets)
            if (platform::ui::UiWidget* shown = widget.Get())
                shown->SetDepth(depth);
        _depth = depth;
    }
    // Last, since the type decides whether number, icon or thunder is drawn and so how much room
    // the popup takes.
    Stack(target);
}

void UIShowPopUpContent::PlayState(const char* state) {
    if (platform::Animator* ani = _ani.Get(); ani != nullptr && ani->Enabled())
        ani->Play(state);
}

// Restarts the three tweens from their beginning, as a reused popup left them at their end, and
// returns the longest duration: 0.3, 0.5 and 0.4 s give 0.5. All three must be present.
float UIShowPopUpContent::PlayTweens(platform::ui::UiTweener* pos, platform::ui::UiTweener* alpha,
                                     platform::ui::UiTweener* scale) {
    for (platform::ui::UiTweener* tween : {pos, alpha, scale}) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    return std::max({pos->Duration(), alpha->Duration(), scale->Duration()});
}

void UIShowPopUpContent::StartMotion() {
    // An earlier show's motion has nothing left to do but wait: pooled popups are shown again
    // long before it would end, and a waiting routine costs every frame.
    platform::RoutineRunner& runner = platform::RoutineRunner::Main();
    if (_motion.IsRunning())
        runner.StopCoroutine(_motion);
    auto* alpha = _tweenAlpha.Get();
    auto* pos = _tweenPos.Get();
    auto* scale = _tweenScale.Get();
    // The tweened motion is two waits: as delayed calls on this popup, which stop with it, they
    // need no coroutine frame; an earlier show's calls still pending find a newer show and end.
    if (_child && alpha != nullptr && pos != nullptr && scale != nullptr && CanStartCoroutines()) {
        // The show number travels with the call, because the popup may be in a later show by the
        // time it comes.
        StartDelayedCall(PlayTweens(pos, alpha, scale), &UIShowPopUpContent::MotionPlayed, this,
                         static_cast<long long>(_show));
        return;
    }
    _motion = runner.StartCoroutine(PlayAnimAndHide(this, _show));
}

void UIShowPopUpContent::MotionPlayed(void* context, long long show) {
    auto* self = static_cast<UIShowPopUpContent*>(context);
    // Started now, as the routine's second wait would be, so the end keeps its frame.
    if (self->_show == static_cast<std::uint64_t>(show) && self->CanStartCoroutines())
        self->StartDelayedCall(EndWait, &UIShowPopUpContent::MotionEnded, self, show);
}

void UIShowPopUpContent::MotionEnded(void* context, long long show) {
    auto* self = static_cast<UIShowPopUpContent*>(context);
    if (self->_show == static_cast<std::uint64_t>(show))
        self->OnTweenFinish();
}

// Holds the popup weakly and asks for it again after the waits, since it can be destroyed
// meanwhile. The show number keeps a late end from finishing a newer show.
platform::Routine UIShowPopUpContent::PlayAnimAndHide(platform::WeakRef<UIShowPopUpContent> popup,
                                                      std::uint64_t show) {
    if (UIShowPopUpContent* self = popup.Get(); self != nullptr && self->_child) {
        auto* alpha = self->_tweenAlpha.Get();
        auto* pos = self->_tweenPos.Get();
        auto* scale = self->_tweenScale.Get();
        if (alpha == nullptr || pos == nullptr || scale == nullptr) {
            co_await DefaultAnim(self->_child);
        } else {
            co_await platform::WaitForSeconds{PlayTweens(pos, alpha, scale)};
        }
    }
    co_await platform::WaitForSeconds{EndWait};
    if (UIShowPopUpContent* self = popup.Get(); self != nullptr && self->_show == show)
        self->OnTweenFinish();
}

// Motion for a popup that lacks one of its tweens: it grows from 0.8 to full size, holds, then
// rises 50 units while shrinking back and fading. The child is checked after every wait because it
// may be gone by then.
platform::Routine UIShowPopUpContent::DefaultAnim(platform::WeakRef<platform::GameObject> child) {
    constexpr float Grow = 0.125f;
    constexpr float Hold = 0.3f;
    constexpr float Rise = 0.4f;
    if (!child)
        co_return;
    platform::Transform* t = child->GetTransform();
    t->SetLocalPosition(platform::Vector3::Zero());
    t->SetLocalScale(platform::Vector3::One() * 0.8f);
    platform::ui::TweenAlpha::Begin(child.Get(), 0.05f, 1.0f);
    float start = platform::Time::time();
    while (platform::Time::time() - start < Grow) {
        if (!child)
            co_return;
        // Halfway, at 0.0625 s, k is 0.5 and the scale 0.9.
        const float k = (platform::Time::time() - start) / Grow;
        child->GetTransform()->SetLocalScale(platform::Vector3::One() * (0.8f + 0.2f * k));
        co_await platform::NextFrame{};
    }
    co_await platform::WaitForSeconds{Hold};
    if (!child)
        co_return;
    platform::ui::TweenAlpha::Begin(child.Get(), 1.0f, 0.0f);
    start = platform::Time::time();
    while (platform::Time::time() - start < Rise) {
        if (!child)
            co_return;
        const float elapsed = platform::Time::time() - start;
        // The shrinking takes only Grow seconds of the rise and is then held by the min: at 0.1 s
        // the scale is 0.84 and the height 12.5, and from 0.125 s on the scale stays 0.8.
        const float shrink = std::min(elapsed / Grow, 1.0f);
        child->GetTransform()->SetLocalScale(platform::Vector3::One() * (1.0f - 0.2f * shrink));
        child->GetTransform()->SetLocalPosition(platform::Vector3{0, 50, 0} * (elapsed / Rise));
        co_await platform::NextFrame{};
    }
}

// The one end of a show, whichever way it comes; calls after the first do nothing until BeginShow
// clears the flag.
void UIShowPopUpContent::OnTweenFinish() {
    if (_isFinish)
        return;
    // Set before the callback: if that disables the popup, OnDisable comes back here and must find
    // the show finished.
    _isFinish = true;
    if (_onFinish) {
        // Called through a copy, so the function stays whole while it runs even if the member is
        // replaced.
        auto onFinish = _onFinish;
        onFinish(this);
    }
    if (_storedUnder != nullptr)
        ForgetStored();
    Unstack();
    _target = nullptr;
}

}  // namespace Orvex::Data
