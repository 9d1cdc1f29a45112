// BlessRewardBox: one card of the blessing chest screen, bound to one reward of the chest: an item
// (a blessing piece keeps its identity hidden until appraised) or a supporter artifact, its coin
// price, and whether it was got. The card back shows until the card is revealed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Color.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"
#include "state/records/BlessChestData.h"
#include "ui/widgets/ItemBox.h"

namespace platform {
class Animator;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiProgressBar;
}  // namespace platform::ui
namespace Orvex::Artifacts {
class SupporterArtifactBox;
}

namespace Orvex::Blessings {

class BlessRewardBox : public UI::ItemBox {
public:
    using Reward = Data::BlessChestData::BlessChestRewardData;

    static constexpr std::int32_t GotText = 10684;          // "已获得"
    static constexpr std::int32_t BuyAgainText = 10685;     // "再来一张"
    static constexpr std::int32_t HiddenPieceText = 10686;  // "祝福套装部件"
    static constexpr const char* HiddenPieceFrame = "0_1";

    BlessRewardBox() = default;
    BlessRewardBox(const BlessRewardBox& other);
    PLATFORM_CLONABLE(BlessRewardBox)
    ~BlessRewardBox() override;

    // Set in the layout; each may be absent but _btnShow.
    platform::ui::ChildRef<platform::GameObject> _buyCardGo, _cardForeground, _cardBackground;
    platform::ui::ChildRef<platform::GameObject> _effectRare, _effectEpic, _effectBless;
    platform::ui::ChildRef<platform::ui::UiButton> _btnShow;
    platform::ui::ChildRef<platform::ui::UiLabel> _buyLabel, _costLabel;
    platform::ui::ChildRef<platform::Animator> _animator;  // states "Show" and "Buy"
    platform::ui::ChildRef<platform::ui::UiProgressBar> _progress;
    platform::ui::ChildRef<Artifacts::SupporterArtifactBox> _artifact;
    float _tweenSeconds = 0.3f;
    platform::Color _colorNormal = platform::Color::White();
    platform::Color _colorGot = platform::Color::Gray();

    platform::ui::UiButton* BtnShow() const;

    // Binds a reward (none unbinds); `isShow`: the chest was opened before, the card shows face up.
    void SetDescription(std::shared_ptr<Reward> reward, bool isShow, std::function<void()> onClick);
    platform::Routine Reveal(bool auth);
    platform::Routine Buy();
    platform::Routine Play(std::string stateName);
    platform::Routine Authenticate();
    // Swaps the places of the two cards, of their buy marks and of their state labels.
    void Exchange(BlessRewardBox& other);
    void ShowForeground();

    const std::shared_ptr<Reward>& BoundReward() const { return _reward; }
    // The coin price of a card: the encounter table's unit price x count, rounded up; none (logged)
    // for a reward the item table cannot price.
    static std::optional<std::int64_t> CardPrice(const Reward& reward);
    // An item reward of the blessing-piece type.
    static bool IsBlessPiece(const Reward& reward);

    void OnDestroy() override;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    void ShowReal();
    void ShowHidden();
    void ShowFace(bool up);

    std::shared_ptr<Reward> _reward;
    platform::rx::Disposable _buyDis;
};

}  // namespace Orvex::Blessings
