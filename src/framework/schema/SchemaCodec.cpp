#include "framework/schema/SchemaCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/type_resolver_util.h>
#include <google/protobuf/wire_format.h>
#include <google/protobuf/wire_format_lite.h>
#include <nlohmann/json.hpp>

#include "framework/schema/JsonPrint.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {
namespace {

namespace pb = google::protobuf;
using Json = nlohmann::ordered_json;

// protoc's name for the entry type of a map field.
std::string MapEntryName(const std::string& fieldName) {
    std::string result;
    bool capNext = true;
    for (char c : fieldName) {
        if (c == '_') {
            capNext = true;
        } else if (capNext) {
            result.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            capNext = false;
        } else {
            result.push_back(c);
        }
    }
    return result + "Entry";
}

bool IsWellKnown(const pb::Descriptor* type) {
    return type->file()->name().rfind("google/protobuf/", 0) == 0;
}

// What Normalize has to visit in messages of one type; computed once per type.
struct TypeWork {
    bool needed = false;                               // anything to do inside this type at all
    std::vector<const pb::FieldDescriptor*> maps;      // ordered map fields
    std::vector<bool> visitValues;                     // per map: its message values need work too
    std::vector<const pb::FieldDescriptor*> children;  // other message fields whose type needs work
    bool walk =
        false;  // the binary parse walks the fields: the type has defaults or holds a record with them
};

class WorkCache {
public:
    std::shared_ptr<const TypeWork> For(const pb::Descriptor* type) {
        std::lock_guard guard(lock_);
        std::uint64_t generation = RecordDefaults::Generation();
        if (generation != generation_) {
            work_.clear();
            generation_ = generation;
        }
        return Compute(type);
    }

private:
    // Whether found(field) holds for some field of the types reachable from start through message
    // fields (well-known types aside), start included.
    template <class Found>
    static bool AnyField(const pb::Descriptor* start, Found found) {
        std::unordered_set<const pb::Descriptor*> seen{start};
        std::vector<const pb::Descriptor*> stack{start};
        while (!stack.empty()) {
            const pb::Descriptor* t = stack.back();
            stack.pop_back();
            for (int i = 0; i < t->field_count(); ++i) {
                const pb::FieldDescriptor* f = t->field(i);
                if (found(f))
                    return true;
                if (f->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE ||
                    IsWellKnown(f->message_type()))
                    continue;
                if (seen.insert(f->message_type()).second)
                    stack.push_back(f->message_type());
            }
        }
        return false;
    }

    static bool HoldsDefaults(const pb::FieldDescriptor* f) {
        return f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE &&
               !IsWellKnown(f->message_type()) && RecordDefaults::Has(f->message_type());
    }

    // Some record with defaults is reachable through the type's message fields.
    static bool ReachesDefaults(const pb::Descriptor* start) {
        return AnyField(start, &HoldsDefaults);
    }

    // A type needs work when some type reachable from it has an ordered map or defaults.
    static bool Reaches(const pb::Descriptor* start) {
        return AnyField(start, [](const pb::FieldDescriptor* f) {
            return SchemaCodec::IsOrderedMapField(f) || HoldsDefaults(f);
        });
    }

    std::shared_ptr<const TypeWork> Compute(const pb::Descriptor* type) {
        auto it = work_.find(type);
        if (it != work_.end())
            return it->second;
        auto made = std::make_shared<TypeWork>();
        TypeWork& w = *made;
        w.needed = Reaches(type);
        w.walk = RecordDefaults::Has(type) || ReachesDefaults(type);
        if (w.needed) {
            for (int i = 0; i < type->field_count(); ++i) {
                const pb::FieldDescriptor* f = type->field(i);
                if (f->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE ||
                    IsWellKnown(f->message_type()))
                    continue;
                if (SchemaCodec::IsOrderedMapField(f)) {
                    w.maps.push_back(f);
                    const pb::FieldDescriptor* value = f->message_type()->field(1);
                    const bool messageValue =
                        value->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE &&
                        !IsWellKnown(value->message_type());
                    w.visitValues.push_back(messageValue && Reaches(value->message_type()));
                } else if (Reaches(f->message_type())) {
                    w.children.push_back(f);
                }
            }
        }
        work_.emplace(type, made);
        return made;
    }

