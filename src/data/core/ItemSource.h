// The source an item or resource change is recorded with when no feature names one of its own.
#pragma once

namespace Orvex::Data {

inline constexpr const char* DefaultItemSource = "默认";

}  // namespace Orvex::Data
