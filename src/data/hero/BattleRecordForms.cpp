/*
 * Converts battle statistics to and from their transport forms, with no state kept between calls.
 * Detailed records go one way, into JSON text, while summaries go both ways: ToBody writes
 * protobuf bytes and FromBody parses them back.
 */
#include "data/hero/BattleRecordForms.h"

#include "DataStructs/BattleInfo.pb.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {

std::string BattleRecordForms::ToFormText(const DataStructs::DetailPlayerBattleInfo* record) {
    return record == nullptr ? std::string() : SchemaCodec::ToJson(*record);
}

std::string BattleRecordForms::ToBody(const DataStructs::MultiPlayerBattleInfo& summary) {
    return summary.SerializeAsString();
}

DataStructs::MultiPlayerBattleInfo BattleRecordForms::FromBody(std::string_view body) {
    return SchemaCodec::ParseBinary<DataStructs::MultiPlayerBattleInfo>(body);
}

}  // namespace Orvex::Data
