/*
 * Compares the project's JSON printing with JsonPrint::Reference, text for text and error for
 * error. Outcome turns a print into a value, so a thrown error can be compared like a text.
 * AllSchemaTypes collects the Orvex message types, Filler writes seeded random values into them
 * through reflection, and both ways of printing then run on the same message. Further tests pin
 * exact strings, try broken UTF-8, deep nesting and double keys, and check which messages
 * JsonPrint::Print takes itself and which it declines by returning false.
 */
#include "framework/schema/JsonPrint.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/struct.pb.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "Configs/Critical.pb.h"
#include "Configs/ServerList.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/ReportBugMsg.pb.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {
namespace {

namespace pb = google::protobuf;
using Fd = pb::FieldDescriptor;
using Orvex::Message::LoginMsg;

// What a printer gives: its text, or the error it throws.
struct Outcome {
    bool threw = false;
    std::string text;
    // Compares the flag and the text, so two errors with different messages count as different.
    bool operator==(const Outcome&) const = default;
};

// Catches what derives from std::exception and keeps its message. Anything else thrown would leave
// the function and fail the test.
template <class Print>
Outcome Run(Print print) {
    Outcome o;
    try {
        o.text = print();
    } catch (const std::exception& e) {
        o.threw = true;
        o.text = e.what();
    }
    return o;
}

// Goes through SchemaCodec::ToJson and not JsonPrint::Print, so messages that Print declines are
// compared as well.
Outcome New(const pb::Message& m) {
    return Run([&] { return SchemaCodec::ToJson(m); });
}

Outcome Old(const pb::Message& m) {
    return Run([&] { return JsonPrint::Reference(m); });
}

// Uses EXPECT, so a caller's loop goes on after a difference. The type name and the dump of the
// message tell which input caused it.
void ExpectSame(const pb::Message& m) {
    const Outcome expected = Old(m);
    const Outcome printed = New(m);
    EXPECT_EQ(printed.threw, expected.threw) << m.GetDescriptor()->full_name();
    EXPECT_EQ(printed.text, expected.text) << m.DebugString();
}

// Every message type of the project's schemas, nested types included.
std::vector<const pb::Descriptor*> AllSchemaTypes() {
    std::vector<std::string> files;
    // The list of names comes from the database of compiled-in files, because the generated pool
    // builds its descriptors only on demand. FindFileByName below does that for each name.
    pb::DescriptorPool::generated_pool()->internal_generated_database()->FindAllFileNames(&files);
    std::vector<const pb::Descriptor*> all;
    for (const std::string& name : files) {
        const pb::FileDescriptor* file = pb::DescriptorPool::generated_pool()->FindFileByName(name);
        // rfind with position 0 tests only the start of the package name: Orvex.Message is kept,
        // google.protobuf is skipped.
        if (file == nullptr || file->package().rfind("Orvex", 0) != 0)
            continue;
        // Walks the nested types with a stack of its own: a type taken off is recorded and its
        // direct children are put on, until nothing is left.
        std::vector<const pb::Descriptor*> stack;
        for (int i = 0; i < file->message_type_count(); ++i)
            stack.push_back(file->message_type(i));
        while (!stack.empty()) {
            const pb::Descriptor* t = stack.back();
            stack.pop_back();
            all.push_back(t);
            for (int i = 0; i < t->nested_type_count(); ++i)
                stack.push_back(t->nested_type(i));
        }
    }
    return all;
}

// Fills messages through reflection with values chosen to hit the printers' edges.
class Filler {
public:
    // The same seed gives the same values on each run, so a failure can be repeated as long as the
    // types and the order of draws stay the same.
    explicit Filler(std::uint64_t seed) : rng_(seed) {}

