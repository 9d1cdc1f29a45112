#include "framework/schema/SchemaCodec.h"

#include <cstdint>
#include <memory>
#include <mutex>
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
