// BlessChestMenu ("BlessChestMenu"): the player's blessing chest with the lowest id as a row of
// face-down cards. The first touch opens the chest with that card for free; then every card not
// got can be bought with coins; confirm discards the opened chest and closes. The chest with id 1
// always opens with its first card, shown where the player touched. Menu state 1 (a card was
// touched) is the guide interface.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::Data {
class BlessChestData;
}

namespace Orvex::Blessings {

class BlessRewardBox;

class BlessChestMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "BlessChestMenu";
    static constexpr std::uint32_t CoinId = 100002;
    static constexpr std::uint32_t FirstCardChestId = 1;
    static constexpr std::uint32_t OpenedGuide = 2245;
    static constexpr std::int32_t StateTouched = 1;
    static constexpr std::int32_t OpenedBeforeText = 10682;  // "宝箱已开过"
    static constexpr std::int32_t ChestGoneText = 10683;     // "宝箱已失效"
    static constexpr std::int32_t BuyFailedText = 10208;     // "购买失败"

    BlessChestMenu() = default;
    BlessChestMenu(const BlessChestMenu& other);
    PLATFORM_CLONABLE(BlessChestMenu)
    ~BlessChestMenu() override;

    // Set in the layout.
    platform::ui::ChildRef<platform::ui::UiButton> _btnConfirm;
    platform::ui::ChildRef<platform::GameObject> _openChestGo, _clickCardHintGo, _buyCardHintGo;
    std::vector<platform::ui::ChildRef<BlessRewardBox>> _rewards;
    float _showCardInterval = 0.15f;
    float _revealInterval = 0.5f;

    using UI::MenuBase::Init;
    platform::Routine Init() override;
    void Show();
    void ShowCardInTurn();
    platform::Routine ShowCards();
    platform::Routine ShowCard(std::shared_ptr<Data::BlessChestData> chest, int index);
    platform::Routine RevealCards(int index);
    void DisableButtons();
    void EnableButtons();
    void OnBtnConfirmClicked(platform::GameObject* go);
    using UI::MenuBase::unpopMe;
    // Every close runs it, a close of all menus at once included.
    void unpopMe(bool cached) override;

    const std::shared_ptr<Data::BlessChestData>& ShowedChest() const { return _showedChest; }
    BlessRewardBox* Card(int index) const;
    // The cards bound to a reward: min(cards, rewards of the chest).
    int BoundCards() const { return _bound; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    void StartOpeningWhenShown();
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    platform::Routine PlayOpening();
    void ShowConfirm(bool shown);
    void SetButtons(bool enabled);

    std::shared_ptr<Data::BlessChestData> _showedChest;
    int _bound = 0;
    bool _closing = false;
    bool _openingDue = false;
    platform::rx::CompositeDisposable _watches;
};

}  // namespace Orvex::Blessings
