// The live components of one kind that an engine system ticks, in the order they joined. Removing
// one while the list is walked leaves a hole the walk skips; joiners during a walk wait for the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Where each item sits in a ComponentList: open addressing with linear probing over the items'
// addresses. Components join and leave their lists at every enable and disable (a pooled effect's
// play, a monster taken from its pool): no node is allocated for that.
class ComponentListIndex {
public:
    // The item's place, null when absent.
    std::size_t* Find(const void* key) {
        if (count_ == 0) {
            return nullptr;
        }
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) {
                return &slots_[i].value;
            }
            if (slots_[i].key == nullptr) {
                return nullptr;
            }
        }
    }
    // `key` must be absent.
    void Insert(const void* key, std::size_t value) {
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        Place(key, value);
        ++count_;
    }
    void Erase(const void* key) {
        std::size_t i = Home(key);
        while (slots_[i].key != key) {
            i = (i + 1) & mask_;
        }
        // Backward shift: pull up each later entry of the run that may sit at the hole.
        for (std::size_t j = (i + 1) & mask_; slots_[j].key != nullptr; j = (j + 1) & mask_) {
            const std::size_t home = Home(slots_[j].key);
            const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!stays) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = {};
        --count_;
    }
    std::size_t Count() const { return count_; }

private:
    struct Slot {
        const void* key = nullptr;
        std::size_t value = 0;
    };
    std::size_t Home(const void* key) const {
        return static_cast<std::size_t>(
                   (reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> 32) &
               mask_;
    }
    void Place(const void* key, std::size_t value) {
        std::size_t i = Home(key);
        while (slots_[i].key != nullptr) {
            i = (i + 1) & mask_;
        }
        slots_[i] = {key, value};
    }
    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.key != nullptr) {
                Place(slot.key, slot.value);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

template <class T>
class ComponentList {
public:
    void Add(T* item) {
        if (item == nullptr || index_.Find(item) != nullptr) {
            return;
        }
        index_.Insert(item, items_.size());
        items_.push_back(item);
    }

    void Remove(T* item) {
        const std::size_t* at = index_.Find(item);
        if (at == nullptr) {
            return;
        }
        items_[*at] = nullptr;
        index_.Erase(item);
        ++holes_;
        if (walking_ == 0 && holes_ * 2 > items_.size()) {
            Compact();
        }
    }

    bool Contains(const T* item) const {
        return const_cast<ComponentListIndex&>(index_).Find(item) != nullptr;
    }
    size_t Count() const { return index_.Count(); }

    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i) {
            if (T* item = items_[i]) {
                f(*item);
            }
        }
        if (--walking_ == 0 && holes_ > 0) {
            Compact();
        }
    }

private:
    void Compact() {
        std::vector<T*> kept;
        kept.reserve(index_.Count());
        for (T* item : items_) {
            if (item != nullptr) {
                *index_.Find(item) = kept.size();
                kept.push_back(item);
            }
        }
        items_.swap(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;
    ComponentListIndex index_;
    size_t holes_ = 0;
    int walking_ = 0;
};

}  // namespace platform
