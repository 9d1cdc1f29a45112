// A pass over a list that its own steps may change (a widget's fill or render hook can make widgets
// join or leave). It walks the list in place and copies it only when the first change comes, so it
// visits the members the list held at the pass's start, skipping those that left, as a walk over a
// copy would, without copying the list each frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform::ui {

template <class T>
class SteadyPass {
public:
    // `head` is the owner's innermost running pass over `list`; passes nest.
    SteadyPass(const std::vector<T*>& list, SteadyPass*& head)
        : list_(list), head_(head), outer_(head), size_(list.size()) {
        head_ = this;
    }
    ~SteadyPass() { head_ = outer_; }
    SteadyPass(const SteadyPass&) = delete;
    SteadyPass& operator=(const SteadyPass&) = delete;

    // The owner calls this before each change of the list.
    static void BeforeChange(SteadyPass* head) {
        for (SteadyPass* p = head; p != nullptr && !p->copied_; p = p->outer_) {
            p->start_ = p->list_;
            p->copied_ = true;
        }
    }

    std::size_t Size() const { return size_; }
    // The i-th member at the pass's start, or null when it has left the list since.
    T* At(std::size_t i) const {
        if (!copied_)
            return list_[i];
        T* item = start_[i];
        return std::find(list_.begin(), list_.end(), item) != list_.end() ? item : nullptr;
    }

private:
    const std::vector<T*>& list_;
    SteadyPass*& head_;
    SteadyPass* outer_;
    std::size_t size_;
    bool copied_ = false;
    std::vector<T*> start_;
};

}  // namespace platform::ui
