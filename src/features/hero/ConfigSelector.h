// ConfigSelector: the compact loadout chooser team screens embed: a drop-down list of the current
// set-up and the stored loadouts, filled on its first Init only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/widgets/UIShowPopUpList.h"

namespace Orvex::Data {
class DbSimpleUserData;
}
namespace Orvex::UI {
class UIShowPopUpItem;
}

namespace Orvex::Hero {

class ConfigSelector : public platform::Behaviour {
public:
    using Predicate = std::function<bool(const Data::DbSimpleUserData&)>;

    ConfigSelector() = default;
    ConfigSelector(const ConfigSelector& other)
        : platform::Behaviour(other),
          _popUpList(other._popUpList),
          _popUpItemPrefab(other._popUpItemPrefab) {}
    PLATFORM_CLONABLE(ConfigSelector)

    // Starts on the first entry of `configId`, else the current set-up; with a predicate only the
    // loadouts it holds for stay enabled.
    void Init(UI::UIShowPopUpList::ItemSelected onSelect, std::uint32_t configId,
              Predicate predicate = {});
    UI::UIShowPopUpList* PopUpList() const { return _popUpList.Get(); }
    // Binds the fields to the own children "_popUpList" and "_popUpItemPrefab" (a copy's fields
    // refer to its template's).
    void Awake() override;

    platform::WeakRef<UI::UIShowPopUpList> _popUpList;
    platform::WeakRef<UI::UIShowPopUpItem> _popUpItemPrefab;

private:
    bool _inited = false;
};

}  // namespace Orvex::Hero
