// UIShowPopUpContent: one pooled popup over a fighter's head (damage and heal numbers, status, skill
// and miss icons). A show picks text or icon, font, decorations and draw depth, follows a living
// fighter (placed once over a dead one), replaces the one replaceable popup already over that fighter
// and runs its motion on the shared routine runner; the finish step hands the popup back through the
// show's callback once.
//
// A motion routine belongs to the show that started it: one still pending from an earlier show of the
// same pooled object ends nothing.
//
// Popups that stay together over one fighter do not share a spot: each new one lifts those still
// showing there by its own height, so the newest sits lowest and, rising no faster than the older
// ones, never runs into them. The stacks of fighters standing close are kept apart too, and off the
// name tags that follow other world objects over the HUD: a stack that meets a lower one is lifted
// above it, at the show and at the end of every frame, from the boxes kept when each was shown.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "ui/widgets/WidgetFollowTarget.h"

namespace platform {
class Animator;
}
namespace platform::ui {
class BitmapFont;
class TweenAlpha;
class TweenPosition;
class TweenScale;
class UiLabel;
class UiSprite;
class UiTweener;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Data {

class Person;

class UIShowPopUpContent : public UI::WidgetFollowTarget {
public:
    using OnFinish = std::function<void(UIShowPopUpContent*)>;

    static constexpr const char* SpriteChild = "Sprite";
    static constexpr const char* ThunderChild = "thunder";
    static constexpr int SputteringDepth = 1000;
    static constexpr int NumberDepth = 1010;
    static constexpr float StackGap = 4;  // between two popups stacked over one fighter

    UIShowPopUpContent() = default;
    UIShowPopUpContent(const UIShowPopUpContent& other);
    PLATFORM_CLONABLE(UIShowPopUpContent)

    // Icon popup for a status, a skill or a miss.
    void Show(Person* target, const MessageParamFloatingInfo& args, OnFinish onFinish);
    // Damage number: `content` formatted by the caller, `ratio` the element ratio (0 for none).
    void Show(Person* target, const std::string& content, DamageType type, bool isAttackBySupporter,
              float ratio, OnFinish onfinish);
    // Plain number in the current font (heals, and the common step of the damage show).
    void Show(Person* target, const std::string& content, bool isAttackBySupporter, float ratio,
              OnFinish onfinish);
    void ShowFloatingInfo(Person* target, const std::string& spriteName, bool isAttackBySupporter,
                          const platform::Vector3& offset, OnFinish onfinish);

    void InitFollow(Person* target);
    void SetInitPos(Person* target, const platform::Vector3& offset);
    // Finishes the current show; once per show.
    void OnTweenFinish();

    // Forgets every replaceable popup (the HUD calls it when it becomes active).
    static void InitPopUpGo();
    // The text a number shows: `content` and the ratio as a signed whole percentage.
    static std::string NumberText(const std::string& content, float ratio);

    bool IsFinish() const { return _isFinish; }
    DamageType Type() const { return _type; }
    platform::ui::UiLabel* Label() const { return _label.Get(); }

    void Awake() override;
    void OnDisable() override;

    // Editor values (no behaviour reads them).
    std::int32_t FontSizeMax = 35;
    std::int32_t FontSizeMin = 25;
    std::shared_ptr<platform::ui::BitmapFont> WhiteFont;
    std::shared_ptr<platform::ui::BitmapFont> OrangeFont;
    std::shared_ptr<platform::ui::BitmapFont> YellowFont;