    std::mutex lock_;
    std::uint64_t generation_ = 0;
    std::unordered_map<const pb::Descriptor*, std::shared_ptr<const TypeWork>> work_;
};

WorkCache& Cache() {
    static WorkCache* cache = new WorkCache();
    return *cache;
}

void NormalizeMessage(pb::Message* m);

template <class Key>
void Dedupe(pb::Message* m, const pb::FieldDescriptor* f,
            Key (*keyOf)(const pb::Message&, const pb::FieldDescriptor*)) {
    const pb::Reflection* r = m->GetReflection();
    const int n = r->FieldSize(*m, f);
    if (n < 2)
        return;
    const pb::FieldDescriptor* keyField = f->message_type()->field(0);
    // Keys in rising order (most tables) hold no duplicate: no index needed.
    bool rising = true;
    Key previous = keyOf(r->GetRepeatedMessage(*m, f, 0), keyField);
    for (int i = 1; i < n && rising; ++i) {
        Key key = keyOf(r->GetRepeatedMessage(*m, f, i), keyField);
        rising = previous < key;
        previous = std::move(key);
    }
    if (rising)
        return;
    std::unordered_map<Key, int> first;
    first.reserve(static_cast<std::size_t>(n));
    std::vector<bool> drop;
    for (int i = 0; i < n; ++i) {
        auto [it, inserted] =
            first.try_emplace(keyOf(r->GetRepeatedMessage(*m, f, i), keyField), i);
        if (!inserted) {
            // The later entry moves into the first one's place; the older value is dropped.
            r->SwapElements(m, f, it->second, i);
            if (drop.empty())
                drop.resize(static_cast<std::size_t>(n), false);
            drop[static_cast<std::size_t>(i)] = true;
        }
    }
    if (drop.empty())
        return;
    int w = 0;
    for (int i = 0; i < n; ++i) {
        if (drop[static_cast<std::size_t>(i)])
            continue;
        if (w != i)
            r->SwapElements(m, f, w, i);
        ++w;
    }
    for (int i = w; i < n; ++i)
        r->RemoveLast(m, f);
}

std::uint64_t IntegerKey(const pb::Message& entry, const pb::FieldDescriptor* k) {
    const pb::Reflection* r = entry.GetReflection();
    switch (k->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(r->GetInt32(entry, k)));
        case pb::FieldDescriptor::CPPTYPE_INT64:
            return static_cast<std::uint64_t>(r->GetInt64(entry, k));
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            return r->GetUInt32(entry, k);
        case pb::FieldDescriptor::CPPTYPE_UINT64:
            return r->GetUInt64(entry, k);
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            return r->GetBool(entry, k) ? 1 : 0;
        default:
            return 0;
    }
}

std::string StringKey(const pb::Message& entry, const pb::FieldDescriptor* k) {
    return entry.GetReflection()->GetString(entry, k);
}

