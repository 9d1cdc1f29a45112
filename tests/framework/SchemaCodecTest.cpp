/*
 * Exercises the reading, merging and writing of protobuf messages whose maps are declared as
 * repeated key and value entries, where order is kept and the last value of a key wins. JSON reads
 * are judged against protobuf's own mapping: the reference turns the JSON into bytes and sends
 * them through the codec's binary path, so the binary tests are the ground on which the JSON
 * comparisons stand. Construction defaults come from a shared registry that one fixture fills
 * before and empties after each of its tests. A walk over the generated descriptors finally checks
 * that the project's schemas declare no real maps.
 */
#include "framework/schema/SchemaCodec.h"

#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/struct.pb.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/type_resolver_util.h>
#include <gtest/gtest.h>

#include "Configs/Critical.pb.h"
#include "Configs/ServerList.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/AccountMsg.pb.h"
#include "Messages/ConfigFilesMsg.pb.h"
#include "Messages/DbSimpleUserDataMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/ReportBugMsg.pb.h"
#include "data/core/MapEntries.h"
#include "framework/schema/RecordDefaults.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {
namespace {

using Orvex::Config::ServerList;
using Orvex::Message::AccountMsg;
using Orvex::Message::ConfigFileMsg;
using Orvex::Message::DbSimpleUserDataMsg;
using Orvex::Message::LoginMsg;

// Puts each entry into one string in stored order, so a single comparison covers order, values and
// duplicates.
std::vector<std::string> Keys(const LoginMsg& msg) {
    std::vector<std::string> keys;
    for (const auto& e : msg.extraparam())
        keys.push_back(e.key() + "=" + e.value());
    return keys;
}

// Appends an entry as the wire form of a map writes it, duplicates included.
void AddRaw(LoginMsg* msg, const std::string& key, const std::string& value) {
    // Adds without looking for the key, unlike MapEntries::Set; that is what lets a test build
    // input with a repeated key.
    auto* e = msg->add_extraparam();
    e->set_key(key);
    e->set_value(value);
}

TEST(SchemaCodecTest, BinaryKeyWrittenTwiceKeepsFirstPositionAndLastValue) {
    LoginMsg written;
    AddRaw(&written, "Teach", "no");
    AddRaw(&written, "Invite", "no");
    AddRaw(&written, "Teach", "yes");
    AddRaw(&written, "ServerName", "x");
    AddRaw(&written, "Teach", "YES");

    // "Teach" is written at positions 0, 2 and 4. The read keeps position 0 and takes the value of
    // position 4, so five written entries become three.
    LoginMsg read = SchemaCodec::ParseBinary<LoginMsg>(written.SerializeAsString());
    EXPECT_EQ(Keys(read), (std::vector<std::string>{"Teach=YES", "Invite=no", "ServerName=x"}));
    // Written again, the map holds each key once, as the original's map would write it.
    EXPECT_EQ(SchemaCodec::ParseBinary<LoginMsg>(read.SerializeAsString()).extraparam_size(), 3);
}

TEST(SchemaCodecTest, MergeAddsEntriesAndOverwritesExistingKeysInPlace) {
    LoginMsg target;
    AddRaw(&target, "a", "1");
    AddRaw(&target, "b", "2");
    LoginMsg more;
    AddRaw(&more, "c", "3");
    AddRaw(&more, "a", "9");
    // The incoming "a" overwrites the value at position 0 and the new "c" goes to the end.
    // Protobuf's plain merge of a repeated field would append both and leave four entries, with
    // "a" twice.
    SchemaCodec::MergeBinary(more.SerializeAsString(), &target);
    EXPECT_EQ(Keys(target), (std::vector<std::string>{"a=9", "b=2", "c=3"}));
}

TEST(SchemaCodecTest, JsonMapsAreObjectsInEntryOrder) {
    ServerList list = SchemaCodec::ParseJson<ServerList>(
        R"({"Contents":{"7":{"Name":"seven","Status":"HIGH"},"3":{"Name":"three","PORT":9},"7":{"Name":"again"}}})");
    ASSERT_EQ(list.contents_size(), 2);
    EXPECT_EQ(list.contents(0).key(), 7u);
    EXPECT_EQ(list.contents(0).value().name(), "again");  // last value, first position
    // The first value for key 7 had a status, the second has none. The later value replaces the
    // earlier one as a whole instead of being merged into it, so the status falls back to its
    // default.
    EXPECT_EQ(list.contents(0).value().status(), Orvex::Config::OFFLINE);
    EXPECT_EQ(list.contents(1).key(), 3u);
    EXPECT_EQ(list.contents(1).value().port(), 9u);

    // Keys are written as strings and in entry order, 7 before 3 and not sorted. Fields at their
    // default, such as the status of key 7, are left out.
    EXPECT_EQ(SchemaCodec::ToJson(list),
              R"({"Contents":{"7":{"Name":"again"},"3":{"Name":"three","PORT":9}}})");
}

TEST(SchemaCodecTest, JsonForms) {
    struct Case {
        const char* what;
        const char* json;  // read, then written again
        const char* written;
    };
    // The written form can differ from the one read: unknown fields disappear, and an enum read as
    // the number 4 comes back as its name, "DevOnly". Negative map keys and empty records have to
    // survive the round trip.
    const Case cases[] = {
        {"unknown fields ignored, top level and nested",
         R"({"Extra":1,"Account":{"ID":5,"Nope":[1,2]},"ServerList":{"Contents":{"1":{"Name":"a","zz":{}}}}})",
         R"({"Account":{"ID":5},"ServerList":{"Contents":{"1":{"Name":"a"}}}})"},
        {"int32 keys and nested lists",
         R"({"Account":{"Characters":{"-2":{"Characters":[4,5]},"1":{}}}})",
         R"({"Account":{"Characters":{"-2":{"Characters":[4,5]},"1":{}}}})"},
        {"enum by number", R"({"ServerList":{"Contents":{"4":{"Status":4,"tag":"a b"}}}})",
         R"({"ServerList":{"Contents":{"4":{"Status":"DevOnly","tag":"a b"}}}})"},
    };
    for (const Case& c : cases) {
        // Adds the description of the row to any failure, since every row runs through the same
        // two lines.
        SCOPED_TRACE(c.what);
        auto msg = SchemaCodec::ParseJson<Orvex::Message::CenterAuthMsg>(c.json);
        EXPECT_EQ(SchemaCodec::ToJson(msg), c.written);
    }

    const char* extra =
        R"({"Success":true,"ExtraParam":{"Teach":"yes","ClientVer":"1.2","Invite":"no"}})";
    // The keys are not in alphabetical order, so a writer that sorted them would fail this exact
    // comparison.
    EXPECT_EQ(SchemaCodec::ToJson(SchemaCodec::ParseJson<LoginMsg>(extra)), extra);

    LoginMsg login =
        SchemaCodec::ParseJson<LoginMsg>(R"({"ServerTime":"2024-01-02T03:04:05Z","Version":-1})");
    EXPECT_EQ(login.servertime().seconds(), 1704164645);
    EXPECT_EQ(login.version(), -1);
    // Fields are written in an order of the codec's own, not in that of the input: ServerTime was
    // read first and is written last.
    EXPECT_EQ(SchemaCodec::ToJson(login), R"({"Version":-1,"ServerTime":"2024-01-02T03:04:05Z"})");
}

// protobuf's own JSON mapping to bytes; the binary merge of them is the reference a JSON read must
// equal.
template <class T>
std::optional<std::string> ReferenceBytes(const std::string& json) {
    // Built on the first call for each T and then kept until the process ends; building it anew
    // for every JSON text would be wasted work. The prefix given here has to match the one in the
    // type name passed below.
    static auto* resolver = google::protobuf::util::NewTypeResolverForDescriptorPool(
        "type.googleapis.com", google::protobuf::DescriptorPool::generated_pool());
    google::protobuf::util::JsonParseOptions options;
    // The codec ignores unknown fields, so the reference has to do the same, or the two would
    // disagree on inputs that contain them.
    options.ignore_unknown_fields = true;
    std::string binary;
    // An input that protobuf refuses gives nullopt rather than a test failure, because refusal is
    // a valid expected result for the callers.
    if (!google::protobuf::util::JsonToBinaryString(
             resolver, "type.googleapis.com/" + T::descriptor()->full_name(), json, &binary,
             options)
             .ok())
        return std::nullopt;
    return binary;
}

template <class T>
std::optional<T> ReferenceRead(const std::string& json) {
    // The bytes go through ParseBinary and not through protobuf's own parser, so that repeated
    // keys are folded and construction defaults applied, as the JSON read under test must do.
    if (std::optional<std::string> bytes = ReferenceBytes<T>(json))
        return SchemaCodec::ParseBinary<T>(*bytes);
    return std::nullopt;
}

template <class T>
void ExpectReadAsReference(const std::string& json) {
    SCOPED_TRACE(json);
    const std::optional<T> expected = ReferenceRead<T>(json);
    std::optional<T> read;
    // Only SchemaError counts as a refusal; an exception of another type leaves the function and
    // fails the test.
    try {
        read = SchemaCodec::ParseJson<T>(json);
    } catch (const SchemaError&) {
    }
    // Both sides must agree on whether the input is acceptable at all before their contents are
    // compared. An ASSERT leaves only this helper, so the remaining inputs of the calling test
    // still run.
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (read) {
        // Bytes, not fields: a NaN read equals the reference's NaN.
        EXPECT_EQ(read->SerializeAsString(), expected->SerializeAsString())
            << read->DebugString() << " against " << expected->DebugString();
    }
}

template <class T>
void ExpectMergedAsReference(const T& current, const std::string& json) {
    SCOPED_TRACE(json);
    std::optional<T> expected;
    if (std::optional<std::string> bytes = ReferenceBytes<T>(json)) {
        // The reference starts from a copy of the same message, so what the JSON leaves out is
        // expected to stay as it was.
        expected = current;
        SchemaCodec::MergeBinary(*bytes, &*expected);
    }
    T merged = current;
    try {
        SchemaCodec::MergeJson(json, &merged);
    } catch (const SchemaError&) {
        // When the codec refuses the text, the reference must have refused it too; there is then
        // nothing left to compare.
        ASSERT_FALSE(expected.has_value());
        return;
    }
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(merged.SerializeAsString(), expected->SerializeAsString());
}

TEST(SchemaCodecTest, JsonReadsAsProtobufsMappingThenTheBinaryMerge) {
    // No row states its expected result, since the reference decides, and accepted and refused
    // inputs stand side by side. Several numbers lie one past a limit: 2147483648 and -2147483649
    // for signed 32 bits, 4294967296 for unsigned 32 bits and 18446744073709551616 for unsigned 64
    // bits. The magnitude 9007199254740993 is 2^53 + 1, which a double cannot hold, so a read that
    // went through one would show.
    for (
        const char* json : {
            R"({"userId":7,"UserName":"n","exp":1.5,"gold":"-9007199254740993","diamond":12,"internalLevel":-3,"lastTop10ErrLog":["a","b"]})",
            R"({"userId":"12","gold":"0","Floor":0,"towerExp":-0.25,"diamond":-9223372036854775808})",
            R"({"userName":null,"lastTop10ErrLog":null,"exp":3})",
            R"({"lastTop10ErrLog":[]})",
            R"({"userId":-1})",
            R"({"userId":4294967296})",
            R"({"internalLevel":2147483648})",
            R"({"internalLevel":-2147483649})",
            R"({"internalLevel":1.0})",
            R"({"internalLevel":"1.5"})",
            R"({"exp":"NaN"})",
            R"({"exp":"1.5"})",
            R"({"exp":true})",
            R"({"lastTop10ErrLog":[null]})",
            R"({"lastTop10ErrLog":"a"})",
            R"({"userId":7,"UserId":8})",
            R"({"gold":"007"})",
            R"({"gold":"-0"})",
            R"({"gold":" 5"})",
            R"({"gold":"+5"})",
            R"({"gold":"18446744073709551616"})",
            R"({"userName":5})",
            R"({"userName":{}})",
        })
        ExpectReadAsReference<Orvex::Message::ReportBugMsg>(json);
    // The enum is tried as a name, as a number, as a number and a name that may be unknown, as a
    // number in quotes, and as null.
    for (const char* json : {
             R"({"Name":"a","Status":"HIGH","PORT":"9","ID":-4})",
             R"({"Status":4})",
             R"({"Status":9})",
             R"({"Status":"NOPE"})",
             R"({"Status":"4"})",
             R"({"Status":null})",
         })
        ExpectReadAsReference<Orvex::Config::ServerListItem>(json);
    // To protobuf this field is a list of entries, so the reference understands the array form and
    // not the object form. Key 3 comes twice, which also checks the folding on this path.
    ExpectReadAsReference<ServerList>(
        R"({"Contents":[{"key":3,"value":{"Name":"a"}},{"key":"4"},{"key":3,"value":{"ID":2}}]})");
    ExpectReadAsReference<ServerList>(R"({"Contents":[{"key":-3}]})");
    ExpectReadAsReference<Orvex::Config::CriticalChance>(
        R"({"Minimum":0.1,"Maximum":3,"Seed":-1e3})");
    // 1e39 is beyond the largest 32-bit float, which is about 3.4e38.
    ExpectReadAsReference<Orvex::Config::CriticalChance>(R"({"Minimum":1e39})");
    for (const char* json : {R"({"Success":true})", R"({"Success":"true"})", R"({"Success":1})"})
        ExpectReadAsReference<LoginMsg>(json);
    // The times cover the ends of the allowed years, 0001 and 9999, and year 0000 before them. 29
    // February appears in a leap year and in a common year, and a fraction before 1970 has to
    // become -1 seconds and 500000000 nanoseconds. The rest vary the notation: ten fractional
    // digits, an offset, lower-case letters, second 60, hour 24.
    for (const char* time :
         {"2024-01-02T03:04:05Z", "2027-01-02T09:31:55.778661200Z", "1970-01-01T00:00:00Z",
          "1969-12-31T23:59:59.5Z", "2024-02-29T12:00:00Z", "2023-02-29T12:00:00Z",
          "2000-12-31T23:59:59.000000001Z", "0001-01-01T00:00:00Z",
          "9999-12-31T23:59:59.999999999Z", "0000-01-01T00:00:00Z",
          "2024-01-02T03:04:05.1234567891Z", "2024-01-02T03:04:05.Z", "2024-01-02T03:04:05+01:00",
          "2024-01-02t03:04:05z", "2024-01-02T24:00:00Z", "2024-01-02T03:04:60Z",
          "2024-13-02T03:04:05Z", "2024-1-02T03:04:05Z", "-024-01-02T03:04:05Z"}) {
        const std::string json = std::string(R"({"ServerTime":")") + time + "\"}";
        ExpectReadAsReference<LoginMsg>(json);
        // Merged over a time already set, as the binary merge of protobuf's bytes would.
        LoginMsg current;
        // Zeros are not written to the wire, so they do not overwrite. Merging
        // 2024-01-02T03:04:05Z sets the seconds to 1704164645 but leaves the 7 nanoseconds, and
        // 1970-01-01T00:00:00Z changes neither field.
        current.mutable_servertime()->set_seconds(5);
        current.mutable_servertime()->set_nanos(7);
        ExpectMergedAsReference(current, json);
    }
    // A number in place of the time string; both sides have to treat it alike.
    ExpectReadAsReference<LoginMsg>(R"({"ServerTime":5})");
    // Construction defaults: kept when left out, overridden by a zero written, in nested records too.
    for (const char* json :
         {R"({})", R"({"UserData":{}})", R"({"UserData":{"Floor":0,"Avatar":""}})",
          R"({"UserData":{"Floor":5,"Trial":0}})"})
        ExpectReadAsReference<DbSimpleUserDataMsg>(json);
    // A well-known type reads in its own JSON form (a charge card's push carries a Struct;
    // one key a level: a map's byte order is not fixed).
    ExpectReadAsReference<google::protobuf::Struct>(R"({"order":"5"})");
    ExpectReadAsReference<google::protobuf::Struct>(R"({"list":[8,"a",null,{"good":true}]})");
}

TEST(SchemaCodecTest, AJsonMergeThatFailsLeavesTheMessageAsItWas) {
    Orvex::Message::ReportBugMsg msg;
    msg.set_username("kept");
    msg.add_lasttop10errlog("x");
    const Orvex::Message::ReportBugMsg before = msg;
    // The user name and the first list element are valid and come before the 5 that fails. A merge
    // that wrote straight into the message would have left "new" and "y" behind.
    EXPECT_THROW(SchemaCodec::MergeJson(R"({"userName":"new","lastTop10ErrLog":["y",5]})", &msg),
                 SchemaError);
    EXPECT_EQ(msg.SerializeAsString(), before.SerializeAsString());
    SchemaCodec::MergeJson(R"({"lastTop10ErrLog":["y"],"gold":"3"})", &msg);
    // A list in the input is appended to the existing one, "x" and then "y", while the absent user
    // name is untouched.
    EXPECT_EQ(msg.lasttop10errlog_size(), 2);
    EXPECT_EQ(msg.username(), "kept");
    EXPECT_EQ(msg.gold(), 3);
}

TEST(SchemaCodecTest, EntryAtDefaultsWritesDefaultKeyAndValue) {
    ConfigFileMsg bundle;
    bundle.add_configs()->set_value("x");   // key "" left out on the wire
    bundle.add_configs()->set_key("Item");  // value "" left out
    // A key or value that is absent on the wire stands for its default, so both entries still
    // appear in full. The values are bytes and are written in base64, which turns "x" into "eA==".
    EXPECT_EQ(SchemaCodec::ToJson(bundle), R"({"configs":{"":"eA==","Item":""}})");
    ServerList list;
    list.add_contents()->set_key(0);
    // The same holds for a numeric key and a record value: 0 is written out and the empty record
    // becomes {}.
    EXPECT_EQ(SchemaCodec::ToJson(list), R"({"Contents":{"0":{}}})");
}

TEST(SchemaCodecTest, MalformedInputFailsWithSchemaError) {
    const std::string truncated =
        std::string("\x0a\x05\x0a\x01", 4);  // entry longer than the input
    EXPECT_THROW(SchemaCodec::ParseBinary<ConfigFileMsg>(truncated), SchemaError);
    EXPECT_THROW(SchemaCodec::ParseBinary<ConfigFileMsg>(std::string("\xff\xff", 2)), SchemaError);
    // The JSON failures differ in kind: text cut off in the middle, an array where a record is
    // needed, letters for an integer, and a map key that is not a number.
    EXPECT_THROW(SchemaCodec::ParseJson<LoginMsg>("{\"Success\":"), SchemaError);
    EXPECT_THROW(SchemaCodec::ParseJson<LoginMsg>("[1]"), SchemaError);
    EXPECT_THROW(SchemaCodec::ParseJson<LoginMsg>(R"({"Version":"abc"})"), SchemaError);
    EXPECT_THROW(SchemaCodec::ParseJson<ServerList>(R"({"Contents":{"x":{}}})"), SchemaError);
}

TEST(SchemaCodecTest, MapEntriesSetKeepsPositionAndAppendsNewKeys) {
    LoginMsg msg;
    MapEntries::Set(msg.mutable_extraparam(), std::string("a"), std::string("1"));
    MapEntries::Set(msg.mutable_extraparam(), std::string("b"), std::string("2"));
    // Setting "a" again changes the value in place, so it stays ahead of "b"; only a new key is
    // added at the end.
    MapEntries::Set(msg.mutable_extraparam(), std::string("a"), std::string("3"));
    EXPECT_EQ(Keys(msg), (std::vector<std::string>{"a=3", "b=2"}));
    // Find reports an absent key as a null pointer, so callers have to test the result before they
    // dereference it.
    ASSERT_NE(MapEntries::Find(msg.extraparam(), "b"), nullptr);
    EXPECT_FALSE(MapEntries::Contains(msg.extraparam(), "c"));

    ServerList list;
    Orvex::Config::ServerListItem item;
    item.set_name("n");
    MapEntries::Set(list.mutable_contents(), 5u, item);
    EXPECT_EQ(list.contents(0).value().name(), "n");
}

// Construction defaults survive a parse: a record starts with them and the input merges into it.
class RecordDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The function gets the base Message type. The downcast is correct because it is
        // registered for this descriptor alone.
        RecordDefaults::Register(DbSimpleUserData::descriptor(), [](google::protobuf::Message* m) {
            static_cast<DbSimpleUserData*>(m)->set_id(9);
        });
    }
    // The registry outlives the test. Without this step the id 9 would turn up in every later read
    // of this record, also in the comparisons with empty and nested records.
    void TearDown() override { RecordDefaults::Unregister(DbSimpleUserData::descriptor()); }
};

