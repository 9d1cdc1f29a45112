// The ordered view of a table's Contents: the entries in the order of the table's bytes (one per
// key, at the key's first position with its last value, as the reader left them) and a hash index
// by key. Built once when the table is loaded; it points into the table's own message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

namespace Orvex::Config {

template <class Entry>
class OrderedContents {
public:
    using Key = std::remove_cvref_t<decltype(std::declval<const Entry&>().key())>;
    // A row message is handed out by reference, a plain value (number, text) as the accessor gives it.
    using RowRef = decltype(std::declval<const Entry&>().value());
    using Row = std::remove_cvref_t<RowRef>;
    using const_iterator = typename google::protobuf::RepeatedPtrField<Entry>::const_iterator;

    OrderedContents() = default;
    explicit OrderedContents(const google::protobuf::RepeatedPtrField<Entry>& entries)
        : entries_(&entries) {
        const auto n = static_cast<std::size_t>(entries.size());
        if (n == 0)
            return;
        std::size_t capacity = 4;
        while (capacity < 2 * n)
            capacity *= 2;
        slots_.assign(capacity, Slot{SlotKey{}, kEmpty});
        const std::size_t mask = capacity - 1;
        for (int i = 0; i < entries.size(); ++i) {
            const SlotKey key = SlotKeyOf(entries.Get(i).key());
            for (std::size_t s = HashOf(key) & mask;; s = (s + 1) & mask) {
                if (slots_[s].position == kEmpty) {
                    slots_[s] = Slot{key, i};
                    ++count_;
                    break;
                }
                if (slots_[s].key == key)
                    break;  // a later duplicate: the first position stands
            }
        }
    }

    // Entries in file order: for (const auto& e : table.Contents()) use e.key(), e.value().
    const_iterator begin() const { return entries_ ? entries_->begin() : const_iterator(); }
    const_iterator end() const { return entries_ ? entries_->end() : const_iterator(); }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Entry& EntryAt(std::size_t position) const {
        return entries_->Get(static_cast<int>(position));
    }

    bool Contains(const Key& key) const { return IndexOf(key) >= 0; }
    // The entry of key, or null.
    const Entry* Find(const Key& key) const {
        const int position = IndexOf(key);
        return position < 0 ? nullptr : &entries_->Get(position);
    }
    // Position of key in file order, or -1.
    int IndexOf(const Key& key) const {
        if (slots_.empty())
            return -1;
        const SlotKey wanted = SlotKeyOf(key);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = HashOf(wanted) & mask;; s = (s + 1) & mask) {
            const Slot& slot = slots_[s];
            if (slot.position == kEmpty || slot.key == wanted)
                return slot.position;
        }
    }
    // The row of key; a missing key fails like a map's key-not-found (std::out_of_range).
    RowRef At(const Key& key) const {
        const Entry* e = Find(key);
        if (e == nullptr)
            throw std::out_of_range("The given key was not present in the dictionary.");
        return e->value();
    }

private:
    // The index is one open-addressed array (at most half full, linear probing) rather than a node
    // per key: a table load allocates it once and the replaced table frees it at once. A text key is
    // held as a view of the entry's own key, which lives as long as the table's message.
    static constexpr bool kTextKey = !std::is_integral_v<Key> && !std::is_enum_v<Key>;
    using SlotKey = std::conditional_t<kTextKey, std::string_view, Key>;
    struct Slot {
        SlotKey key;
        int position;
    };
    static constexpr int kEmpty = -1;

    static SlotKey SlotKeyOf(const Key& key) { return SlotKey(key); }
    static std::size_t HashOf(SlotKey key) {
        std::uint64_t h;
        if constexpr (kTextKey) {
            h = std::hash<std::string_view>{}(key);
        } else {
            h = static_cast<std::uint64_t>(key);
        }
        // Spreads ids that step by a power of two over the low bits the mask keeps.
        h *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

    const google::protobuf::RepeatedPtrField<Entry>* entries_ = nullptr;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace Orvex::Config