    // Works through the fields in order and leaves out about half of them, so absent fields are
    // tested next to filled ones. depth is 0 for the outermost message and grows with each nested
    // one.
    void Fill(pb::Message* m, int depth) {
        const pb::Descriptor* type = m->GetDescriptor();
        const pb::Reflection* r = m->GetReflection();
        for (int i = 0; i < type->field_count(); ++i) {
            const Fd* f = type->field(i);
            if (Pick(2) == 0)
                continue;
            if (f->is_repeated()) {
                // Zero to three elements, so a chosen list may still end up empty.
                const int n = static_cast<int>(Pick(4));
                for (int k = 0; k < n; ++k)
                    Add(m, r, f, depth, k);
            } else {
                Set(m, r, f, depth);
            }
        }
    }

private:
    // Gives 0 to n - 1. n must not be 0, as that would divide by zero.
    std::uint64_t Pick(std::uint64_t n) { return rng_() % n; }

    template <class T, std::size_t N>
    T From(const T (&values)[N]) {
        // The array length N is deduced from the argument, so a value added to a table is drawn
        // without any other change.
        return values[Pick(N)];
    }

    // Also serves the 32-bit fields, whose callers cut the value down: the largest 64-bit number
    // then becomes -1 and the smallest becomes 0.
    std::int64_t Int64() {
        static constexpr std::int64_t Edges[] = {0,
                                                 -1,
                                                 1,
                                                 std::numeric_limits<std::int64_t>::min(),
                                                 std::numeric_limits<std::int64_t>::max(),
                                                 std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max(),
                                                 9007199254740993};
        // A third of the draws use the full 64-bit range, the rest the edges. The last edge is
        // 2^53 + 1, which a double cannot hold, so a detour through a double would change its
        // digits.
        return Pick(3) == 0 ? static_cast<std::int64_t>(rng_()) : From(Edges);
    }
    // Cut down to 32 bits for the uint32 fields, where the largest 64-bit value becomes the
    // largest 32-bit one.
    std::uint64_t UInt64() {
        static constexpr std::uint64_t Edges[] = {0, 1, std::numeric_limits<std::uint64_t>::max(),
                                                  std::numeric_limits<std::uint32_t>::max()};
        return Pick(3) == 0 ? rng_() : From(Edges);
    }
    double Double() {
        // Covers both zeros, values that need an exponent, the smallest subnormal, the largest
        // finite value, and NaN and the infinities, for which JSON has no number form.
        static const double Edges[] = {0.0,
                                       -0.0,
                                       0.1,
                                       -1,
                                       1e21,
                                       1e15,
                                       1e-7,
                                       123456789012.5,
                                       1.0 / 3,
                                       5e-324,
                                       std::numeric_limits<double>::max(),
                                       std::nan(""),
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity()};
        // A quarter random bits, a quarter quotients, and half edge values.
        switch (Pick(4)) {
            case 0: {
                // Random bits: every exponent, subnormals, NaN payloads.
                const std::uint64_t bits = rng_();
                double d = 0;
                // Copies the bits as they are. A conversion from the integer would give whole
                // numbers only and never a NaN or a subnormal.
                std::memcpy(&d, &bits, sizeof d);
                return d;
            }
            case 1:
                // Ordinary fractions: the upper part runs from -1000000 to 999999, the divisor
                // from 1 to 1000. A draw of 1000001 with a divisor of 4 gives 0.25.
                return static_cast<double>(static_cast<std::int64_t>(rng_() % 2000000) - 1000000) /
                       static_cast<double>(1 + Pick(1000));
            default:
                return From(Edges);
        }
    }
    // Built like Double but with edges of its own, since a float needs fewer digits to read back.
    // 16777217 is 2^24 + 1, which a float stores as 16777216.
    float Float() {
        static const float Edges[] = {0.0f,
                                      -0.0f,
                                      0.1f,
                                      -1.0f,
                                      1e21f,
                                      1e-7f,
                                      16777217.0f,
                                      1.00000012f,  // needs 9 digits to read back
                                      3.4028235e38f,
                                      1e-45f,  // subnormal: strtof reports a range error
                                      std::nanf(""),
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity()};
        switch (Pick(4)) {
            case 0: {
                // Keeps the low 32 bits of the draw, as many as a float has.
                const auto bits = static_cast<std::uint32_t>(rng_());
                float x = 0;
                std::memcpy(&x, &bits, sizeof x);
                return x;
            }
            case 1:
                return static_cast<float>(static_cast<std::int64_t>(rng_() % 2000000) - 1000000) /
                       static_cast<float>(1 + Pick(1000));
            default:
                return From(Edges);
        }
    }
    std::string String() {
        // Each piece is valid UTF-8 by itself, so joining them cannot break it; broken text has a
        // test of its own below. Several pieces are characters that a printer may escape or may
        // keep.
        static const char* const Pieces[] = {"",
                                             "a",
                                             "\"",
                                             "\\",
                                             "/",
                                             "\x01",
                                             "\x1f",
                                             "\b\f\n\r\t",
                                             "<>&='",
                                             "\x7f",
                                             "\xc2\x80",
                                             "\xc2\xa0",
                                             "\xc2\xad",
                                             "é",
                                             "漢字",
                                             "\xe2\x80\xa8",
                                             "\xe2\x80\xa9",
                                             "\xef\xbb\xbf",
                                             "😀",
                                             "\xf3\xa0\x80\x81",
                                             "\xf0\x9d\x85\xb3",
                                             "\xd8\x80",
                                             "key",
                                             "0"};
        std::string s;
        // Zero to three pieces, so the empty string comes up as well and escaped characters meet
        // plain ones.
        const std::uint64_t n = Pick(4);
        for (std::uint64_t i = 0; i < n; ++i)
            s += From(Pieces);
        // Appended by itself because a piece is a C string, which ends at its first zero byte.
        if (Pick(8) == 0)
            s.push_back('\0');
        return s;
    }
    std::string Bytes() {
        // Protobuf writes bytes as base64, in groups of three. Lengths 0 to 6 cover each
        // remainder: 4 bytes leave one over and need two padding signs, 5 need one, 6 need none.
        std::string s(Pick(7), '\0');
        for (char& c : s)
            c = static_cast<char>(rng_());
        return s;
    }
    // One draw in five does not use the enum's own list but gives -7 or 1000 to 1002. SetEnumValue
    // takes a plain number, so a value without a name can be stored too.
    int EnumNumber(const Fd* f) {
        const pb::EnumDescriptor* e = f->enum_type();
        if (Pick(5) == 0)
            return static_cast<int>(Pick(3)) == 0 ? -7 : 1000 + static_cast<int>(Pick(3));
        return e->value(static_cast<int>(Pick(static_cast<std::uint64_t>(e->value_count()))))
            ->number();
    }