TEST_F(RecordDefaultsTest, TopLevelRecord) {
    // Empty input is valid and sets nothing, so the default stays.
    EXPECT_EQ(SchemaCodec::ParseBinary<DbSimpleUserData>("").id(), 9u);
    // A zero that is written wins over the default of 9, so the reader must tell a written zero
    // from an absent field. The length is passed explicitly because the text contains a zero byte,
    // at which a plain C string would end.
    EXPECT_EQ(SchemaCodec::ParseBinary<DbSimpleUserData>(std::string("\x08\x00", 2)).id(),
              0u);  // written 0
    EXPECT_EQ(SchemaCodec::ParseBinary<DbSimpleUserData>(std::string("\x08\x03", 2)).id(), 3u);
    EXPECT_EQ(SchemaCodec::ParseJson<DbSimpleUserData>("{}").id(), 9u);
    EXPECT_EQ(SchemaCodec::ParseJson<DbSimpleUserData>(R"({"Id":0})").id(), 0u);
}

TEST_F(RecordDefaultsTest, NestedRecordGetsDefaultsOnlyWhenPresent) {
    // The registered default must not bring a nested record into being: when the input leaves it
    // out, it stays absent.
    EXPECT_FALSE(
        SchemaCodec::ParseBinary<DbSimpleUserDataMsg>(std::string("\x08\x01", 2)).has_dbdata());
    // Here the nested record is present but empty, and that is enough for it to start from its
    // default.
    EXPECT_EQ(
        SchemaCodec::ParseBinary<DbSimpleUserDataMsg>(std::string("\x1a\x00", 2)).dbdata().id(),
        9u);
    // The nested record's own input is merged over the default, so the written 4 replaces the 9.
    EXPECT_EQ(SchemaCodec::ParseBinary<DbSimpleUserDataMsg>(std::string("\x1a\x02\x08\x04", 4))
                  .dbdata()
                  .id(),
              4u);
    EXPECT_EQ(SchemaCodec::ParseJson<DbSimpleUserDataMsg>(R"({"DbData":{}})").dbdata().id(), 9u);
}

