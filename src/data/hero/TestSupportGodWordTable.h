// Test data: per supporter the god word and the weapons of qualities 3, 4 and 5 that a test hero
// preset hands it.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/TestSupportGodWord.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TestSupportGodWordTable final
    : public ConfigSingleton<TestSupportGodWordTable, TestSupportGodWord> {
public:
    ORVEX_CONFIG_TABLE(TestSupportGodWordTable)

    // Gives every row its key as Id and indexes it, in file order.
    void Prepare() override;

    // The row of supporter id; throws "没有id为<id>的模拟器支援者神语配置".
    const OneTestSupporter& GetTestSupporter(std::uint32_t id) const;

    // OneTestSupporter.Id: the row's key; 0 for a row this table did not prepare.
    std::uint32_t Id(const OneTestSupporter& row) const;
    // BlueWeapon for quality 3, PurpleWeapon for 4, GoldWeapon for 5, 0 for any other.
    static std::uint32_t GetArtifactIdByQuality(const OneTestSupporter& row, std::uint32_t quality);

private:
    std::unordered_map<std::uint32_t, const OneTestSupporter*> _cachedConfigs;
    std::unordered_map<const OneTestSupporter*, std::uint32_t> ids_;
};

}  // namespace Orvex::Config
