// Base of everything the engine owns and hands out by pointer (scene objects, components): gives each a
// process-unique instance id and keeps the registry through which a destroyed object reads as absent.
#pragma once

#include <cstddef>
#include <new>

namespace platform {

class EngineObject {
public:
    virtual ~EngineObject();

    // Objects of one size are carved from shared slabs, and a destroyed object's memory serves the
    // next one of its size: the frame passes read neighbours instead of objects scattered over the
    // heap, and a pool's churn of spawns and deaths costs no trip to the allocator. Main thread only,
    // like the registry. Over-aligned kinds keep the global allocation.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* object, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(object, size, align);
    }

    EngineObject& operator=(const EngineObject&) = delete;

    int InstanceId() const { return instanceId_; }

    // True while `object` has not been destroyed. Safe on a dangling pointer within a frame; across
    // frames hold a WeakRef (an address may be reused by a later object, an instance id never is).
    static bool IsAlive(const EngineObject* object);

    // The live object with this id, or nullptr. Inline: every weak reference resolves through it
    // each time it is read, and the call cost more than the two loads of the look-up.
    static EngineObject* FindById(int instanceId) {
        // A negative id turns into a page far past the table; slot 0 of page 0 is never filled.
        const unsigned long page = static_cast<unsigned long>(instanceId) >> IdPageBits;
        if (page >= idPageCount_ || !idPages_[page])
            return nullptr;
        return idPages_[page][static_cast<unsigned long>(instanceId) & (IdPageSize - 1)];
    }
    // How many objects have ended so far: pointers taken from live objects all stay valid while it is
    // unchanged (caches of resolved components check it instead of each pointer).
    static unsigned long long DestroyedCount();

protected:
    EngineObject();
    // A copy is a new object: it gets its own id.
    EngineObject(const EngineObject&);

private:
    friend struct IdRegistry;

    static constexpr int IdPageBits = 12;
    static constexpr unsigned long IdPageSize = 1ul << IdPageBits;
    // The registry's id pages (slot arrays indexed by id % IdPageSize), null where a page is freed.
    static EngineObject* const* const* idPages_;
    static unsigned long idPageCount_;

    int instanceId_;  // unique for the whole run, never reused; 0 is "none"
};

}  // namespace platform