void NormalizeMessage(pb::Message* m) {
    const std::shared_ptr<const TypeWork> found = Cache().For(m->GetDescriptor());
    const TypeWork& work = *found;
    if (!work.needed)
        return;
    const pb::Reflection* r = m->GetReflection();
    for (std::size_t mapIndex = 0; mapIndex < work.maps.size(); ++mapIndex) {
        const pb::FieldDescriptor* f = work.maps[mapIndex];
        if (f->message_type()->field(0)->cpp_type() == pb::FieldDescriptor::CPPTYPE_STRING) {
            Dedupe<std::string>(m, f, &StringKey);
        } else {
            Dedupe<std::uint64_t>(m, f, &IntegerKey);
        }
        if (!work.visitValues[mapIndex])
            continue;
        const pb::FieldDescriptor* value = f->message_type()->field(1);
        const int n = r->FieldSize(*m, f);
        for (int i = 0; i < n; ++i) {
            pb::Message* entry = r->MutableRepeatedMessage(m, f, i);
            const pb::Reflection* er = entry->GetReflection();
            if (er->HasField(*entry, value))
                NormalizeMessage(er->MutableMessage(entry, value));
        }
    }
    for (const pb::FieldDescriptor* f : work.children) {
        if (f->is_repeated()) {
            const int n = r->FieldSize(*m, f);
            for (int i = 0; i < n; ++i)
                NormalizeMessage(r->MutableRepeatedMessage(m, f, i));
        } else if (r->HasField(*m, f)) {
            NormalizeMessage(r->MutableMessage(m, f));
        }
    }
}

// ---- Binary: records with defaults get them when they are created, before their bytes merge in ----

bool WalkMerge(pb::io::CodedInputStream* in, pb::Message* m);

// A known field's entry arrives with the wire type the field is read with (packed or not for lists).
bool WireTypeFits(const pb::FieldDescriptor* f, pb::internal::WireFormatLite::WireType wireType) {
    using Lite = pb::internal::WireFormatLite;
    if (pb::internal::WireFormat::WireTypeForFieldType(f->type()) == wireType)
        return true;
    return f->is_packable() && wireType == Lite::WIRETYPE_LENGTH_DELIMITED;
}

// One length-delimited entry of a message field: the element or sub-record it merges into is
// created with its defaults first, so zeros written explicitly override them as at the top level.
bool MergeSubRecord(pb::io::CodedInputStream* in, pb::Message* m, const pb::FieldDescriptor* f) {
    const pb::Reflection* r = m->GetReflection();
    pb::Message* sub = nullptr;
    if (f->is_repeated()) {
        sub = r->AddMessage(m, f);
        RecordDefaults::Apply(sub);
    } else {
        const bool fresh = !r->HasField(*m, f);
        sub = r->MutableMessage(m, f);
        if (fresh)
            RecordDefaults::Apply(sub);
    }
    std::uint32_t length = 0;
    if (!in->ReadVarint32(&length))
        return false;
    const auto [limit, budget] = in->IncrementRecursionDepthAndPushLimit(static_cast<int>(length));
    if (budget < 0 || !WalkMerge(in, sub))
        return false;
    return in->DecrementRecursionDepthAndPopLimit(limit);
}

// A record with defaults drops entries of unknown numbers and of wrong wire types (writing it again
// leaves them out); other messages keep them as protobuf does.
bool WalkMerge(pb::io::CodedInputStream* in, pb::Message* m) {
    using Lite = pb::internal::WireFormatLite;
    const pb::Descriptor* type = m->GetDescriptor();
    const bool dropsUnknown = RecordDefaults::Has(type);
    for (;;) {
        const std::uint32_t tag = in->ReadTag();
        if (tag == 0)
            return true;
        const pb::FieldDescriptor* f =
            type->FindFieldByNumber(static_cast<int>(Lite::GetTagFieldNumber(tag)));
        const Lite::WireType wireType = Lite::GetTagWireType(tag);
        if (f == nullptr || !WireTypeFits(f, wireType)) {
            if (dropsUnknown) {
                if (!Lite::SkipField(in, tag))
                    return false;
                continue;
            }
        } else if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE &&
                   !IsWellKnown(f->message_type()) && wireType == Lite::WIRETYPE_LENGTH_DELIMITED &&
                   Cache().For(f->message_type())->walk) {
            if (!MergeSubRecord(in, m, f))
                return false;
            continue;
        }
        if (!pb::internal::WireFormat::ParseAndMergeField(tag, f, m, in))
            return false;
    }
}

