// The hero exchange ("ExchangeHero"): one card per offer of the exchange table that is open now,
// trading an amount of a cost item for a supporter. A card's button stays while the offer is below
// its limit and opens while the player holds the price; the cost item opens the offered supporter's
// detail in its first-gain look. The menu is a login pop-up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "ui/menu/IDailyLoginMenu.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
}
namespace Orvex::Data {
class SupporterData;
}

namespace Orvex::Supporters {

// A supporter as a display-only record: level 1, rank 1, skill level 1, no experience.
std::shared_ptr<Data::SupporterData> PreviewSupporter(std::uint32_t heroId);
// "SupporterDetailMenu" in the main-menu group for the record, in its first-gain look.
void OpenSupporterFirstGain(std::shared_ptr<Data::SupporterData> supporter);

class ExchangeHeroBox : public Flint::FlintBehaviour {
public:
    ExchangeHeroBox() = default;
    ExchangeHeroBox(const ExchangeHeroBox& other)
        : Flint::FlintBehaviour(other),
          _normalColor(other._normalColor),
          _insufficientColor(other._insufficientColor) {}
    PLATFORM_CLONABLE(ExchangeHeroBox)
    ~ExchangeHeroBox() override;

    // Found by name under the card ("Item", "btnExchange", "Limit", "HeroName"); each may be absent.
    platform::WeakRef<UI::ItemBox> _item;
    platform::WeakRef<platform::ui::UiButton> _btnExchange;
    platform::WeakRef<platform::GameObject> _limit;
    platform::WeakRef<platform::ui::UiLabel> _heroName;  // "HeroName": the supporter offered
    platform::Color _normalColor{1, 1, 1, 1};
    platform::Color _insufficientColor{1, 0, 0, 1};

    // Shows offer row `index`; a row outside the table or its window hides the card.
    void SetDescription(std::int32_t index);

    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void EndWatches();

    platform::rx::Disposable _countDis;
    platform::rx::Disposable _itemDis;
};

class ExchangeHeroMenu : public UI::IDailyLoginMenu {
public:
    ExchangeHeroMenu() = default;
    ExchangeHeroMenu(const ExchangeHeroMenu& other) : UI::IDailyLoginMenu(other) {}
    PLATFORM_CLONABLE(ExchangeHeroMenu)

    // The cards under "Grid", in order.
    std::vector<platform::WeakRef<ExchangeHeroBox>> _boxes;
    platform::WeakRef<platform::ui::UiGrid> _grid;

    // Whether an offer of the exchange table is open at the client's server time (the login
    // pop-ups show the menu only then).
    static bool AnyOfferAvailableNow();

    void onStart() override;
    void OnAwake() override;
};

}  // namespace Orvex::Supporters
