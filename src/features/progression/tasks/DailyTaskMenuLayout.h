// The daily task screen's resource ("DailyTaskMenu"), built in code: the tab strip, the active-point
// bar with its five level boxes and claim button, the two layers with their scroll lists, and the
// cell template each list clones.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Tasks {

struct DailyTaskMenuLayout {
    static constexpr int kLevelBoxes = 5;  // boxes for up to five active-point levels
    static constexpr int kWidth = 680;
    static constexpr int kCellHeight = 150;

    // One cell of either list on `cell`: its DailyTaskItem with the widgets the item finds (icon,
    // texts, reward entries, button, bar, marks). Other screens that list task cells build theirs
    // with it.
    static void BuildCell(platform::GameObject* cell);

    // Registers the resource.
    static void Register();
};

}  // namespace Orvex::Tasks
