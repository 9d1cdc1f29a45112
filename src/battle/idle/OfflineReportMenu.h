// What the offline report menus share: the main battle's ("OfflineReward") and the tower's
// ("TowerOfflineReward") show one dialog: the span away, reward rows under "Rows" centred as one
// column (each hidden while it carries nothing), the monsters knocked down, a floor line and
// "btnReturn"; each closes on its button or by itself 3 seconds after any loading menu has gone.
// Main thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/base/Color.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace google::protobuf {
class Timestamp;
}
namespace Orvex::UI {
class UIJointCenter;
}

namespace Orvex::Data {

class OfflineReportMenu : public UI::MenuBase {
public:
    static constexpr float CloseAfterSeconds = 3.0f;

    // The time-away line of a span (texts 10770 to 10773) and its monster count.
    static std::string OfflineTimeText(std::int64_t seconds);
    static std::int32_t OfflineMonsters(std::int64_t seconds);
    // Whole seconds from one report time to the next.
    static std::int64_t SpanSeconds(const google::protobuf::Timestamp& from,
                                    const google::protobuf::Timestamp& to);

    struct RewardRow {
        const char* name;
        const char* caption;
        float y;
    };
    // The dialog: "OfflineTime", the rows under "Rows", "MonsterCount", the floor line named
    // `floorLine` and "btnReturn".
    static void BuildLayout(platform::GameObject& root, std::initializer_list<RewardRow> rows,
                            const char* floorLine);

    platform::ui::UiLabel* _offlineTime = nullptr;
    platform::ui::UiLabel* _monsterCount = nullptr;
    platform::ui::UiLabel* _floorLine = nullptr;
    platform::ui::UiButton* _btnReturn = nullptr;
    UI::UIJointCenter* _center = nullptr;
    platform::Color _numColor{0.30f, 0.85f, 0.25f, 1.0f};

protected:
    OfflineReportMenu() = default;
    OfflineReportMenu(const OfflineReportMenu& other) : UI::MenuBase(other) {}

    // The shared parts, and the rows named, found under the built dialog; the rows are centred.
    struct Row {
        platform::GameObject* Go = nullptr;
        platform::ui::UiLabel* Value = nullptr;
    };
    void FindParts(const char* floorLine, std::initializer_list<Row*> rows,
                   std::initializer_list<const char*> names);
    // A row shown with its value, or hidden; the column re-centred by Recentre.
    static void ShowRow(const Row& row, bool shown, const std::string& value);
    static bool HasExp(double exp);
    void Recentre();
    // The floor line: shown with text `textId` ({0} the number colour, {1} the floors) unless 0.
    void ShowFloorLine(std::int32_t textId, std::int64_t floors);
    std::string NumColor() const;
    // The return button closes the menu.
    void WireReturn();
    // Closes the menu 3 seconds after any loading menu has gone.
    platform::Routine CloseAfterLoading();
};

}  // namespace Orvex::Data
