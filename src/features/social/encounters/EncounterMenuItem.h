// EncounterMenuItem: one ally cell of the encounter battle menu: a preset ally or a friend with its
// summary, shown normal (0), selected (1) or unavailable (-1, "bg/disable"). One cell is selected
// at a time across every menu; the selection is held weakly, so a cell destroyed with its menu is
// simply forgotten.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class FriendData;
class UserData;
}  // namespace Orvex::Data

namespace Orvex::Encounters {

class EncounterMenuItem : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t Unavailable = -1;
    static constexpr std::int32_t Normal = 0;
    static constexpr std::int32_t Selected = 1;
    static constexpr std::int32_t SupportedText = 10382;

    EncounterMenuItem() = default;
    EncounterMenuItem(const EncounterMenuItem& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(EncounterMenuItem)

    void Init(const Data::UserData& userData);
    void Init(const Data::FriendData& friendData, bool available);
    void SetState(std::int32_t state);
    void Start() override;
    void OnClick();

    std::int32_t State() const { return _state; }
    static EncounterMenuItem* CurrentSelected() { return _currentSelected.Get(); }

    std::function<void()> OnItemClicked;

private:
    void Bind();
    void Show(const std::string& avatar, const std::string& name, std::uint32_t lv,
              std::uint32_t rank, std::uint32_t atk, const std::string& intimacy);

    platform::WeakRef<platform::ui::UiSprite> Icon;
    platform::WeakRef<platform::ui::UiLabel> Name, Lv, Rank, ATK, Intimacy;
    std::map<std::int32_t, platform::WeakRef<platform::GameObject>> _bgStatus;
    std::int32_t _state = Normal;
    static inline platform::WeakRef<EncounterMenuItem> _currentSelected;
};

}  // namespace Orvex::Encounters
