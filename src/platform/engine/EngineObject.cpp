#include "platform/engine/EngineObject.h"
#include "platform/engine/ObjectCounts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

namespace {

// The addresses of the live objects: an open-addressed table with linear probing, deletions
// shifting the run back so that no tombstones build up. Every object made or ended passes through
// it, and a node set's allocation and free per object cost more than the look-up itself.
class AddressSet {
public:
    void Insert(const void* p) {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        std::size_t i = Home(p);
        while (slots_[i] != nullptr) {
            if (slots_[i] == p)
                return;
            i = (i + 1) & mask_;
        }
        slots_[i] = p;
        ++count_;
    }
    bool Contains(const void* p) const {
        if (count_ == 0 || p == nullptr)
            return false;
        for (std::size_t i = Home(p); slots_[i] != nullptr; i = (i + 1) & mask_) {
            if (slots_[i] == p)
                return true;
        }
        return false;
    }
    void Erase(const void* p) {
        if (count_ == 0)
            return;
        std::size_t i = Home(p);
        while (slots_[i] != p) {
            if (slots_[i] == nullptr)
                return;
            i = (i + 1) & mask_;
        }
        // Moves later entries of the run into the gap when their home is not between the gap and them.
        std::size_t gap = i;
        for (std::size_t j = (gap + 1) & mask_; slots_[j] != nullptr; j = (j + 1) & mask_) {
            const std::size_t home = Home(slots_[j]);
            if (((j - home) & mask_) >= ((j - gap) & mask_)) {
                slots_[gap] = slots_[j];
                gap = j;
            }
        }
        slots_[gap] = nullptr;
        --count_;
    }

private:
    std::size_t Home(const void* p) const {
        return static_cast<std::size_t>(
                   (reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> shift_) &
               mask_;
    }
    void Grow() {
        std::vector<const void*> old = std::move(slots_);
        const std::size_t size = old.empty() ? 1024 : old.size() * 2;
        slots_.assign(size, nullptr);
        mask_ = size - 1;
        shift_ = 64;
        for (std::size_t s = size; s > 1; s >>= 1)
            --shift_;
        count_ = 0;
        for (const void* p : old) {
            if (p != nullptr)
                Insert(p);
        }
    }

    std::vector<const void*> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t count_ = 0;
};

}  // namespace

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
    AddressSet Live;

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
    r.Live.Insert(object);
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
    r.Live.Erase(this);
    ++r.Destroyed;
}

unsigned long long EngineObject::DestroyedCount() {
    return TheRegistry().Destroyed;
}

int LastInstanceId() {
    return TheRegistry().NextId;
}

bool EngineObject::IsAlive(const EngineObject* object) {
    return TheRegistry().Live.Contains(object);
}

}  // namespace platform
