// Build settings of the local stores: the password of each store's encrypted file. Never logged:
// the storage package masks identifiers in its errors.
#pragma once

#include <string_view>

namespace Orvex::Data::StoreSettings {

inline constexpr std::string_view GlobalSettingsPassword = "KwMarbleFounder";
inline constexpr std::string_view LocalSettingsPassword = "JqPebbleCorner";
inline constexpr std::string_view LocalDataPassword = "QvTrainLoop";
// The private chat log's file (ChatData).
inline constexpr std::string_view ChatLogPassword = "QvTrainLoop";

}  // namespace Orvex::Data::StoreSettings
