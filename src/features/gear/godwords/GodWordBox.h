// GodWordBox: the card of one god word on the supporter cards and god-word lists: the suit's icon,
// name and career, the god word's level (followed) with its frame, its attributes, its carrier, the
// creation cost, the selection mark, and the have, no-data and locked looks. A suit alone shows as
// its level 1.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class GodWordSuitConfig;
}
namespace Orvex::Data {
class GodWordData;
}
namespace Orvex::UI {
class AttributeEntry;
class ItemBox;
}  // namespace Orvex::UI

namespace Orvex::GodWords {

class GodWordBox : public Flint::FlintBehaviour {
public:
    ~GodWordBox() override;
    using Click = std::function<void(const std::shared_ptr<Data::GodWordData>&)>;
    using SuitClick = std::function<void(const Config::GodWordSuitConfig&)>;

    GodWordBox() = default;
    GodWordBox(const GodWordBox& other);
    PLATFORM_CLONABLE(GodWordBox)

    // Set in the card's layout; each may be absent.
    platform::ui::ChildRef<platform::ui::UiSprite> _icon;
    platform::ui::ChildRef<platform::ui::UiSprite> _qualityFrame;  // "0_" + (level + 1) / 2
    platform::ui::ChildRef<platform::ui::UiSprite> _profession;
    platform::ui::ChildRef<platform::ui::UiLabel> _name;
    platform::ui::ChildRef<platform::ui::UiLabel> _level;
    platform::ui::ChildRef<platform::ui::UiLabel> _lockedDes;
    platform::ui::ChildRef<platform::GameObject> _haveDataGo;
    platform::ui::ChildRef<platform::GameObject> _noDataGo;
    platform::ui::ChildRef<platform::GameObject> _noAttrGo;
    platform::ui::ChildRef<platform::GameObject> _lockedGo;
    platform::ui::ChildRef<platform::GameObject> _unlockedGo;
    platform::ui::ChildRef<platform::ui::UiSprite> _user;  // the carrying supporter's sprite
    platform::ui::ChildRef<platform::GameObject> _selectedFrame;
    platform::ui::ChildRef<platform::ui::UiButton> _btnArrange;
    platform::ui::ChildRef<UI::ItemBox> _cost;  // the creation cost
    std::vector<platform::ui::ChildRef<UI::AttributeEntry>> _attributes;
    bool _withLevel = false;  // the name reads "<level>阶<name>"

    const std::shared_ptr<Data::GodWordData>& Data() const { return _data; }
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    platform::ui::UiButton* BtnArrange() const { return Part(_btnArrange); }

    // `onBtnClick` gets the shown god word (or none) when the card is pressed. Without a god word
    // the no-data look shows; with one its suit, level and attributes (an unknown suit logs the
    // table's error and leaves them as they were).
    void SetDescription(std::shared_ptr<Data::GodWordData> godWord, Click onBtnClick);
    // The suit at level 1; the button is wired only with an action.
    void SetDescription(const Config::GodWordSuitConfig& suit, SuitClick onBtnClick);
    void SetLocked(bool locked, const std::string& des);

    void OnDestroy() override;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    void ShowLevel(const std::string& suitName, std::uint32_t level);
    void ShowAttributes();
    void ShowUser();

    std::shared_ptr<Data::GodWordData> _data;
    bool _selected = false;
    platform::rx::Disposable _levelDes;  // the watch of Level
};

}  // namespace Orvex::GodWords
