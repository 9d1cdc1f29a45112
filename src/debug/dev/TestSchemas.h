// The hand-written members of the trial schemas (TestConfig.proto, UpgradeConfig.proto): builders
// and setters that take lists of untyped elements, as the developers' trials passed them. An
// element of the wrong type fails the call with platform::InvalidCastException once the elements
// before it were added; a missing list, or a missing book in a list, fails with
// std::invalid_argument. No game code reads these messages.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "TestConfig.pb.h"

namespace Orvex::Debug::TestSchemas {

// One untyped list element; monostate is a missing one.
using Element = std::variant<std::monostate, std::int32_t, std::int64_t, double, std::string,
                             ::Book, ::OneUpgradeConfig>;
using List = std::vector<Element>;

::TestConfig MakeTestConfig(const std::vector<std::pair<std::int32_t, ::OneUpgradeConfig>>& config);
// The value of `key`; a new empty message, not stored, when the key is absent.
::OneUpgradeConfig GetOneUpgradeConfigByIndex(const ::TestConfig& config, std::int32_t key);

::OneUpgradeConfig MakeOneUpgradeConfig(const ::Book* favoriteBook, const List* ownedBooks);
void SetFavoriteBook(::OneUpgradeConfig& config, const ::Book* favoriteBook);  // null clears it
void SetOwnedBooks(::OneUpgradeConfig& config, const List* ownedBooks);        // appends
std::vector<::Book> GetOwnedBooks(const ::OneUpgradeConfig& config);

::Book MakeBook(const std::string& title, const List* price, const List* pageCount);
void SetTitle(::Book& book, const std::string& title);
const std::string& GetTitle(const ::Book& book);
void SetPrice(::Book& book, const List* price);  // appends
std::vector<std::int32_t> GetPrice(const ::Book& book);
void SetPageCount(::Book& book, const List* pageCount);  // appends

}  // namespace Orvex::Debug::TestSchemas
