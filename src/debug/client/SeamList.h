// SeamList: the run of `--list-seams`: once the run is where the listing is due (after start-up;
// with the auto-login, once the hub is open and the main battle runs), the run ends, and at its end
// each registered hook slot is printed on a line of its own, "<slot> installed|stand-in <owner>",
// sorted by slot name. `--list-menus` ends the same way and prints each registered menu instead,
// "menu <name>", sorted by name.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "platform/engine/Behaviour.h"

namespace Orvex::App {

class SeamList : public platform::Behaviour {
public:
    using Print = std::function<void(std::string_view line)>;

    // Ends the run through `finish` once `due` holds.
    SeamList(std::function<bool()> due, std::function<void()> finish)
        : _due(std::move(due)), _finish(std::move(finish)) {}

    void Update() override;

    // Every slot's line.
    static void PrintAll(const Print& print);
    // Every registered menu's line.
    static void PrintMenus(const Print& print);

private:
    std::function<bool()> _due;
    std::function<void()> _finish;
};

}  // namespace Orvex::App