// ---- JSON: protobuf's mapping, with ordered maps turned between object and entry-array form ----

const pb::FieldDescriptor* FindJsonField(const pb::Descriptor* type, const std::string& name) {
    for (int i = 0; i < type->field_count(); ++i) {
        const pb::FieldDescriptor* f = type->field(i);
        if (f->json_name() == name || f->name() == name)
            return f;
    }
    return nullptr;
}

bool IsPlainMessageField(const pb::FieldDescriptor* f) {
    return f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE && !IsWellKnown(f->message_type());
}

void ObjectMapsToEntries(const pb::Descriptor* type, Json& object);

void ValueToEntries(const pb::FieldDescriptor* valueField, Json& value) {
    if (IsPlainMessageField(valueField) && value.is_object())
        ObjectMapsToEntries(valueField->message_type(), value);
}

void ObjectMapsToEntries(const pb::Descriptor* type, Json& object) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const pb::FieldDescriptor* f = FindJsonField(type, it.key());
        if (f == nullptr || it.value().is_null())
            continue;
        Json& v = it.value();
        if (SchemaCodec::IsOrderedMapField(f)) {
            const pb::FieldDescriptor* keyField = f->message_type()->field(0);
            const pb::FieldDescriptor* valueField = f->message_type()->field(1);
            if (v.is_object()) {
                Json entries = Json::array();
                for (auto e = v.begin(); e != v.end(); ++e) {
                    Json entry = Json::object();
                    if (keyField->cpp_type() == pb::FieldDescriptor::CPPTYPE_BOOL) {
                        if (e.key() != "true" && e.key() != "false")
                            throw SchemaError("invalid map key \"" + e.key() + "\"");
                        entry["key"] = e.key() == "true";
                    } else {
                        entry["key"] = e.key();  // integers are accepted in quoted form
                    }
                    Json value = e.value();
                    ValueToEntries(valueField, value);
                    entry["value"] = std::move(value);
                    entries.push_back(std::move(entry));
                }
                v = std::move(entries);
            } else if (v.is_array()) {
                for (Json& entry : v) {
                    if (entry.is_object() && entry.contains("value"))
                        ValueToEntries(valueField, entry["value"]);
                }
            }
        } else if (IsPlainMessageField(f)) {
            if (f->is_repeated() && v.is_array()) {
                for (Json& element : v) {
                    if (element.is_object())
                        ObjectMapsToEntries(f->message_type(), element);
                }
            } else if (v.is_object()) {
                ObjectMapsToEntries(f->message_type(), v);
            }
        }
    }
}

// The JSON value of a field left at its default, as protobuf's JSON form writes it.
Json DefaultJson(const pb::FieldDescriptor* f) {
    switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            return Json::object();
        case pb::FieldDescriptor::CPPTYPE_STRING:
            return "";
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            return false;
        case pb::FieldDescriptor::CPPTYPE_INT64:
        case pb::FieldDescriptor::CPPTYPE_UINT64:
            return "0";
        case pb::FieldDescriptor::CPPTYPE_ENUM:
            return f->enum_type()->FindValueByNumber(0) != nullptr
                       ? Json(f->enum_type()->FindValueByNumber(0)->name())
                       : Json(0);
        default:
            return 0;
    }
}

std::string KeyText(const Json& key) {
    if (key.is_string())
        return key.get<std::string>();
    if (key.is_boolean())
        return key.get<bool>() ? "true" : "false";
    return key.dump();
}

