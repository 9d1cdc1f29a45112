// The secretary's advice pages: key 1 combat power, key 2 resources; each page's categories by their
// tab number (a later category with the same number replaces an earlier one).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/Secretary.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class SecretaryTable final : public ConfigSingleton<SecretaryTable, Secretary> {
public:
    ORVEX_CONFIG_TABLE(SecretaryTable)

    // Runs each page's preparation (spelled as the data model spells it) with its key.
    void Prepare() override;

    // The pages under keys 1 and 2; the map's key-not-found error when absent.
    const SecretaryConfig& BattlePointSecretary() const { return Contents().At(1u); }
    const SecretaryConfig& ResourceSecretary() const { return Contents().At(2u); }

    // Page operations.
    std::uint32_t Id(const SecretaryConfig& page) const;  // 0 for a page this table did not prepare
    // The category shown by tab `order`, or null; never throws.
    const SecretaryCategory* GetSecretaryCategoryConfig(const SecretaryConfig& page,
                                                        std::int32_t order) const;

private:
    void Preprae(const SecretaryConfig& page, std::uint32_t key);

    struct Page {
        std::uint32_t Id = 0;
        std::unordered_map<std::int32_t, const SecretaryCategory*> Categories;
    };
    std::unordered_map<const SecretaryConfig*, Page> _pages;
};

}  // namespace Orvex::Config
