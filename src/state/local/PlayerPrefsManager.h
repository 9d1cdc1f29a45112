// The scene-wide manager of a few per-player values in the engine's stored preferences: each key is
// the caller's key followed by the signed-in player's id ("LAST_LOGIN_TYPE" + "0" before a login).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"

namespace Orvex::Data {

class PlayerPrefsManager : public Flint::FlintSingleton<PlayerPrefsManager>,
                           public Flint::IManager {
public:
    static std::string RealKey(std::string_view key);

    void SetInt(std::string_view key, std::int32_t value);
    // 0 when the key is missing.
    std::int32_t GetInt(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    // None when the key is missing.
    std::optional<std::string> GetString(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Nothing of its own to drop at logout.
    void ClearAndReset() override {}

protected:
    void OnDestroy() override;
};

}  // namespace Orvex::Data
