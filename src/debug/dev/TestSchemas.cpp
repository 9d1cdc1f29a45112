#include "debug/dev/TestSchemas.h"

#include <stdexcept>

#include "data/core/MapEntries.h"
#include "platform/base/InvalidCastException.h"

namespace Orvex::Debug::TestSchemas {

namespace {

const List& Required(const List* list) {
    if (list == nullptr)
        throw std::invalid_argument("the list is missing");
    return *list;
}

template <class T>
const T& As(const Element& element, const char* expected) {
    if (const T* value = std::get_if<T>(&element))
        return *value;
    if (std::holds_alternative<std::monostate>(element))
        throw std::invalid_argument(std::string("a missing element where ") + expected +
                                    " is expected");
    throw platform::InvalidCastException(std::string("the element is not ") + expected);
}

void AppendInts(google::protobuf::RepeatedField<std::int32_t>* into, const List* list) {
    for (const Element& element : Required(list))
        into->Add(As<std::int32_t>(element, "a 32-bit integer"));
}

void AppendBooks(google::protobuf::RepeatedPtrField<::Book>* into, const List* list) {
    for (const Element& element : Required(list))
        *into->Add() = As<::Book>(element, "a Book");
}

}  // namespace

::TestConfig MakeTestConfig(
    const std::vector<std::pair<std::int32_t, ::OneUpgradeConfig>>& config) {
    ::TestConfig made;
    for (const auto& [key, value] : config)
        Data::MapEntries::Set(made.mutable_contents(), key, value);
    return made;
}

::OneUpgradeConfig GetOneUpgradeConfigByIndex(const ::TestConfig& config, std::int32_t key) {
    if (const auto* entry = Data::MapEntries::Find(config.contents(), key))
        return entry->value();
    return {};
}

::OneUpgradeConfig MakeOneUpgradeConfig(const ::Book* favoriteBook, const List* ownedBooks) {
    ::OneUpgradeConfig made;
    SetFavoriteBook(made, favoriteBook);
    AppendBooks(made.mutable_ownedbooks(), ownedBooks);
    return made;
}

void SetFavoriteBook(::OneUpgradeConfig& config, const ::Book* favoriteBook) {
    if (favoriteBook)
        *config.mutable_favoritebook() = *favoriteBook;
    else
        config.clear_favoritebook();
}

void SetOwnedBooks(::OneUpgradeConfig& config, const List* ownedBooks) {
    AppendBooks(config.mutable_ownedbooks(), ownedBooks);
}

std::vector<::Book> GetOwnedBooks(const ::OneUpgradeConfig& config) {
    return {config.ownedbooks().begin(), config.ownedbooks().end()};
}

::Book MakeBook(const std::string& title, const List* price, const List* pageCount) {
    ::Book made;
    made.set_title(title);
    AppendInts(made.mutable_price(), price);
    AppendInts(made.mutable_pagecount(), pageCount);
    return made;
}

void SetTitle(::Book& book, const std::string& title) {
    book.set_title(title);
}

const std::string& GetTitle(const ::Book& book) {
    return book.title();
}

void SetPrice(::Book& book, const List* price) {
    AppendInts(book.mutable_price(), price);
}

std::vector<std::int32_t> GetPrice(const ::Book& book) {
    return {book.price().begin(), book.price().end()};
}

void SetPageCount(::Book& book, const List* pageCount) {
    AppendInts(book.mutable_pagecount(), pageCount);
}

}  // namespace Orvex::Debug::TestSchemas
