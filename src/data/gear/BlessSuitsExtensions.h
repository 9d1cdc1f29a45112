// Filters over lists of blessing-suit pieces, chained as the blessing menus read them (a blessing's
// pieces, then by slot, by the character's rank, by quality, then their ids). Each result is lazy:
// nothing is read when a filter is made; every walk reads the source list again, in its order.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "Configs/BlessSuitConfig.pb.h"

namespace Orvex::Config {

class BlessSuitConfigTable;

// A lazily filtered walk over a list of pieces that the caller keeps alive.
class BlessSuitSelection {
public:
    using Rows = std::vector<const OneBlessSuitEntry*>;
    using Test = std::function<bool(const OneBlessSuitEntry&)>;

    explicit BlessSuitSelection(const Rows& source) : source_(&source) {}
    BlessSuitSelection(const BlessSuitSelection& from, Test test);

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const OneBlessSuitEntry*;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        iterator() = default;
        iterator(const BlessSuitSelection* selection, std::size_t at)
            : selection_(selection), at_(at) {
            Skip();
        }
        reference operator*() const { return (*selection_->source_)[at_]; }
        iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        void Skip();
        const BlessSuitSelection* selection_ = nullptr;
        std::size_t at_ = 0;
    };

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, source_->size()); }
    bool Passes(const OneBlessSuitEntry& row) const;

private:
    const Rows* source_;
    std::vector<Test> tests_;
};

class BlessSuitsExtensions {
public:
    // The slot index (from 0): the same as the position index + 1.
    static BlessSuitSelection SelectPosition(const BlessSuitSelection& pieces, std::int32_t index);
    static BlessSuitSelection SelectPosition(const BlessSuitSelection& pieces,
                                             std::uint32_t position);
    // Pieces offered up to that rank: EquipRank at most characterCurrentRank.
    static BlessSuitSelection SelectEquipRank(const BlessSuitSelection& pieces,
                                              std::uint32_t characterCurrentRank);
    // Pieces whose item (item table, read at every walk) has that rank; a piece that is no item
    // throws while walking.
    static BlessSuitSelection SelectQuality(const BlessSuitSelection& pieces, std::uint32_t quality,
                                            const BlessSuitConfigTable& table);
    // The pieces' ids (their item ids) at this walk.
    static std::vector<std::uint32_t> SelectId(const BlessSuitSelection& pieces,
                                               const BlessSuitConfigTable& table);
};

}  // namespace Orvex::Config
