// DrawMenuLogic: the draw screen ("LuckyDrawMenu", main-menu group). The open pools are pages turned
// with two arrows or a horizontal swipe, red points on the arrows counting what the neighbouring
// pages can draw; at most three pages live at a time. A page's panel hands a draw to ShowDrawCircle,
// and the menu runs the circle, the request, the reveal of one result or of ten, and the return to
// the page. During a ten-draw reveal the first tap switches to fast mode (only supporters of
// quality 4 or more and legendary artifacts, in the short form) and the second jumps to the
// summary; the new supporters passed over get their first-gain step after it. The menu finds its
// widgets below itself by the names in DrawMenuParts.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "features/shop/draw/DrawOperation.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuGroup.h"

namespace platform {
class Prefab;
}
namespace Orvex::Message {
class DrawRewardMsg;
}

namespace Orvex::Draw {

class DrawCircle;
class ProcedureBase;
class SupporterFirstGainDraw;
class UIShowAllDrawReward;
class UIShowDrawEffect;

namespace DrawMenuParts {
inline constexpr const char* Return = "BtnReturn";
inline constexpr const char* Info = "BtnInfo";
inline constexpr const char* Arrows = "Arrows";
inline constexpr const char* ArrowLeft = "Arrows/BtnLeft";
inline constexpr const char* ArrowRight = "Arrows/BtnRight";
inline constexpr const char* RedPointLeft = "Arrows/BtnLeft/RedPoint";
inline constexpr const char* RedPointRight = "Arrows/BtnRight/RedPoint";
inline constexpr const char* RedPointCountLeft = "Arrows/BtnLeft/RedPoint/Count";
inline constexpr const char* RedPointCountRight = "Arrows/BtnRight/RedPoint/Count";
inline constexpr const char* Background = "Bg";
inline constexpr const char* Pages = "Pages";
inline constexpr const char* ClickMask = "ClickMask";
inline constexpr const char* Circle = "Circle";
inline constexpr const char* FirstGain = "FirstGain";
inline constexpr const char* Summary = "Summary";
inline constexpr const char* Info_ = "SummonInfo";
// The reveal steps by kind and grade: [kind][legendary, epic, other].
inline constexpr const char* Effects[3][3] = {
    {"LegendarySupporter", "EpicSupporter", "RareSupporter"},
    {"LegendarySupporterArtifact", "EpicSupporterArtifact", "RareSupporterArtifact"},
    {"LegendaryItem", "EpicItem", "RareItem"}};
}  // namespace DrawMenuParts

class DrawMenuLogic : public UI::MenuBase {
public:
    static constexpr float PageSeconds = 0.5f;
    static constexpr float SwipeThreshold = 1.0f;
    static constexpr std::uint32_t FirstGuide = 2045;
    inline static const platform::Vector3 LeftPos{-720, 0, 0};
    inline static const platform::Vector3 MiddlePos{0, 0, 0};
    inline static const platform::Vector3 RightPos{720, 0, 0};

    DrawMenuLogic() = default;
    DrawMenuLogic(const DrawMenuLogic& other);
    ~DrawMenuLogic() override;
    PLATFORM_CLONABLE(DrawMenuLogic)

    // The pool panel templates, set by the layout; each root carries an IDrawUI.
    std::vector<std::shared_ptr<platform::Prefab>> _drawUiPrefabs;

    platform::Routine Init() override;
    platform::Routine Init(Param param) override;
    // Every close runs it, a close of all menus at once included.
    void unpopMe(bool cached) override;
    using UI::MenuBase::unpopMe;

    // Runs one draw and its reveal; the calling panel has hidden itself.
    virtual void ShowDrawCircle(DrawOperation operation, std::uint32_t poolId);
    // One tower draw; the menu closes after its reveal.
    void TowerDraw();
    // Opens the menu on the tower's pool in `group` (from the base manager) and runs one tower
    // draw there.
    static void OpenTowerDraw(UI::MenuGroup group);
    static constexpr std::uint32_t TowerDrawPool = 9;
    void ProcessDrawReward(const Message::DrawMsg& msg);
    void OnTowerDrawSuccess(const Message::DrawMsg& msg);
    void BackToSelectMenu();

    static bool PoolEnabled(std::uint32_t poolId);
    static std::int64_t CalculateRedPointCount(std::uint32_t poolId);

    platform::GameObject* BtnReturn() const { return Part(DrawMenuParts::Return); }
    platform::GameObject* BtnInfo() const { return Part(DrawMenuParts::Info); }
    platform::GameObject* BG() const { return Part(DrawMenuParts::Background); }
    platform::GameObject* ArrowContainer() const { return Part(DrawMenuParts::Arrows); }
    // Whether no other menu of the main group is over this one.
    bool IsCurrent() const;

    // The enabled pools in id order, the current page's index and its panel.
    const std::vector<std::uint32_t>& Pools() const { return _poolIds; }
    int CurrentIndex() const { return _currentIndex; }
    void SetCurrentIndex(int index);
    IDrawUI* CurrentUi() const;
    IDrawUI* CachedUi(std::uint32_t poolId) const;
    // The click mask's handlers.
    void OnMaskClick();
    void OnMaskDrag(platform::Vector2 delta) { _dragDirection = delta; }
    void OnMaskDragEnd();
    void ArrowLeft() { SetCurrentIndex(_currentIndex - 1); }
    void ArrowRight() { SetCurrentIndex(_currentIndex + 1); }

    int ClickTimes() const { return _clickTimes; }
    int ShowState() const { return _showState; }

private:
    enum class Tap { None, Circle, Single, Ten };

    platform::GameObject* Part(const char* path) const;
    template <class T>
    T* PartOf(const char* path) const;
    UIShowDrawEffect* EffectFor(const Message::DrawRewardMsg& result) const;
    void InstantiateUi(std::uint32_t poolId, const platform::Vector3& position);
    void RemoveUi(std::uint32_t poolId);
    void TurnPage(int previous, int current);
    platform::Routine Slide(platform::GameObject* page, platform::Vector3 to, float alpha);
    void ShowRedPoint(int index, const char* point, const char* count);
    void OnRpcFailed(const Net::RestException& e);
    void SetUpperBar(bool shown);

    platform::Routine SingleReveal(Message::DrawRewardMsg result, bool closeAfter);
    platform::Routine ResultDetail(const Message::DrawRewardMsg& result);
    platform::Routine TenReveal(std::shared_ptr<const Message::DrawMsg> msg);
    platform::Routine ResultLoop(std::shared_ptr<std::deque<Message::DrawRewardMsg>> queue);
    void TenTap();
    void SingleRevert(const Message::DrawRewardMsg& first);
    platform::Routine Revert();
    static platform::Routine BackToSelect(platform::WeakRef<DrawMenuLogic> self);

    std::map<std::uint32_t, std::shared_ptr<platform::Prefab>> _uiPrefabs;
    std::vector<std::uint32_t> _poolIds;
    std::map<std::uint32_t, platform::WeakRef<platform::GameObject>> _cachedUi;
    std::vector<platform::WeakRef<ProcedureBase>> _procedures;
    int _currentIndex = -1;
    int _clickTimes = 0;
    int _showState = 0;
    Tap _tap = Tap::None;
    platform::Vector2 _dragDirection;
};

}  // namespace Orvex::Draw
