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

// The slabs behind EngineObject's allocation: one free list and one slab being carved per size
// class of 16 bytes, up to 1 KiB (larger objects, and sanitized builds, which must see every free,
// use the global allocation). Slabs are never given back: the memory of destroyed objects serves
// the next ones, and an object destroyed during the process's exit finds its pool still there.
class ObjectSlabs {
public:
    static constexpr std::size_t Grain = 16;
    static constexpr std::size_t Largest = 1024;
    static constexpr std::size_t SlabBytes = 64 * 1024;

    static bool Pooled(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
        (void)size;
        return false;
#else
        return size != 0 && size <= Largest;
#endif
    }

    void* Take(std::size_t size) {
        Class& c = classes_[(size + Grain - 1) / Grain];
        if (Free* slot = c.free) {
            c.free = slot->next;
            return slot;
        }
        const std::size_t step = (size + Grain - 1) / Grain * Grain;
        if (c.cursor == nullptr || static_cast<std::size_t>(c.end - c.cursor) < step) {
            c.cursor = static_cast<char*>(::operator new(SlabBytes));
            c.end = c.cursor + SlabBytes;
        }
        void* object = c.cursor;
        c.cursor += step;
        return object;
    }

    void Give(void* object, std::size_t size) noexcept {
        Class& c = classes_[(size + Grain - 1) / Grain];
        auto* slot = static_cast<Free*>(object);
        slot->next = c.free;
        c.free = slot;
    }

private:
    struct Free {
        Free* next;
    };
    struct Class {
        Free* free = nullptr;
        char* cursor = nullptr;
        char* end = nullptr;
    };
    Class classes_[Largest / Grain + 1];
};

// Constant-initialised and trivially destroyed: there from the first object to the last.
constinit ObjectSlabs slabs{};

ObjectSlabs& Slabs() {
    return slabs;
}

}  // namespace

void* EngineObject::operator new(std::size_t size) {
    if (!ObjectSlabs::Pooled(size))
        return ::operator new(size);
    return Slabs().Take(size);
}

void EngineObject::operator delete(void* object, std::size_t size) noexcept {
    if (object == nullptr)
        return;
    if (!ObjectSlabs::Pooled(size)) {
        ::operator delete(object, size);
        return;
    }
    Slabs().Give(object, size);
}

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