    static const platform::Vector3 _offset;  // the shift of a critical number

private:
    void BeginShow(Person* target, OnFinish onFinish);
    void ShowNumber(Person* target, const std::string& content, bool isAttackBySupporter,
                    float ratio, OnFinish onfinish);
    // Joins the popups showing over `target`, lifting them by this one's height.
    void Stack(Person* target);
    // Keeps the stacks of different fighters apart: a stack whose drawn box meets a lower one's, or
    // a following name tag's, is lifted above it. At each show, and once a frame after the popups
    // followed their fighters and the cameras moved.
    static void SpreadStacks();
    static platform::Routine SpreadWhileShown();
    // The HUD's children that follow other world objects with a name tag.
    static const std::vector<const platform::GameObject*>& FollowingTags();
    // The world height of one unit of lift.
    float WorldPerLift() const;
    // A drawn box on the UI's world plane.
    struct Box {
        float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
        void Add(const platform::Vector3& p) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        bool Empty() const { return left > right; }
        bool Meets(const Box& o) const {
            return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
    };
    // Keeps what this show draws (the number's glyphs, its shown icons, or the icon show's sprite)
    // in the lifted part's own space: it does not change while the show lasts.
    void KeepDrawnBox();
    // Adds the kept box where the lifted part stands with no lift apart from other stacks.
    void DrawnBox(Box& box) const;
    static void GlyphBox(platform::ui::UiLabel& label, Box& box);
    void Unstack();
    void SetLift(float lift);
    // A stack's lifts are summed at every show but written to the lifted part once, before the
    // first read of where it stands (a spread, the panels' pass, a snapshot): a busy fighter's
    // stack is long and gets several shows a frame.
    void SettleLift();
    static void SettleLifts();
    float ShownHeight() const;
    void Replace(Person* target);
    // Drops the fighter's entry when it still holds this popup.
    void ForgetStored();
    void StartMotion();
    // Plays the three tweens from their start; the longest one's duration.
    static float PlayTweens(platform::ui::UiTweener* pos, platform::ui::UiTweener* alpha,
                            platform::ui::UiTweener* scale);
    void ShowDamage(const std::string& content, DamageType type, bool isAttackBySupporter,
                    float ratio, Person* target, OnFinish& onfinish);
    // The two waits of the tweened motion, as delayed calls: `show` the show that started them.
    static void MotionPlayed(void* context, long long show);
    static void MotionEnded(void* context, long long show);
    static platform::Routine PlayAnimAndHide(platform::WeakRef<UIShowPopUpContent> popup,
                                             std::uint64_t show);
    static platform::Routine DefaultAnim(platform::WeakRef<platform::GameObject> child);
    void PlayState(const char* state);
    void FindLabel();

    platform::WeakRef<platform::ui::TweenAlpha> _tweenAlpha;
    platform::WeakRef<platform::ui::TweenPosition> _tweenPos;
    platform::WeakRef<platform::ui::TweenScale> _tweenScale;
    platform::WeakRef<platform::ui::UiLabel> _label;
    OnFinish _onFinish;
    DamageType _type = DamageType::Normal;
    platform::WeakRef<platform::Animator> _ani;
    platform::WeakRef<platform::GameObject> _child;
    platform::WeakRef<platform::ui::UiSprite> _sprite;
    platform::WeakRef<Person> _target;
    // Found with the label, once per object: its "Sprite" and "thunder" and the widgets it draws.
    platform::WeakRef<platform::Transform> _icon;
    platform::WeakRef<platform::Transform> _thunder;
    std::vector<platform::WeakRef<platform::ui::UiWidget>> _labelWidgets;
    const Person* _storedUnder = nullptr;  // the fighter whose replaceable popup this is, if any
    int _depth = -1;
    // The part the stack lifts (the label, or the icon of an icon show) and where it was authored.
    platform::WeakRef<platform::Transform> _lifted;
    platform::Vector3 _liftedBase;
    Box _drawn;  // kept at the show, in the lifted part's space
    // DrawnBox's last answer and what it was worked out from: the lifted part's watched revision
    // and the stack's lift (a popup lifted apart is measured put back). Most popups stand still
    // between two frames' spreads.
    mutable Box _world;
    mutable std::uint32_t _worldRevision = 0;
    mutable float _worldLift = 0;
    mutable bool _worldKnown = false;
    mutable bool _worldPutBack = false;  // measured put back (lifted apart at the time)
    // WorldPerLift's last answer and the watched revision of the lifted part's parent.
    mutable float _unit = 0;
    mutable std::uint32_t _unitRevision = 0;
    mutable const platform::Transform* _unitParent = nullptr;
    float _height = 0;  // ShownHeight at the show
    float _lift = 0;
    float _apart = 0;           // the lift that keeps this popup's stack off other fighters' stacks
    bool _liftPending = false;  // `_lift` not yet written to the lifted part
    const Person* _stackedOver = nullptr;  // the fighter whose stack this popup is in, if any
    bool _isFinish = true;
    std::uint64_t _show = 0;      // counts the shows: the motion of an older one ends nothing
    platform::Coroutine _motion;  // the current show's motion, stopped when the next one starts

    static std::map<const Person*, platform::WeakRef<UIShowPopUpContent>>& _objToPopup();
    static std::map<const Person*, std::vector<platform::WeakRef<UIShowPopUpContent>>>& _stacks();
};

}  // namespace Orvex::Data