void EntriesToObjectMaps(const pb::Descriptor* type, Json& object) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const pb::FieldDescriptor* f = FindJsonField(type, it.key());
        if (f == nullptr)
            continue;
        Json& v = it.value();
        if (SchemaCodec::IsOrderedMapField(f) && v.is_array()) {
            const pb::FieldDescriptor* keyField = f->message_type()->field(0);
            const pb::FieldDescriptor* valueField = f->message_type()->field(1);
            Json result = Json::object();
            for (Json& entry : v) {
                std::string key =
                    entry.contains("key") ? KeyText(entry["key"]) : KeyText(DefaultJson(keyField));
                Json value =
                    entry.contains("value") ? std::move(entry["value"]) : DefaultJson(valueField);
                if (IsPlainMessageField(valueField) && value.is_object())
                    EntriesToObjectMaps(valueField->message_type(), value);
                result[key] = std::move(value);
            }
            v = std::move(result);
        } else if (IsPlainMessageField(f)) {
            if (v.is_array()) {
                for (Json& element : v) {
                    if (element.is_object())
                        EntriesToObjectMaps(f->message_type(), element);
                }
            } else if (v.is_object()) {
                EntriesToObjectMaps(f->message_type(), v);
            }
        }
    }
}

// ---- JSON straight to the message: one tree, no second parse ----
//
// The common replies (objects of scalars, enums, lists, ordered maps and records) are set from the
// tree by reflection exactly as protobuf's JSON mapping followed by the binary merge would set them.
// Anything else (well-known types, bytes, protobuf maps, oneofs, nulls in lists, numbers in text
// other than plain integers, unknown enum names, a field named twice, any value protobuf would
// refuse) is left to that reference path, checked before the message is touched: its results and its
// errors stay the reference's.

// A plain integer in text form as protobuf's mapping reads 64-bit values: an optional minus and
// digits, no leading zero.
template <class Int>
bool IntegerText(const std::string& text, Int* out) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        if (!std::is_signed_v<Int>)
            return false;
        at = 1;
    }
    if (at == text.size() || text.size() - at > 20 || (text[at] == '0' && text.size() - at > 1))
        return false;
    std::uint64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (UINT64_MAX - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if constexpr (std::is_signed_v<Int>) {
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) + (negative ? 1u : 0u);
        if (magnitude > limit)
            return false;
        *out = negative ? static_cast<Int>(0 - magnitude) : static_cast<Int>(magnitude);
        if (negative && magnitude == 0)
            return false;  // "-0": left to the reference
    } else {
        if (magnitude > std::numeric_limits<Int>::max())
            return false;
        *out = static_cast<Int>(magnitude);
    }
    return true;
}

template <class Int>
bool IntegerValue(const Json& v, Int* out) {
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            return false;
        *out = static_cast<Int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        if constexpr (std::is_signed_v<Int>) {
            if (i < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
                i > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
                return false;
        } else {
            if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<Int>::max())
                return false;
        }
        *out = static_cast<Int>(i);
        return true;
    }
    if (v.is_string())
        return IntegerText(v.get_ref<const std::string&>(), out);
    return false;
}

bool FloatingValue(const Json& v, bool single, double* out) {
    if (!v.is_number())
        return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || (single && std::fabs(d) > std::numeric_limits<float>::max()))
        return false;
    *out = d;
    return true;
}

// A timestamp in the form protobuf's mapping writes it ("2024-01-02T03:04:05.5Z": UTC, up to nine
// digits of fraction); other forms (offsets) are the reference's.
bool TimestampText(const std::string& t, std::int64_t* seconds, std::int32_t* nanos) {
    const auto digits = [&](std::size_t at, std::size_t n, int* out) {
        int value = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            value = value * 10 + (t[i] - '0');
        }
        *out = value;
        return true;
    };
    if (t.size() < 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
        t[16] != ':' || t.back() != 'Z')
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(0, 4, &year) || !digits(5, 2, &month) || !digits(8, 2, &day) ||
        !digits(11, 2, &hour) || !digits(14, 2, &minute) || !digits(17, 2, &second))
        return false;
    int fraction = 0;
    if (t.size() > 20) {
        const std::size_t n = t.size() - 21;
        if (t[19] != '.' || n < 1 || n > 9 || !digits(20, n, &fraction))
            return false;
        for (std::size_t i = n; i < 9; ++i)
            fraction *= 10;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int DaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > DaysIn[month - 1] + (month == 2 && leap ? 1 : 0) || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    // Days from the civil date (proleptic Gregorian), 1970-01-01 being day 0.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
    *seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    *nanos = fraction;
    return true;
}

