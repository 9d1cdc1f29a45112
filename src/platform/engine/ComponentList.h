// The live components of one kind that an engine system ticks, in the order they joined. Removing
// one while the list is walked leaves a hole the walk skips; joiners during a walk wait for the next.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace platform {

template <class T>
class ComponentList {
public:
    void Add(T* item) {
        if (item == nullptr || index_.count(item) != 0) {
            return;
        }
        index_[item] = items_.size();
        items_.push_back(item);
    }

    void Remove(T* item) {
        const auto it = index_.find(item);
        if (it == index_.end()) {
            return;
        }
        items_[it->second] = nullptr;
        index_.erase(it);
        ++holes_;
        if (walking_ == 0 && holes_ * 2 > items_.size()) {
            Compact();
        }
    }

    bool Contains(const T* item) const { return index_.count(const_cast<T*>(item)) != 0; }
    size_t Count() const { return index_.size(); }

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
        kept.reserve(index_.size());
        for (T* item : items_) {
            if (item != nullptr) {
                index_[item] = kept.size();
                kept.push_back(item);
            }
        }
        items_.swap(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;
    std::unordered_map<T*, size_t> index_;
    size_t holes_ = 0;
    int walking_ = 0;
};

}  // namespace platform
