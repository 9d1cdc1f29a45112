// CreateRoleBox: a character slot of the login menu: the summary's numbers and name when it holds a
// character, the empty look when not, and a selection shared by every live box (at most one is
// selected; losing the selection passes it to the first live box).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::App {

class CreateRoleBox : public Flint::FlintBehaviour {
public:
    using Callback = std::function<void(CreateRoleBox*)>;

    static void SetCallback(Callback haveRoleSelected, Callback noRoleSelected,
                            Callback deleteRole);
    // The live boxes in order of creation.
    static std::vector<CreateRoleBox*> EnabledBoxes();
    // The selected box; with none, the selection is settled first (CheckBoxes).
    static CreateRoleBox* Current();
    // Selects the current box again while it lives, else the first live box.
    static void CheckBoxes();

    void SetDescription(const std::optional<Orvex::Data::SimpleUserData>& data);
    const std::optional<Orvex::Data::SimpleUserData>& Data() const { return _data; }
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    void SetState(bool selected);

    void Awake() override;
    void OnDestroy() override;

    platform::ui::UiLabel* Level = nullptr;
    platform::ui::UiLabel* Rank = nullptr;
    platform::ui::UiLabel* BattlePoint = nullptr;
    platform::ui::UiLabel* Name = nullptr;
    platform::GameObject* HaveRoleGo = nullptr;
    platform::GameObject* NoRoleGo = nullptr;
    platform::GameObject* SelectedSprite = nullptr;
    platform::GameObject* UnselectedSprite = nullptr;
    platform::GameObject* _suspendGo = nullptr;
    platform::GameObject* btnSelect = nullptr;
    platform::GameObject* btnDelete = nullptr;
    bool _selected = false;

private:
    std::optional<Orvex::Data::SimpleUserData> _data;

    static inline std::vector<platform::WeakRef<CreateRoleBox>> _boxes;
    static inline platform::WeakRef<CreateRoleBox> _current;
    static inline Callback _haveRoleSelected;
    static inline Callback _noRoleSelected;
    static inline Callback _deleteRole;
};

}  // namespace Orvex::App
