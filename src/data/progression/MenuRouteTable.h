// Menu routes by id: each step's menu, state and parameter, and the previous step with its button.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Configs/MenuRoute.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class MenuRouteTable final : public ConfigSingleton<MenuRouteTable, MenuRoute> {
public:
    ORVEX_CONFIG_TABLE(MenuRouteTable)

    void Prepare() override {
        _id.clear();
        for (const auto& e : Contents())
            _id[&e.value()] = e.key();
    }

    // The route of id, or null; never throws.
    const OneMenu* GetMenuConfigById(std::uint32_t menuId) const {
        const auto* e = Contents().Find(menuId);
        return e == nullptr ? nullptr : &e->value();
    }

    // Row operations.
    std::uint32_t ID(const OneMenu& row) const {
        auto it = _id.find(&row);
        return it == _id.end() ? 0 : it->second;
    }
    static const std::string& GetMenuName(const OneMenu& row) { return row.menu(); }
    static std::uint32_t GetMenuState(const OneMenu& row) { return row.state(); }
    static const std::string& GetPreButton(const OneMenu& row) { return row.prebtn(); }
    static std::int32_t GetParam(const OneMenu& row) { return row.param(); }
    // The previous step on the published table, or null (first step, missing row, no table).
    static const OneMenu* GetPreMenu(const OneMenu& row) {
        const auto table = Instance();
        return table ? table->GetMenuConfigById(row.preid()) : nullptr;
    }

private:
    std::unordered_map<const OneMenu*, std::uint32_t> _id;
};

}  // namespace Orvex::Config