// A type's fields by JSON name and by field name, as FindJsonField finds them (the first field in
// declaration order whose either name matches); made once per type, then read without a lock.
class FieldNames {
public:
    explicit FieldNames(const pb::Descriptor* type) {
        for (int i = type->field_count() - 1; i >= 0; --i) {
            const pb::FieldDescriptor* f = type->field(i);
            byName_[f->json_name()] = f;
            byName_[f->name()] = f;
        }
    }
    const pb::FieldDescriptor* Find(const std::string& name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }

    static const FieldNames& For(const pb::Descriptor* type) {
        static std::mutex lock;
        static auto* tables =
            new std::unordered_map<const pb::Descriptor*, std::unique_ptr<const FieldNames>>();
        std::lock_guard guard(lock);
        auto& table = (*tables)[type];
        if (!table)
            table = std::make_unique<const FieldNames>(type);
        return *table;
    }

private:
    std::unordered_map<std::string, const pb::FieldDescriptor*> byName_;
};

bool FillMessage(const pb::Descriptor* type, const Json& object, pb::Message* m);

// One value of a field (an element of a list when the field repeats); with m null only checked.
bool FillValue(const pb::FieldDescriptor* f, const Json& v, pb::Message* m) {
    const pb::Reflection* r = m != nullptr ? m->GetReflection() : nullptr;
    const bool list = f->is_repeated();
    switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: {
            std::int32_t x = 0;
            if (!IntegerValue(v, &x))
                return false;
            if (r)
                list ? r->AddInt32(m, f, x) : r->SetInt32(m, f, x);
            return true;
        }
        case pb::FieldDescriptor::CPPTYPE_INT64: {
            std::int64_t x = 0;
            if (!IntegerValue(v, &x))
                return false;
            if (r)
                list ? r->AddInt64(m, f, x) : r->SetInt64(m, f, x);
            return true;
        }
        case pb::FieldDescriptor::CPPTYPE_UINT32: {
            std::uint32_t x = 0;
            if (!IntegerValue(v, &x))
                return false;
            if (r)
                list ? r->AddUInt32(m, f, x) : r->SetUInt32(m, f, x);
            return true;
        }
        case pb::FieldDescriptor::CPPTYPE_UINT64: {
            std::uint64_t x = 0;
            if (!IntegerValue(v, &x))
                return false;
            if (r)
                list ? r->AddUInt64(m, f, x) : r->SetUInt64(m, f, x);
            return true;
        }
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        case pb::FieldDescriptor::CPPTYPE_FLOAT: {
            const bool single = f->cpp_type() == pb::FieldDescriptor::CPPTYPE_FLOAT;
            double x = 0;
            if (!FloatingValue(v, single, &x))
                return false;
            if (r && single)
                list ? r->AddFloat(m, f, static_cast<float>(x))
                     : r->SetFloat(m, f, static_cast<float>(x));
            if (r && !single)
                list ? r->AddDouble(m, f, x) : r->SetDouble(m, f, x);
            return true;
        }
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            if (!v.is_boolean())
                return false;
            if (r)
                list ? r->AddBool(m, f, v.get<bool>()) : r->SetBool(m, f, v.get<bool>());
            return true;
        case pb::FieldDescriptor::CPPTYPE_STRING:
            if (f->type() == pb::FieldDescriptor::TYPE_BYTES || !v.is_string())
                return false;
            if (r)
                list ? r->AddString(m, f, v.get<std::string>())
                     : r->SetString(m, f, v.get<std::string>());
            return true;
        case pb::FieldDescriptor::CPPTYPE_ENUM: {
            const pb::EnumValueDescriptor* e = nullptr;
            if (v.is_string()) {
                e = f->enum_type()->FindValueByName(v.get_ref<const std::string&>());
            } else if (v.is_number_integer() || v.is_number_unsigned()) {
                std::int32_t number = 0;
                if (IntegerValue(v, &number))
                    e = f->enum_type()->FindValueByNumber(number);
            }
            if (e == nullptr)
                return false;
            if (r)
                list ? r->AddEnum(m, f, e) : r->SetEnum(m, f, e);
            return true;
        }
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: {
            if (f->message_type()->well_known_type() == pb::Descriptor::WELLKNOWNTYPE_TIMESTAMP) {
                std::int64_t seconds = 0;
                std::int32_t nanos = 0;
                if (!v.is_string() ||
                    !TimestampText(v.get_ref<const std::string&>(), &seconds, &nanos))
                    return false;
                if (r) {
                    pb::Message* t = list ? r->AddMessage(m, f) : r->MutableMessage(m, f);
                    const pb::Reflection* tr = t->GetReflection();
                    const pb::Descriptor* td = t->GetDescriptor();
                    tr->SetInt64(t, td->field(0), seconds);
                    tr->SetInt32(t, td->field(1), nanos);
                }
                return true;
            }
            if (!IsPlainMessageField(f) || !v.is_object())
                return false;
            pb::Message* sub = nullptr;
            if (r) {
                // Created with its defaults, as the binary merge creates a record.
                if (list) {
                    sub = r->AddMessage(m, f);
                    RecordDefaults::Apply(sub);
                } else {
                    const bool fresh = !r->HasField(*m, f);
                    sub = r->MutableMessage(m, f);
                    if (fresh)
                        RecordDefaults::Apply(sub);
                }
            }
            return FillMessage(f->message_type(), v, sub);
        }
    }
    return false;
}

