// The ordered view of a table's Contents: the entries in the order of the table's bytes (one per
// key, at the key's first position with its last value, as the reader left them) and a hash index
// by key. Built once when the table is loaded; it points into the table's own message.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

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
        index_.reserve(static_cast<std::size_t>(entries.size()));
        for (int i = 0; i < entries.size(); ++i)
            index_.try_emplace(entries.Get(i).key(), i);
    }

    // Entries in file order: for (const auto& e : table.Contents()) use e.key(), e.value().
    const_iterator begin() const { return entries_ ? entries_->begin() : const_iterator(); }
    const_iterator end() const { return entries_ ? entries_->end() : const_iterator(); }
    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    const Entry& EntryAt(std::size_t position) const {
        return entries_->Get(static_cast<int>(position));
    }

    bool Contains(const Key& key) const { return index_.count(key) != 0; }
    // The entry of key, or null.
    const Entry* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_->Get(it->second);
    }
    // Position of key in file order, or -1.
    int IndexOf(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? -1 : it->second;
    }
    // The row of key; a missing key fails like a map's key-not-found (std::out_of_range).
    RowRef At(const Key& key) const {
        const Entry* e = Find(key);
        if (e == nullptr)
            throw std::out_of_range("The given key was not present in the dictionary.");
        return e->value();
    }

private:
    const google::protobuf::RepeatedPtrField<Entry>* entries_ = nullptr;
    std::unordered_map<Key, int> index_;
};

}  // namespace Orvex::Config