    // Relies on the field order of Timestamp: field 0 is the seconds, field 1 the nanos.
    void FillTimestamp(pb::Message* t) {
        const pb::Reflection* r = t->GetReflection();
        const pb::Descriptor* d = t->GetDescriptor();
        static constexpr std::int64_t Seconds[] = {
            0, -1, 1704164645, -62135596800, 253402300799, 951782400};
        // Chosen for the length of the printed fraction, which protobuf writes with 0, 3, 6 or 9
        // digits: 500000000 becomes .500, 123000 becomes .000123, and 1 needs all nine.
        static constexpr std::int32_t Nanos[] = {0,         1,         500000000, 123000,
                                                 123456700, 123456789, 999999999};
        // The modulus is the number of seconds a Timestamp may hold. Remainder 0 gives
        // -62135596800 and the largest remainder gives 253402300799, so the random half stays
        // within the limits.
        std::int64_t seconds =
            Pick(2) == 0 ? From(Seconds)
                         : static_cast<std::int64_t>(rng_() % 315537897600ull) - 62135596800;
        std::int32_t nanos = From(Nanos);
        // Kept to one in 40, because a single refused time turns the whole message into an error
        // and leaves no text to compare.
        if (Pick(40) == 0)
            seconds = 253402300800;  // past the year 9999: protobuf refuses the message
        // Nanos must lie between 0 and 999999999, so this is the other way to get a time that is
        // refused.
        if (Pick(40) == 0)
            nanos = -1;
        if (seconds != 0 || Pick(2) == 0)
            r->SetInt64(t, d->field(0), seconds);
        if (nanos != 0)
            r->SetInt32(t, d->field(1), nanos);
    }