// An ordered map given as an object: each member one entry, in order.
bool FillMapObject(const pb::FieldDescriptor* f, const Json& object, pb::Message* m) {
    const pb::FieldDescriptor* keyField = f->message_type()->field(0);
    const pb::FieldDescriptor* valueField = f->message_type()->field(1);
    if (keyField->cpp_type() == pb::FieldDescriptor::CPPTYPE_BOOL ||
        keyField->cpp_type() == pb::FieldDescriptor::CPPTYPE_ENUM ||
        keyField->type() == pb::FieldDescriptor::TYPE_BYTES || valueField->is_repeated())
        return false;
    const pb::Reflection* r = m != nullptr ? m->GetReflection() : nullptr;
    Json key;
    for (auto e = object.begin(); e != object.end(); ++e) {
        if (e.value().is_null())
            return false;
        pb::Message* entry = nullptr;
        if (r) {
            entry = r->AddMessage(m, f);
            RecordDefaults::Apply(entry);
        }
        key = e.key();
        if (!FillValue(keyField, key, entry) || !FillValue(valueField, e.value(), entry))
            return false;
    }
    return true;
}

bool FillMessage(const pb::Descriptor* type, const Json& object, pb::Message* m) {
    // Fields set so far in this object (a field named twice, or two members of one oneof, are the
    // reference's to judge). Checked once, before the message is touched.
    const bool checking = m == nullptr;
    std::vector<const pb::FieldDescriptor*> seen;
    const FieldNames& names = FieldNames::For(type);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const pb::FieldDescriptor* f = names.Find(it.key());
        if (f == nullptr)
            continue;
        const Json& v = it.value();
        if (checking) {
            if (f->is_map() || f->real_containing_oneof() != nullptr)
                return false;
            if (std::find(seen.begin(), seen.end(), f) != seen.end())
                return false;
            seen.push_back(f);
        }
        if (v.is_null()) {
            if (f->is_repeated())
                return false;
            continue;
        }
        if (SchemaCodec::IsOrderedMapField(f) && v.is_object()) {
            if (!FillMapObject(f, v, m))
                return false;
        } else if (f->is_repeated()) {
            if (!v.is_array())
                return false;
            for (const Json& element : v) {
                if (element.is_null() || !FillValue(f, element, m))
                    return false;
            }
        } else if (!FillValue(f, v, m)) {
            return false;
        }
    }
    return true;
}

