// FloatingRewardHint: the floating reward list ("CommonRewardHint"): one "obtained" line per reward,
// each a coloured name and count; also the titled text bar and the combat-power change list
// ("CommonRewardHintBattlePoint"). It plays as the floating bar does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/popups/FloatingBarMenu.h"

namespace Orvex::Data {
class ArtifactProto;
class EquipProto;
class FashionProto;
class ItemDesc;
class ItemProto;
class SuperfluousSupporterProto;
class SupporterArtifactProto;
class SupporterProto;
}  // namespace Orvex::Data

namespace Orvex::UI {

class PointChangeBox;

class FloatingRewardHint : public FloatingBarMenu {
public:
    // One line of the combat-power change list.
    struct BattlePointChange {
        bool IsAdd = false;
        std::string Name;
        std::string Change;
    };
    using ItemPairs = std::vector<std::pair<std::uint32_t, std::int64_t>>;

    FloatingRewardHint() = default;
    FloatingRewardHint(const FloatingRewardHint&) = default;
    PLATFORM_CLONABLE(FloatingRewardHint)

    FloatingRewardHint* setTitle(const std::string& title);
    // The one-kind lists: content = their lines, then the reward sound and Play. A table's error
    // for a reward it lacks ends the call before anything shows.
    template <class T>
    FloatingRewardHint* Init(const std::string& title, const std::vector<T>& rewards) {
        return ShowContent(title, ChangeToText(rewards));
    }
    FloatingRewardHint* Init(const std::string& title, const ItemPairs& rewards) {
        return ShowContent(title, ChangeToText(rewards));
    }
    // Lines of the change list under `_grid`, the background 50 per line + 110 high (not played).
    FloatingRewardHint* InitBattlePointChange(const std::string& title,
                                              const std::vector<BattlePointChange>& list);
    // Moves the shown change list to where its backs lie over no text, button or icon of the
    // screens under it: its own place near the top first, then from the screen's top edge down;
    // where none is clear, the place under the least, a text weighed as a hundred pictures. The
    // change may come from the battle behind the open menus, so it must not hide what the player
    // reads or taps there. With onlyWhenCovered it stays put unless something lies under it and
    // another place lies over less. Returns what it still lies over.
    std::size_t StandClearOfScreen(bool onlyWhenCovered = false);
    // Set for the change list: while it plays it keeps clear of what comes under it (a menu
    // opened, a text shown), checked before a frame is drawn whenever what the panels draw or the
    // screen's size changed since the last check (a walk of every drawn widget is too dear for
    // every frame of a battle).
    bool KeepClear = false;
    void LateUpdate() override;
    void OnAwake() override;

    // The text builders: one "\n" + prefix + text line per reward whose id is not 0; supporters and
    // surplus supporters under the prefix of text 10315 ("获得英雄").
    static std::string ChangeToText(const std::vector<Data::EquipProto>& rewards);
    static std::string ChangeToText(const std::vector<Data::ItemProto>& rewards);
    static std::string ChangeToText(const std::vector<Data::SupporterProto>& rewards);
    static std::string ChangeToText(const std::vector<Data::SuperfluousSupporterProto>& rewards);
    static std::string ChangeToText(const std::vector<Data::SupporterArtifactProto>& rewards);
    static std::string ChangeToText(const std::vector<Data::ArtifactProto>& rewards);
    static std::string ChangeToText(const std::vector<Data::FashionProto>& rewards);
    static std::string ChangeToText(const std::vector<Data::ItemDesc>& rewards);
    static std::string ChangeToText(const ItemPairs& rewards);
    // "" becomes text 10184 ("获得"); nothing at all in Japanese.
    static std::string GetGetString(const std::string& source);
    static std::string ToString(std::uint32_t itemId, std::int64_t itemCount, bool iscolor,
                                bool isshort);
    static std::string ToSupportString(std::uint32_t id, std::int64_t count);
    static std::string ToSupporterArtifactString(std::uint32_t id, std::int64_t count);
    static std::string ToFashionString(std::uint32_t id);
    // The artifact's translated name, without colour.
    static std::string ToArtifactString(std::uint32_t id);
    static std::string ToItemDescString(const Data::ItemDesc& itemdesc, bool isshort);

    platform::ui::UiLabel* _title = nullptr;
    PointChangeBox* _changeTemplate = nullptr;  // "ChangeTemplate", kept inactive
    platform::GameObject* _grid = nullptr;
    platform::ui::UiWidget* _bg = nullptr;

private:
    // What the screens under it stood as at the last placement.
    struct ScreenState {
        unsigned long long Drawn = 0;
        int Width = 0, Height = 0;
        bool operator==(const ScreenState&) const = default;
    };
    static ScreenState CurrentScreen();
    ScreenState placedOver_{~0ull, 0, 0};

    FloatingRewardHint* ShowContent(const std::string& title, std::string content);
};

}  // namespace Orvex::UI
