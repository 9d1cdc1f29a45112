// The character record's wire and JSON forms: construction defaults through a parse, explicit zeros,
// the packed list in both encodings, skipped tags, merged sub-records, and its place in its file.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/DbSimpleUserDataMsg.pb.h"
#include "framework/schema/RecordDefaults.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// The four construction defaults as written: Avatar (52), Trial (116), CurrentLevel (141), Floor (112)
// in field-number order, each with its two-byte tag.
const std::string kAvatar = Bytes({0xA2, 0x03, 9}) + "main_role";
const std::string kFloor = Bytes({0x80, 0x07, 0x01});
const std::string kTrial = Bytes({0xA0, 0x07, 0x80, 0x82, 0x04});
const std::string kCurrentLevel = Bytes({0xE8, 0x08, 0x01});

CharacterDataProto Parse(const std::string& bytes) {
    return SchemaCodec::ParseBinary<CharacterDataProto>(bytes);
}

void ExpectDefaults(const CharacterDataProto& r) {
    EXPECT_EQ(r.floor(), 1u);
    EXPECT_EQ(r.currentlevel(), 1u);
    EXPECT_EQ(r.trial(), 65792);
    EXPECT_EQ(r.avatar(), "main_role");
}

TEST(CharacterRecordWire, EmptyInputGivesTheConstructionDefaultsAndNothingElse) {
    const CharacterDataProto r = Parse("");
    ExpectDefaults(r);
    EXPECT_EQ(r.SerializeAsString(), kAvatar + kFloor + kTrial + kCurrentLevel);
    EXPECT_FALSE(r.has_guilddata());
    EXPECT_FALSE(r.has_lastlogin());
    EXPECT_EQ(r.items_size(), 0);
    EXPECT_EQ(r.id(), 0u);
}

TEST(CharacterRecordWire, ZeroDefaultsAreLeftOutAndReadBackAsTheDefaults) {
    CharacterDataProto r = RecordDefaults::New<CharacterDataProto>();
    r.set_floor(0);
    r.set_currentlevel(0);
    r.set_trial(0);
    r.set_avatar("");
    EXPECT_EQ(r.SerializeAsString(), "");
    ExpectDefaults(Parse(r.SerializeAsString()));
}