    void SubMessage(pb::Message* sub, const Fd* f, int depth) {
        // Timestamps print as one string and have strict ranges, so they do not go through Fill.
        // One in four stays empty and stands for the epoch.
        if (f->message_type()->well_known_type() == pb::Descriptor::WELLKNOWNTYPE_TIMESTAMP) {
            if (Pick(4) != 0)
                FillTimestamp(sub);
            return;
        }
        // The limit ends the recursion for types that contain themselves. Beyond it, and in one
        // case out of five, the message is present but empty.
        if (depth < 3 && Pick(5) != 0)
            Fill(sub, depth + 1);
    }

    // Picks the setter by the C++ type of the field, as reflection requires a call that matches
    // it.
    void Set(pb::Message* m, const pb::Reflection* r, const Fd* f, int depth) {
        switch (f->cpp_type()) {
            case Fd::CPPTYPE_INT32:
                return r->SetInt32(m, f, static_cast<std::int32_t>(Int64()));
            case Fd::CPPTYPE_INT64:
                return r->SetInt64(m, f, Int64());
            case Fd::CPPTYPE_UINT32:
                return r->SetUInt32(m, f, static_cast<std::uint32_t>(UInt64()));
            case Fd::CPPTYPE_UINT64:
                return r->SetUInt64(m, f, UInt64());
            case Fd::CPPTYPE_DOUBLE:
                return r->SetDouble(m, f, Double());
            case Fd::CPPTYPE_FLOAT:
                return r->SetFloat(m, f, Float());
            case Fd::CPPTYPE_BOOL:
                return r->SetBool(m, f, Pick(2) == 0);
            case Fd::CPPTYPE_ENUM:
                return r->SetEnumValue(m, f, EnumNumber(f));
            case Fd::CPPTYPE_STRING:
                // Strings and bytes share one C++ type, so the declared type decides. Random bytes
                // in a string field would seldom be valid UTF-8.
                return r->SetString(m, f, f->type() == Fd::TYPE_BYTES ? Bytes() : String());
            case Fd::CPPTYPE_MESSAGE:
                // MutableMessage already makes the field present, even if SubMessage then writes
                // nothing.
                return SubMessage(r->MutableMessage(m, f), f, depth);
        }
    }

    // Entries of ordered maps draw their keys from a few, so some repeat.
    void Add(pb::Message* m, const pb::Reflection* r, const Fd* f, int depth, int k) {
        switch (f->cpp_type()) {
            case Fd::CPPTYPE_INT32:
                return r->AddInt32(m, f, static_cast<std::int32_t>(Int64()));
            case Fd::CPPTYPE_INT64:
                return r->AddInt64(m, f, Int64());
            case Fd::CPPTYPE_UINT32:
                return r->AddUInt32(m, f, static_cast<std::uint32_t>(UInt64()));
            case Fd::CPPTYPE_UINT64:
                return r->AddUInt64(m, f, UInt64());
            case Fd::CPPTYPE_DOUBLE:
                return r->AddDouble(m, f, Double());
            case Fd::CPPTYPE_FLOAT:
                return r->AddFloat(m, f, Float());
            case Fd::CPPTYPE_BOOL:
                return r->AddBool(m, f, Pick(2) == 0);
            case Fd::CPPTYPE_ENUM:
                return r->AddEnumValue(m, f, EnumNumber(f));
            case Fd::CPPTYPE_STRING:
                return r->AddString(m, f, f->type() == Fd::TYPE_BYTES ? Bytes() : String());
            case Fd::CPPTYPE_MESSAGE: {
                pb::Message* sub = r->AddMessage(m, f);
                // Ordinary lists of messages take the usual path. An entry of an ordered map
                // prints as a member of an object and needs a controlled key.
                if (!SchemaCodec::IsOrderedMapField(f)) {
                    SubMessage(sub, f, depth);
                    return;
                }
                // Runs at any depth. A message value inside the entry goes through SubMessage
                // again, where the limit holds.
                Fill(sub, depth + 1);
                const Fd* key = f->message_type()->field(0);
                const pb::Reflection* er = sub->GetReflection();
                // A third of the entries lose their key. The others draw from a small set: a
                // string entry that is first in its list gets "k", and int32 keys run from -1 to
                // 1. Within three entries repeats are therefore common, which tests how a later
                // entry replaces an earlier one. Keys of other types keep what Fill gave them.
                if (Pick(3) == 0)
                    er->ClearField(sub, key);
                else if (key->cpp_type() == Fd::CPPTYPE_STRING)
                    er->SetString(sub, key, k == 0 || Pick(2) == 0 ? "k" : String());
                else if (key->cpp_type() == Fd::CPPTYPE_INT32)
                    er->SetInt32(sub, key, static_cast<std::int32_t>(Pick(3)) - 1);
                else if (key->cpp_type() == Fd::CPPTYPE_UINT32)
                    er->SetUInt32(sub, key, static_cast<std::uint32_t>(Pick(3)));
                return;
            }
        }
    }

