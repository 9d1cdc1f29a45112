#include "platform/engine/EngineObject.h"

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {

namespace {

// The registry of live engine objects, by id and by address. Main thread only.
//
// Ids are handed out in order and never reused, so the id table is a list of pages indexed by id:
// every weak reference resolves through it each time it is read, and a page look-up is a couple of
// loads where a hash table is a division and a node chase. A page whose objects have all ended is
// freed (unless ids are still being handed out from it), so the table stays as large as the live
// objects' spread, not as the run's count of objects.
struct Registry {
    static constexpr int PageBits = 12;
    static constexpr std::size_t PageSize = std::size_t{1} << PageBits;
    struct Page {
        std::array<EngineObject*, PageSize> slots{};
        std::size_t live = 0;
    };

    int NextId = 0;
    unsigned long long Destroyed = 0;
    std::vector<std::unique_ptr<Page>> pages;
    std::unordered_set<const EngineObject*> Live;

    static std::size_t PageOf(int id) { return static_cast<std::size_t>(id) >> PageBits; }
    static std::size_t SlotOf(int id) { return static_cast<std::size_t>(id) & (PageSize - 1); }

    void Add(int id, EngineObject* object) {
        const std::size_t p = PageOf(id);
        if (p >= pages.size())
            pages.resize(p + 1);
        if (!pages[p])
            pages[p] = std::make_unique<Page>();
        pages[p]->slots[SlotOf(id)] = object;
        ++pages[p]->live;
    }
    void Remove(int id) {
        const std::size_t p = PageOf(id);
        if (id <= 0 || p >= pages.size() || !pages[p] || !pages[p]->slots[SlotOf(id)])
            return;
        pages[p]->slots[SlotOf(id)] = nullptr;
        if (--pages[p]->live == 0 && p != PageOf(NextId))
            pages[p].reset();
    }
    EngineObject* Find(int id) const {
        const std::size_t p = PageOf(id);
        return id > 0 && p < pages.size() && pages[p] ? pages[p]->slots[SlotOf(id)] : nullptr;
    }
};

// Inline: every weak reference's read goes through here, and the call cost more than the look-up.
[[gnu::always_inline]] inline Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

int Register(EngineObject* object) {
    Registry& r = TheRegistry();
    const int id = ++r.NextId;
    r.Add(id, object);
    r.Live.insert(object);
    return id;
}

}  // namespace

EngineObject::EngineObject() : instanceId_(Register(this)) {}

EngineObject::EngineObject(const EngineObject&) : instanceId_(Register(this)) {}

EngineObject::~EngineObject() {
    Registry& r = TheRegistry();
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

EngineObject* EngineObject::FindById(int instanceId) {
    return TheRegistry().Find(instanceId);
}

}  // namespace platform
