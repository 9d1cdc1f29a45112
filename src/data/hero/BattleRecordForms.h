// The forms in which battle statistics travel: a detailed record as the JSON text of the form
// fields "battleRecord" and "battleRecordVs", a raid summary as the binary body of the group-raid
// report and of the room state.
#pragma once

#include <string>
#include <string_view>

namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
class MultiPlayerBattleInfo;
}  // namespace Orvex::DataStructs

namespace Orvex::Data {

class BattleRecordForms {
public:
    // The record's JSON text (defaults left out, supporters as an object keyed by decimal id), or
    // empty text when there is no record (a lost tower battle sends none).
    static std::string ToFormText(const DataStructs::DetailPlayerBattleInfo* record);
    static std::string ToBody(const DataStructs::MultiPlayerBattleInfo& summary);
    // SchemaError on malformed bytes.
    static DataStructs::MultiPlayerBattleInfo FromBody(std::string_view body);
};

}  // namespace Orvex::Data