TEST(CharacterRecordWire, ExplicitZerosOverrideTheDefaults) {
    struct Case {
        const char* name;
        std::string bytes;
        void (*zero)(CharacterDataProto*);
    } cases[] = {
        {"Floor 0", Bytes({0x80, 0x07, 0x00}), [](CharacterDataProto* r) { r->set_floor(0); }},
        {"CurrentLevel 0", Bytes({0xE8, 0x08, 0x00}),
         [](CharacterDataProto* r) { r->set_currentlevel(0); }},
        {"Trial 0", Bytes({0xA0, 0x07, 0x00}), [](CharacterDataProto* r) { r->set_trial(0); }},
        {"empty Avatar", Bytes({0xA2, 0x03, 0x00}),
         [](CharacterDataProto* r) { r->set_avatar(""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterDataProto expected = RecordDefaults::New<CharacterDataProto>();
        c.zero(&expected);
        EXPECT_EQ(Parse(c.bytes).SerializeAsString(), expected.SerializeAsString());
    }
    const CharacterDataProto json =
        SchemaCodec::ParseJson<CharacterDataProto>(R"({"Floor":0,"Avatar":""})");
    EXPECT_EQ(json.floor(), 0u);
    EXPECT_EQ(json.avatar(), "");
    EXPECT_EQ(json.currentlevel(), 1u);
    ExpectDefaults(SchemaCodec::ParseJson<CharacterDataProto>("{}"));
}

TEST(CharacterRecordWire, CarnivalListReadsBothEncodingsAndWritesPacked) {
    // 184 unpacked (tag 1472) 5, packed (tag 1474) 7 8, unpacked 9.
    const CharacterDataProto r =
        Parse(Bytes({0xC0, 0x0B, 5}) + Bytes({0xC2, 0x0B, 2, 7, 8}) + Bytes({0xC0, 0x0B, 9}));
    ASSERT_EQ(r.sevendayscarnivalrewardget_size(), 4);
    EXPECT_EQ(r.sevendayscarnivalrewardget(3), 9);
    const std::string written = r.SerializeAsString();
    EXPECT_NE(written.find(Bytes({0xC2, 0x0B, 4, 5, 7, 8, 9})), std::string::npos);
    EXPECT_EQ(written.find(Bytes({0xC0, 0x0B})), std::string::npos);
}

TEST(CharacterRecordWire, UnknownNumbersAndWrongWireTypesAreSkipped) {
    // Field 39 (no field) as a varint, field 112 with wire type 2, then Name (51) "Ann".
    const CharacterDataProto r =
        Parse(Bytes({0xB8, 0x02, 1}) + Bytes({0x82, 0x07, 1, 5}) + Bytes({0x9A, 0x03, 3}) + "Ann");
    EXPECT_EQ(r.name(), "Ann");
    EXPECT_EQ(r.floor(), 1u);  // the wrongly typed entry did not touch the field
    EXPECT_EQ(r.SerializeAsString(),
              Parse(Bytes({0x9A, 0x03, 3}) + "Ann").SerializeAsString());  // not kept
    // The same inside a reply.
    const auto reply =
        SchemaCodec::ParseBinary<Message::UserDataMsg>(Bytes({0x1A, 3, 0xB8, 0x02, 1}));
    EXPECT_EQ(reply.userdata().SerializeAsString(), Parse("").SerializeAsString());
}

TEST(CharacterRecordWire, ValuesKeepTheirEncodings) {
    CharacterDataProto r;
    r.set_pvpchance(-1);  // 114: a negative int32 takes ten bytes
    EXPECT_EQ(r.SerializeAsString(),
              Bytes({0x90, 0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
    r.Clear();
    r.set_exp(-0.0);  // protobuf's C++ writer keeps the sign bit; the value still reads back as 0
    EXPECT_EQ(Parse(r.SerializeAsString()).exp(), 0.0);
    r.set_exp(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(Parse(r.SerializeAsString()).exp()));
    r.Clear();
    r.add_items()->set_id(7);  // repeated messages: one entry each, one-byte tag
    r.add_items();
    EXPECT_EQ(r.SerializeAsString(), Bytes({0x22, 2, 0x08, 7, 0x22, 0}));
}

TEST(CharacterRecordWire, ASubRecordSentTwiceIsMerged) {
    // GuildData (139, tag 0x8A 0x08) once with ID 3, once with Name "G".
    const CharacterDataProto r =
        Parse(Bytes({0xDA, 0x08, 2, 0x08, 3}) + Bytes({0xDA, 0x08, 3, 0x12, 1}) + "G");
    EXPECT_EQ(r.guilddata().id(), 3u);
    EXPECT_EQ(r.guilddata().name(), "G");
}

TEST(CharacterRecordWire, RecordsInsideRepliesGetTheDefaultsToo) {
    Message::UserDataMsg reply;
    reply.set_success(true);
    reply.mutable_userdata()->set_name("Ann");
    const auto parsed = SchemaCodec::ParseBinary<Message::UserDataMsg>(reply.SerializeAsString());
    ExpectDefaults(parsed.userdata());
    EXPECT_EQ(parsed.userdata().name(), "Ann");
    const auto json = SchemaCodec::ParseJson<Message::UserDataMsg>(R"({"UserData":{"Name":"Bo"}})");
    ExpectDefaults(json.userdata());
    // Zeros written explicitly inside the reply override the defaults, as at the top level.
    const std::string zeros = Bytes({0x80, 0x07, 0x00, 0xE8, 0x08, 0x00, 0xA0, 0x07, 0x00});
    const auto zeroed = SchemaCodec::ParseBinary<Message::UserDataMsg>(
        Bytes({0x1A, static_cast<int>(zeros.size())}) + zeros);
    EXPECT_EQ(zeroed.userdata().floor(), 0u);
    EXPECT_EQ(zeroed.userdata().currentlevel(), 0u);
    EXPECT_EQ(zeroed.userdata().trial(), 0);
    EXPECT_EQ(zeroed.userdata().avatar(), "main_role");
}

TEST(CharacterRecordJson, FieldNamesAreTheKeys) {
    CharacterDataProto r = RecordDefaults::New<CharacterDataProto>();
    r.set_isdiamond7charged(true);
    r.set_gold(5);
    const std::string text = SchemaCodec::ToJson(r);
    EXPECT_NE(text.find(R"("isDiamond7Charged":true)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Gold":"5")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Avatar":"main_role")"), std::string::npos) << text;
    const auto back = SchemaCodec::ParseJson<CharacterDataProto>(text);
    EXPECT_EQ(back.SerializeAsString(), r.SerializeAsString());
}

TEST(CharacterRecordSchema, AllFieldsWithTheirNames) {
    const auto* type = CharacterDataProto::descriptor();
    EXPECT_EQ(type->field_count(), 281);
    EXPECT_EQ(type->FindFieldByNumber(199)->name(), "isDiamond1Charged");
    EXPECT_EQ(type->FindFieldByNumber(307)->name(), "SubsciptionTrialUsed");
    EXPECT_EQ(type->FindFieldByNumber(39), nullptr);
}

}  // namespace
}  // namespace Orvex::Data