// The schema rule every schema of the project follows: maps are declared as ordered entries.
TEST(SchemaRulesTest, NoSchemaDeclaresAnUnorderedMap) {
    std::vector<std::string> files;
    // Lists the schema files known to the generated pool, that is, those linked into the test
    // program. A new schema is therefore checked without being named here.
    ASSERT_TRUE(google::protobuf::DescriptorPool::generated_pool()
                    ->internal_generated_database()
                    ->FindAllFileNames(&files));
    int checked = 0;
    for (const std::string& name : files) {
        const google::protobuf::FileDescriptor* file =
            google::protobuf::DescriptorPool::generated_pool()->FindFileByName(name);
        // rfind with position 0 tests whether the package begins with "Orvex". It keeps protobuf's
        // own files out, some of which do declare maps, Struct for one.
        if (file == nullptr || file->package().rfind("Orvex", 0) != 0)
            continue;
        ++checked;
        std::vector<const google::protobuf::Descriptor*> types;
        for (int i = 0; i < file->message_type_count(); ++i)
            types.push_back(file->message_type(i));
        // Uses the vector as a stack: each type taken off puts its nested types on, so types at
        // every depth are checked without recursion.
        while (!types.empty()) {
            const google::protobuf::Descriptor* t = types.back();
            types.pop_back();
            for (int i = 0; i < t->nested_type_count(); ++i)
                types.push_back(t->nested_type(i));
            for (int i = 0; i < t->field_count(); ++i) {
                EXPECT_FALSE(t->field(i)->is_map())
                    << t->full_name() << "." << t->field(i)->name()
                    << ": declare `repeated <Field>Entry`, see docs/schemas.md";
            }
        }
    }
    // If no file matched the package, the loop would check nothing and pass; this makes such an
    // empty run fail.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace Orvex::Data
