// The published instance of a table that a tower rule reads from another table's singleton, or an
// error naming the table when it is not loaded (the rule cannot answer without it).
#pragma once

#include <memory>
#include <stdexcept>

namespace Orvex::Config {

struct TowerLoadedTable {
    template <class Table>
    static std::shared_ptr<const Table> Of() {
        auto table = Table::Instance();
        if (table == nullptr)
            throw std::runtime_error(Table::TableName() + " is not loaded");
        return table;
    }
};

}  // namespace Orvex::Config
