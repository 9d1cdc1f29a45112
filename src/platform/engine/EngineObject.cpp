#include "platform/engine/EngineObject.h"

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {

EngineObject* const* const* EngineObject::idPages_ = nullptr;
unsigned long EngineObject::idPageCount_ = 0;

// The registry of live engine objects, by id and by address. Main thread only.
//
// Ids are handed out in order and never reused, so the id table is a list of pages indexed by id:
// every weak reference resolves through it each time it is read, and a page look-up is a couple of
// loads where a hash table is a division and a node chase. A page whose objects have all ended is
// freed (unless ids are still being handed out from it), so the table stays as large as the live
// objects' spread, not as the run's count of objects. The header's FindById reads the pages through
// a table of their slot arrays that follows every change here.
struct IdRegistry {
    static constexpr int PageBits = EngineObject::IdPageBits;
    static constexpr std::size_t PageSize = EngineObject::IdPageSize;
    struct Page {
        std::array<EngineObject*, PageSize> slots{};
        std::size_t live = 0;
    };

    int NextId = 0;
    unsigned long long Destroyed = 0;
    std::vector<std::unique_ptr<Page>> pages;
    std::vector<EngineObject* const*> slotTable;  // pages[p]->slots.data() or null, for FindById
    std::unordered_set<const EngineObject*> Live;

    void Publish() {
        EngineObject::idPages_ = slotTable.data();
        EngineObject::idPageCount_ = slotTable.size();
    }

    static std::size_t PageOf(int id) { return static_cast<std::size_t>(id) >> PageBits; }
    static std::size_t SlotOf(int id) { return static_cast<std::size_t>(id) & (PageSize - 1); }

    void Add(int id, EngineObject* object) {
        const std::size_t p = PageOf(id);
        if (p >= pages.size()) {
            pages.resize(p + 1);
            slotTable.resize(p + 1, nullptr);
        }
        if (!pages[p]) {
            pages[p] = std::make_unique<Page>();
            slotTable[p] = pages[p]->slots.data();
            Publish();
        }
        pages[p]->slots[SlotOf(id)] = object;
        ++pages[p]->live;
    }
    void Remove(int id) {
        const std::size_t p = PageOf(id);
        if (id <= 0 || p >= pages.size() || !pages[p] || !pages[p]->slots[SlotOf(id)])
            return;
        pages[p]->slots[SlotOf(id)] = nullptr;
        if (--pages[p]->live == 0 && p != PageOf(NextId)) {
            slotTable[p] = nullptr;
            pages[p].reset();
        }
    }
};

namespace {

IdRegistry& TheRegistry() {
    static IdRegistry registry;
    return registry;
}

int Register(EngineObject* object) {
    IdRegistry& r = TheRegistry();
    const int id = ++r.NextId;
    r.Add(id, object);
    r.Live.insert(object);
    return id;
}

}  // namespace

EngineObject::EngineObject() : instanceId_(Register(this)) {}

EngineObject::EngineObject(const EngineObject&) : instanceId_(Register(this)) {}

EngineObject::~EngineObject() {
    IdRegistry& r = TheRegistry();
    r.Remove(instanceId_);
    r.Live.erase(this);
    ++r.Destroyed;
}

unsigned long long EngineObject::DestroyedCount() {
    return TheRegistry().Destroyed;
}

bool EngineObject::IsAlive(const EngineObject* object) {
    return object && TheRegistry().Live.count(object) != 0;
}

}  // namespace platform
