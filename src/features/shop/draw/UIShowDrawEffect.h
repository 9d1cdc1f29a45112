// UIShowDrawEffect: the reveal of one result: the effect animation with the circle's fever fade,
// then the drawn supporter, supporter artifact or item with its name and grade. The draw menu holds
// one for each kind and grade. A tap during the effect cuts it short; the result still shows.
#pragma once

#include <cstdint>

#include "features/shop/draw/ProcedureBase.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Animator;
}
namespace Orvex::Message {
class DrawRewardMsg;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Draw {

class DrawCircle;
class DrawDetail;

class UIShowDrawEffect : public ProcedureBase {
public:
    UIShowDrawEffect() = default;
    UIShowDrawEffect(const UIShowDrawEffect& other);
    PLATFORM_CLONABLE(UIShowDrawEffect)

    platform::ui::ChildRef<platform::Animator> _animator;         // the effect; its state "play"
    platform::ui::ChildRef<platform::GameObject> _supporterDraw;  // holds the model or the item
    platform::ui::ChildRef<DrawDetail> _detail;
    platform::ui::ChildRef<UI::ItemBox> _item;
    float _drawShowTime = 1;  // seconds the result stays
    float _drawEffectTimeFirst = 0;
    float _drawEffectTimeSecond = 0;
    platform::ui::ChildRef<DrawCircle> _circle;  // the draw menu's circle

    // The model last shown; replaced at the next load.
    platform::GameObject* LastDraw() const { return _lastDraw.Get(); }

    // Prepares the result: its model (or the AR view's), the item cell, the name plate. A result
    // without any part is logged and shows nothing new.
    void ShowSupporterDraw(const Message::DrawRewardMsg& reward);
    platform::Routine Play() override { return Play(false); }
    // `skip`: the short form, the result alone for _drawShowTime seconds.
    platform::Routine Play(bool skip);
    void OnCancel() override;
    void Revert() override;

    void OnDestroy() override;

private:
    platform::Routine EffectSequence();
    void LoadModel(const std::string& name);
    void ShowResult();

    platform::WeakRef<platform::GameObject> _lastDraw;
    platform::rx::Disposable _load;
    // The drawn item and amount: the cell finds its parts when it first shows, so it is described
    // each time the result shows.
    std::uint32_t _itemId = 0;
    std::int64_t _itemCount = 0;
};

}  // namespace Orvex::Draw
