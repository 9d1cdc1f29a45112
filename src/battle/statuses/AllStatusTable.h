// The id-to-class table of the statuses: entry N makes the class StatusN. The build fills it from
// the ORVEX_STATUS_CLASS marks of this folder's headers, so a new class registers itself with that
// one line.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex::Data {

class StatusBase;

class AllStatusTable {
public:
    using Make = std::shared_ptr<StatusBase> (*)();

    template <class T>
    static std::shared_ptr<StatusBase> MakeOf() {
        return std::make_shared<T>();
    }

    // Every registered class by id.
    static const std::unordered_map<std::uint32_t, Make>& StatusID2Com();
    // The maker of `id`, or null when no class is registered under it.
    static Make Find(std::uint32_t id);
    // The registered ids, ascending.
    static std::vector<std::uint32_t> Ids();

    // A test's class under `id` (in place of the registered one) while it lives.
    class ScopedEntry {
    public:
        ScopedEntry(std::uint32_t id, Make make);
        ~ScopedEntry();
        ScopedEntry(const ScopedEntry&) = delete;
        ScopedEntry& operator=(const ScopedEntry&) = delete;

    private:
        std::uint32_t _id;
        Make _previous;
    };

private:
    static std::unordered_map<std::uint32_t, Make>& Table();
    // The marked classes (generated).
    static std::vector<std::pair<std::uint32_t, Make>> Collect();
};

}  // namespace Orvex::Data