    // Each draw moves this state on, so one more draw anywhere changes all the values that follow.
    std::mt19937_64 rng_;
};

// The printer against protobuf's printer (and nlohmann's rewrite, for types with object maps), on
// every schema type filled at random.
TEST(JsonPrintTest, EveryTypeFilledAtRandomPrintsAsTheReference) {
    const std::vector<const pb::Descriptor*> types = AllSchemaTypes();
    // Without this, an empty list would skip the loop and the test would pass without comparing
    // anything.
    ASSERT_FALSE(types.empty());
    pb::DynamicMessageFactory dynamic;
    Filler filler(20270103);
    for (const pb::Descriptor* type : types) {
        const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(type);
        ASSERT_NE(prototype, nullptr) << type->full_name();
        // New returns a message that the caller owns.
        std::unique_ptr<pb::Message> empty(prototype->New());
        // The empty message is tried explicitly, since random filling may never leave out each
        // field.
        ExpectSame(*empty);
        for (int i = 0; i < 200; ++i) {
            std::unique_ptr<pb::Message> m(prototype->New());
            filler.Fill(m.get(), 0);
            // Compared here and not through ExpectSame, so that the report can name the round and
            // the loop can stop at the first difference.
            const Outcome expected = Old(*m);
            const Outcome printed = New(*m);
            if (printed == expected)
                continue;
            ADD_FAILURE() << type->full_name() << " #" << i << "\n new: " << printed.text
                          << "\n old: " << expected.text << "\n"
                          << m->DebugString();
            break;  // one report a type is enough to see the fault
        }
    }
}

// Spelled-out results catch a change that affects both ways of printing alike, which a comparison
// between them would miss.
TEST(JsonPrintTest, PinnedForms) {
    struct Case {
        const char* what;
        std::string expected;
        std::function<void(Orvex::Message::ReportBugMsg*)> set;
    };
    using Orvex::Message::ReportBugMsg;
    const Case cases[] = {
        {"escapes: quotes, backslash, controls, <>, U+2028; UTF-8 and &= kept",
         R"({"userName":"\"\\\b\u0001\u007f\u003c\u003e&=\u2028é"})",
         [](ReportBugMsg* m) { m->set_username("\"\\\b\x01\x7f<>&=\xe2\x80\xa8\xc3\xa9"); }},
        {"64-bit integers quoted, 32-bit ones not, doubles shortest that reads back",
         R"({"userId":4294967295,"exp":0.1,"gold":"-9223372036854775808","towerExp":1e+21,"towerMagicCore":0.30000000000000004})",
         [](ReportBugMsg* m) {
             // The largest 32-bit unsigned value is still written as a bare number, while the
             // 64-bit one below is quoted.
             m->set_userid(4294967295u);
             m->set_exp(0.1);
             m->set_gold(std::numeric_limits<std::int64_t>::min());
             m->set_towerexp(1e21);
             // The sum is not exactly 0.3 in binary, and it takes 17 digits to read the same
             // double back.
             m->set_towermagiccore(0.1 + 0.2);
         }},
        {"zeros left out, lists kept", R"({"lastTop10ErrLog":["",""]})",
         [](ReportBugMsg* m) {
             // A plain field set to 0 looks the same as one never set and is left out. Empty
             // strings in a list are elements and stay.
             m->set_userid(0);
             m->add_lasttop10errlog("");
             m->add_lasttop10errlog("");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new message for each case, so no field carries over from the one before.
        ReportBugMsg m;
        c.set(&m);
        EXPECT_EQ(SchemaCodec::ToJson(m), c.expected);
        EXPECT_EQ(JsonPrint::Reference(m), c.expected);
    }

    Orvex::Config::CriticalChance chance;
    const auto floats = [&](float min, float max) {
        // Both fields are set on each call, so the shared message keeps nothing from the previous
        // one.
        chance.set_minimum(min);
        chance.set_maximum(max);
        return SchemaCodec::ToJson(chance);
    };
    // Floats are printed with the digits a float needs: 0.1 and not the longer digits of the same
    // value as a double.
    EXPECT_EQ(floats(0.1f, 1.00000012f), R"({"Minimum":0.1,"Maximum":1.00000012})");
    // -0 equals 0 in a comparison, yet it is printed and not left out as a default.
    EXPECT_EQ(floats(-0.0f, 1e21f), R"({"Minimum":-0,"Maximum":1e+21})");
    // Written as strings, because JSON has no numbers for them.
    EXPECT_EQ(floats(std::nanf(""), -std::numeric_limits<float>::infinity()),
              R"({"Minimum":"NaN","Maximum":"-Infinity"})");

    // Ordered maps as objects, written by nlohmann: its escaping and its number forms.
    LoginMsg login;
    login.set_version(-1);
    login.mutable_servertime()->set_seconds(1704164645);
    // 120000000 nanos are .12 s and print as .120, in a group of three digits.
    login.mutable_servertime()->set_nanos(120000000);
    auto* e = login.add_extraparam();
    e->set_key("<a>");
    e->set_value("\xe2\x80\xa8\x01");
    // An entry without a key is stored under the empty name.
    login.add_extraparam()->set_value("no key");
    // Repeats the first key without a value. The later entry wins, so the value becomes empty, but
    // the key keeps its first place in the object.
    login.add_extraparam()->set_key("<a>");
    EXPECT_EQ(SchemaCodec::ToJson(login),
              "{\"Version\":-1,\"ServerTime\":\"2024-01-02T03:04:05.120Z\","
              "\"ExtraParam\":{\"<a>\":\"\",\"\":\"no key\"}}");
}

// Invalid UTF-8 (which protobuf prints with bytes dropped and nlohmann refuses to read back) gives
// what the reference gives, error or text.
TEST(JsonPrintTest, InvalidUtf8PrintsAsTheReference) {
    // The samples break UTF-8 in several ways, for instance a sequence cut off at the end of the
    // text or interrupted by a plain character.
    for (const char* bad : {"\x80", "a\xc3", "\xc3(", "\xc0\x80", "\xc1\xbf", "\xed\xa0\x80",
                            "\xf4\x90\x80\x80", "\xff", "ok\xe2\x82"}) {
        SCOPED_TRACE(bad);
        Orvex::Message::ReportBugMsg report;
        // First in a plain string field of a message without an object map.
        report.set_username(bad);
        ExpectSame(report);
        LoginMsg login;
        auto* e = login.add_extraparam();
        // Then as a key in an ordered map, and below as a value under a valid key, so that each
        // place is tested by itself.
        e->set_key(bad);
        e->set_value("v");
        ExpectSame(login);
        login.mutable_extraparam(0)->set_key("k");
        login.mutable_extraparam(0)->set_value(bad);
        ExpectSame(login);
    }
}

// A schema of its own for what the project's schemas do not hold: a type nested in itself past
// protobuf's recursion limit, and an ordered map keyed by doubles.
TEST(JsonPrintTest, DeepNestingAndFloatingKeysPrintAsTheReference) {
    pb::FileDescriptorProto file;
    // The schema is read from text at run time, so no generated class exists and the messages are
    // built dynamically. Node holds itself through Child, and WeirdEntry has the key and value
    // shape of a map entry.
    ASSERT_TRUE(pb::TextFormat::ParseFromString(R"(
        name: "json_print_test.proto" package: "jsonprinttest" syntax: "proto3"
        message_type {
          name: "Node"
          field { name: "Child" number: 1 label: LABEL_OPTIONAL type: TYPE_MESSAGE
                  type_name: ".jsonprinttest.Node" json_name: "Child" }
          field { name: "V" number: 2 label: LABEL_OPTIONAL type: TYPE_INT32 json_name: "V" }
          field { name: "Weird" number: 3 label: LABEL_REPEATED type: TYPE_MESSAGE
                  type_name: ".jsonprinttest.Node.WeirdEntry" json_name: "Weird" }
          nested_type {
            name: "WeirdEntry"
            field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_DOUBLE json_name: "key" }
            field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_MESSAGE
                    type_name: ".jsonprinttest.Node" json_name: "value" }
          }
        })",
                                                &file));
    // Declared before the factory and the messages, so it is destroyed after them; they use its
    // descriptors until the end.
    pb::DescriptorPool pool;
    const pb::FileDescriptor* built = pool.BuildFile(file);
    ASSERT_NE(built, nullptr);
    const pb::Descriptor* node = built->FindMessageTypeByName("Node");
    // If this shape were not recognised as an ordered map, the last part of the test would only
    // check an ordinary list.
    ASSERT_TRUE(SchemaCodec::IsOrderedMapField(node->FindFieldByName("Weird")));
    pb::DynamicMessageFactory factory(&pool);
    // The prototype belongs to the factory. Messages made from it are owned by the test.
    const pb::Message* prototype = factory.GetPrototype(node);
    const pb::FieldDescriptor* child = node->FindFieldByName("Child");
    const pb::FieldDescriptor* v = node->FindFieldByName("V");
    // The values lie close around the limit and far beyond it: 31 nested messages are still
    // printed directly, 32 are not.
    for (int depth : {5, 31, 32, 33, 70, 120}) {
        SCOPED_TRACE(depth);
        std::unique_ptr<pb::Message> root(prototype->New());
        pb::Message* at = root.get();
        // Each round numbers the current node and steps into a new child, so the root has depth
        // messages below it and the innermost one stays empty.
        for (int i = 0; i < depth; ++i) {
            at->GetReflection()->SetInt32(at, v, i);
            at = at->GetReflection()->MutableMessage(at, child);
        }
        ExpectSame(*root);
        std::string text;
        // False means that Print declined, not that the result is wrong: ExpectSame has just shown
        // that ToJson agrees with the reference at this depth too.
        EXPECT_EQ(JsonPrint::Print(*root, &text), depth < 32);
    }
    std::unique_ptr<pb::Message> keyed(prototype->New());
    const pb::FieldDescriptor* weird = node->FindFieldByName("Weird");
    // Each key becomes the name of an object member, so the way a double is turned into text
    // decides the name. The samples include a negative zero and a value that needs an exponent.
    for (double key : {1.5, -0.0, 1e21, 0.1}) {
        pb::Message* entry = keyed->GetReflection()->AddMessage(keyed.get(), weird);
        // Field 0 of the entry is its key. The value is left unset.
        entry->GetReflection()->SetDouble(entry, entry->GetDescriptor()->field(0), key);
    }
    ExpectSame(*keyed);
}

// The replies the local server and the client print most take the printer, not the reference.
TEST(JsonPrintTest, HotMessagesTakeThePrinter) {
    // A time and an ordered map entry in one message: both have special forms, and Print must
    // still handle them without declining.
    LoginMsg login;
    login.mutable_servertime()->set_seconds(5);
    auto* e = login.add_extraparam();
    e->set_key("a");
    e->set_value("b");
    std::string text;
    EXPECT_TRUE(JsonPrint::Print(login, &text));
    // A well-known type at the top has its own form: the reference's.
    google::protobuf::Struct s;
    (*s.mutable_fields())["a"].set_number_value(1);
    // Declining must not be visible to a caller: ToJson below still gives the right text.
    EXPECT_FALSE(JsonPrint::Print(s, &text));
    EXPECT_EQ(SchemaCodec::ToJson(s), R"({"a":1})");
}

}  // namespace
}  // namespace Orvex::Data