pb::util::TypeResolver* Resolver() {
    static pb::util::TypeResolver* resolver = pb::util::NewTypeResolverForDescriptorPool(
        "type.googleapis.com", pb::DescriptorPool::generated_pool());
    return resolver;
}

}  // namespace

bool SchemaCodec::IsOrderedMapField(const pb::FieldDescriptor* field) {
    if (!field->is_repeated() || field->is_map() ||
        field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) {
        return false;
    }
    const pb::Descriptor* entry = field->message_type();
    if (entry->containing_type() != field->containing_type() || entry->field_count() != 2)
        return false;
    const pb::FieldDescriptor* key = entry->field(0);
    const pb::FieldDescriptor* value = entry->field(1);
    return entry->name() == MapEntryName(field->name()) && key->name() == "key" &&
           key->number() == 1 && !key->is_repeated() && value->name() == "value" &&
           value->number() == 2 && !value->is_repeated();
}

void SchemaCodec::Normalize(pb::Message* message) {
    NormalizeMessage(message);
}

void SchemaCodec::MergeBinary(std::string_view bytes, pb::Message* message) {
    pb::io::ArrayInputStream stream(bytes.data(), static_cast<int>(bytes.size()));
    pb::io::CodedInputStream input(&stream);
    const bool walk = Cache().For(message->GetDescriptor())->walk;
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !(walk ? WalkMerge(&input, message) : message->MergeFromCodedStream(&input)) ||
        !input.ConsumedEntireMessage()) {
        throw SchemaError("malformed " + message->GetDescriptor()->full_name() + " bytes");
    }
    Normalize(message);
}

void SchemaCodec::MergeJson(std::string_view json, pb::Message* message) {
    const pb::Descriptor* type = message->GetDescriptor();
    Json document = Json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw SchemaError("malformed " + type->full_name() + " JSON");
    }
    // A well-known type (a Struct push) has its own JSON form: protobuf's mapping reads it.
    if (!IsWellKnown(type) && FillMessage(type, document, nullptr)) {
        FillMessage(type, document, message);
        Normalize(message);
        return;
    }
    ObjectMapsToEntries(type, document);
    pb::util::JsonParseOptions options;
    options.ignore_unknown_fields = true;
    std::string binary;
    pb::util::Status status = pb::util::JsonToBinaryString(
        Resolver(), "type.googleapis.com/" + type->full_name(), document.dump(), &binary, options);
    if (!status.ok())
        throw SchemaError(type->full_name() + " JSON: " + status.ToString());
    MergeBinary(binary, message);
}

std::string SchemaCodec::ToJson(const pb::Message& message) {
    std::string text;
    if (JsonPrint::Print(message, &text))
        return text;
    return JsonPrint::Reference(message);
}

bool JsonPrint::TakesObjectMaps(const pb::Descriptor* type) {
    return Cache().For(type)->needed;
}

std::string JsonPrint::Reference(const pb::Message& message) {
    std::string text;
    pb::util::JsonPrintOptions options;
    pb::util::Status status = pb::util::MessageToJsonString(message, &text, options);
    if (!status.ok())
        throw SchemaError(message.GetDescriptor()->full_name() + " to JSON: " + status.ToString());
    if (!Cache().For(message.GetDescriptor())->needed)
        return text;
    Json document = Json::parse(text);
    EntriesToObjectMaps(message.GetDescriptor(), document);
    return document.dump();
}

}  // namespace Orvex::Data
