// The converter from generated messages to the client's records by member name: each member of a
// record's member table takes the message field whose property name (the field name with its first
// letter raised) is the member's name, by the kind rules of the fill. Used by the login fill, the
// reward appliers, the summary and loadout conversions and the feature replies.
#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/timestamp.pb.h>

#include "framework/ClientTime.h"
#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

namespace proto2local {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// The field of `type` whose property name is `name` (cached per message type), else null.
const FieldDescriptor* FindField(const google::protobuf::Descriptor& type, std::string_view name);
// The engine error log line of a failed collection copy.
void LogCopyFailure(const std::exception& failure);

// These traits match the exact type only, so a const-qualified handle matches none of them. A type
// may match more than one: Assign asks IsShared again inside its map branch. The order of the
// tests in Assign and FillMap therefore decides how a member is filled.
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsReactive : std::false_type {};
template <class T>
struct IsReactive<Reactive<T>> : std::true_type {
    using Value = T;
};
template <class T>
struct IsCollection : std::false_type {};
template <class T>
struct IsCollection<Collection<T>> : std::true_type {
    using Value = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Value = T;
};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {
    using Key = K;
    using Value = V;
};
// Both map forms share this trait; FillMap tells them apart by comparing with std::map, since a
// Dictionary is written through a pointer.
template <class K, class V>
struct IsMap<Dictionary<K, V>> : std::true_type {
    using Key = K;
    using Value = V;
};

template <class T>
concept MessageType = std::derived_from<T, Message>;
// Satisfied when ForEachMember accepts a generic visitor on a non-const object. The visitor's body
// is empty, so the types of the members play no part in the check.
template <class T>
concept MemberRecord = requires(T& t) {
    t.ForEachMember([](std::string_view, MemberKind, auto&) {});
};

// Enums are not arithmetic, so a member of enum type matches no branch of Assign and keeps its
// value.
template <class T>
concept Scalar = std::is_arithmetic_v<T>;

// A scalar field value read as T, when the field's type holds T exactly.
template <Scalar T>
std::optional<T> ReadScalar(const Message& m, const FieldDescriptor& f, int index = -1) {
    const auto* r = m.GetReflection();
    // An index of 0 or more reads one element of a repeated field, and the default -1 reads a
    // singular one. The caller must match this to the field, because protobuf reflection aborts on
    // the wrong kind of access.
    const bool rep = index >= 0;
    using FD = FieldDescriptor;
    // Nothing is widened or narrowed: an int32 field read as int64 gives nullopt, and the callers
    // then leave their target alone. An unset singular field is not a failure; it reads as the
    // field's default, such as 0.
    switch (f.cpp_type()) {
        case FD::CPPTYPE_UINT32:
            if constexpr (std::is_same_v<T, std::uint32_t>)
                return rep ? r->GetRepeatedUInt32(m, &f, index) : r->GetUInt32(m, &f);
            break;
        case FD::CPPTYPE_INT32:
            if constexpr (std::is_same_v<T, std::int32_t>)
                return rep ? r->GetRepeatedInt32(m, &f, index) : r->GetInt32(m, &f);
            break;
        case FD::CPPTYPE_INT64:
            if constexpr (std::is_same_v<T, std::int64_t>)
                return rep ? r->GetRepeatedInt64(m, &f, index) : r->GetInt64(m, &f);
            break;
        case FD::CPPTYPE_UINT64:
            if constexpr (std::is_same_v<T, std::uint64_t>)
                return rep ? r->GetRepeatedUInt64(m, &f, index) : r->GetUInt64(m, &f);
            break;
        case FD::CPPTYPE_DOUBLE:
            if constexpr (std::is_same_v<T, double>)
                return rep ? r->GetRepeatedDouble(m, &f, index) : r->GetDouble(m, &f);
            break;
        case FD::CPPTYPE_FLOAT:
            if constexpr (std::is_same_v<T, float>)
                return rep ? r->GetRepeatedFloat(m, &f, index) : r->GetFloat(m, &f);
            break;
        case FD::CPPTYPE_BOOL:
            if constexpr (std::is_same_v<T, bool>)
                return rep ? r->GetRepeatedBool(m, &f, index) : r->GetBool(m, &f);
            break;
        // Enum, string and message fields end here and give nullopt.
        default:
            break;
    }
    return std::nullopt;
}

// Declared ahead because the conversion is recursive: ConvertElement calls Convert, which reaches
// ConvertElement again through FillInPlace and Assign.
template <class Record>
std::shared_ptr<Record> Convert(const Message* source);

// One converted element of a repeated message field, or of a single message field.
template <class Ref>
Ref ConvertElement(const Message& item) {
    using Element = typename IsShared<Ref>::Element;
    if constexpr (MessageType<Element>) {
        auto copy = std::make_shared<Element>();
        // CopyFrom needs both sides to be of the same message type. On a mismatch the caller gets
        // an empty message, not null.
        if (item.GetDescriptor() == Element::descriptor())
            copy->CopyFrom(item);
        return copy;
    } else if constexpr (MemberRecord<Element>) {
        // Nested records are built through Convert, so they never follow the login rules of
        // `store`.
        return Convert<Element>(&item);
    } else {
        // An element that is neither a message nor a record cannot be filled; the caller still
        // stores the null.
        return nullptr;
    }
}

// Fills a member from the field; `store` is the login pass over the player model (an id field next
// to an element reference clears it there, and a message member whose field is absent is emptied).
template <class Storage>
void Assign(Storage& member, MemberKind kind, const Message& m, const FieldDescriptor& f,
            bool store);

// The record drives the fill: a member without a matching field is left untouched, and a field
// without a matching member is ignored.
template <class Record>
void FillInPlace(Record& target, const Message& source, bool store) {
    // The descriptor comes from the object at run time, so one record type can be filled from
    // different message types.
    const auto& type = *source.GetDescriptor();
    target.ForEachMember([&](std::string_view name, MemberKind kind, auto& member) {
        const FieldDescriptor* f = FindField(type, name);
        if (f)
            Assign(member, kind, source, *f, store);
    });
    // A record whose setters keep a derived member current takes the fields those setters own.
    if constexpr (requires { target.FilledFrom(source); })
        target.FilledFrom(source);
}

template <class Record>
std::shared_ptr<Record> Convert(const Message* source) {
    if (!source)
        return nullptr;
    // The record starts with its constructor's values. Assign skips null reactive, collection and
    // Dictionary handles and null nested records, so whatever the constructor leaves null there
    // stays null.
    auto record = std::make_shared<Record>();
    FillInPlace(*record, *source, false);
    return record;
}

// Entries are merged in and the map is never cleared: a std::map holding keys 1 and 2, filled from
// a message with keys 2 and 3, ends with 1, 2 and 3. A return in the middle of the loop keeps the
// entries already written.
template <class Map>
void FillMap(Map& map, const Message& m, const FieldDescriptor& f) {
    using Traits = IsMap<Map>;
    using K = typename Traits::Key;
    using V = typename Traits::Value;
    // Maps with keys that are not arithmetic, such as strings, are left as they are.
    if constexpr (!Scalar<K>) {
        return;
    } else {
        // Reflection shows a protobuf map field as a repeated message whose entries have the
        // fields "key" and "value", so this test lets map fields through.
        if (!f.is_repeated() || f.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
            return;
        const auto* r = m.GetReflection();
        for (int i = 0; i < r->FieldSize(m, &f); ++i) {
            const Message& entry = r->GetRepeatedMessage(m, &f, i);
            const FieldDescriptor* kf = entry.GetDescriptor()->FindFieldByName("key");
            const FieldDescriptor* vf = entry.GetDescriptor()->FindFieldByName("value");
            if (!kf || !vf)
                return;
            // The key type must match exactly here too; a uint32 key does not fill a map keyed by
            // int32.
            std::optional<K> key = ReadScalar<K>(entry, *kf);
            if (!key)
                return;
            V value{};
            if constexpr (IsReactive<V>::value) {
                using X = typename IsReactive<V>::Value;
                if constexpr (Scalar<X>) {
                    auto v = ReadScalar<X>(entry, *vf);
                    if (!v)
                        return;
                    // Each fill makes a new reactive for the key instead of setting the value of
                    // the one already stored.
                    value = MakeReactive<X>(*v);
                }
            } else if constexpr (IsShared<V>::value) {
                if (vf->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
                    return;
                // GetMessage returns the default instance when the entry has no value set, so such
                // a key gets a converted default element and not null.
                value = ConvertElement<V>(entry.GetReflection()->GetMessage(entry, vf));
            } else if constexpr (Scalar<V>) {
                auto v = ReadScalar<V>(entry, *vf);
                if (!v)
                    return;
                value = *v;
            }
            if constexpr (std::is_same_v<Map, std::map<K, V>>) {
                map[*key] = value;
            } else {
                map->Set(*key, value);
            }
        }
    }
}

// Picks the fill by the storage type at compile time, then checks at run time that the field suits
// it. A field of an unsuitable kind is normally skipped without a log line. Handles such as
// reactives, collections and maps are tested before the plain shared pointer, so that they are not
// taken for nested records.
template <class Storage>
void Assign(Storage& member, MemberKind kind, const Message& m, const FieldDescriptor& f,
            bool store) {
    const auto* r = m.GetReflection();
    using FD = FieldDescriptor;
    if constexpr (IsReactive<Storage>::value) {
        using X = typename IsReactive<Storage>::Value;
        // The handle must already exist; the fill sets its value and never creates it.
        if (!member || f.is_repeated())
            return;
        if constexpr (Scalar<X>) {
            // An unset scalar field still sets the value, to the field's default: a member holding
            // 5 becomes 0.
            if (auto v = ReadScalar<X>(m, f))
                member->SetValue(*v);
        } else if constexpr (std::is_same_v<X, std::optional<std::string>>) {
            // An unset field stores the field's default string, so the result is never nullopt.
            if (f.cpp_type() == FD::CPPTYPE_STRING)
                member->SetValue(r->GetString(m, &f));
        } else if constexpr (IsShared<X>::value) {
            if (f.cpp_type() == FD::CPPTYPE_MESSAGE) {
                // An absent message empties the reference on a refresh as well as on login, unlike
                // a plain shared member, which a refresh keeps.
                member->SetValue(r->HasField(m, &f) ? ConvertElement<X>(r->GetMessage(m, &f))
                                                    : X{});
            } else if (store && f.cpp_type() == FD::CPPTYPE_UINT32) {
                // Here the field holds only a uint32 id, which cannot be turned into an element. A
                // refresh leaves the present reference in place.
                member->SetValue(X{});
            }
        }
    } else if constexpr (IsCollection<Storage>::value) {
        using X = typename IsCollection<Storage>::Value;
        if (!member || !f.is_repeated())
            return;
        // A repeated field has no presence, so an empty one also empties the collection. Clearing
        // comes before the try block, so an exception from Clear reaches the caller.
        member->Clear();
        try {
            for (int i = 0; i < r->FieldSize(m, &f); ++i) {
                if constexpr (Scalar<X>) {
                    if (auto v = ReadScalar<X>(m, f, i))
                        member->Add(*v);
                } else if constexpr (IsShared<X>::value) {
                    if (f.cpp_type() == FD::CPPTYPE_MESSAGE)
                        member->Add(ConvertElement<X>(r->GetRepeatedMessage(m, &f, i)));
                }
            }
        } catch (const std::exception& e) {
            // A failure ends this collection only: the items added so far stay, and the fill goes
            // on with the record's next member.
            LogCopyFailure(e);
        }
    } else if constexpr (IsVector<Storage>::value) {
        using X = typename IsVector<Storage>::Value;
        if (!f.is_repeated())
            return;
        // A refresh replaces the list as the first fill does; appending would repeat its items.
        member.clear();
        // There is no catch here, so an exception from an element leaves the whole fill, unlike in
        // the collection branch.
        for (int i = 0; i < r->FieldSize(m, &f); ++i) {
            if constexpr (Scalar<X>) {
                if (auto v = ReadScalar<X>(m, f, i))
                    member.push_back(*v);
            } else if constexpr (IsReactive<X>::value) {
                if constexpr (Scalar<typename IsReactive<X>::Value>) {
                    if (auto v = ReadScalar<typename IsReactive<X>::Value>(m, f, i))
                        member.push_back(MakeReactive(*v));
                }
            } else if constexpr (IsShared<X>::value) {
                if (f.cpp_type() == FD::CPPTYPE_MESSAGE)
                    member.push_back(ConvertElement<X>(r->GetRepeatedMessage(m, &f, i)));
            }
        }
    } else if constexpr (IsMap<Storage>::value) {
        // A std::map member has no null state, so only a shared handle is tested before FillMap
        // writes through it.
        if constexpr (IsShared<Storage>::value) {
            if (!member)
                return;
        }
        FillMap(member, m, f);
    } else if constexpr (std::is_same_v<Storage, platform::DateTime>) {
        // message_type may only be asked of a message field, so the kind is tested first. The cast
        // to Timestamp below relies on the descriptor check.
        if (f.cpp_type() != FD::CPPTYPE_MESSAGE ||
            f.message_type() != google::protobuf::Timestamp::descriptor())
            return;
        if (r->HasField(m, &f)) {
            member = Flint::ClientTime::FromServer(
                static_cast<const google::protobuf::Timestamp&>(r->GetMessage(m, &f)));
        } else if (store) {
            // Login resets an absent time; a refresh keeps the earlier one.
            member = platform::DateTime::MinValue();
        }
    } else if constexpr (std::is_same_v<Storage, std::string>) {
        // Bytes fields also report CPPTYPE_STRING, so they fill string members too.
        if (!f.is_repeated() && f.cpp_type() == FD::CPPTYPE_STRING)
            member = r->GetString(m, &f);
    } else if constexpr (Scalar<Storage>) {
        if (f.is_repeated())
            return;
        if (auto v = ReadScalar<Storage>(m, f))
            member = *v;
    } else if constexpr (IsShared<Storage>::value) {
        using X = typename IsShared<Storage>::Element;
        if (f.cpp_type() != FD::CPPTYPE_MESSAGE || f.is_repeated())
            return;
        // Shared members of other kinds are left alone, even when a field of the same name exists.
        if (kind != MemberKind::Record && kind != MemberKind::Reference)
            return;
        if (!r->HasField(m, &f)) {
            // Without `store`, an absent field means "no change" and the old object stays.
            if (store)
                member.reset();
            return;
        }
        if constexpr (MemberRecord<X>) {
            // The existing object is filled in place, so other holders of the pointer see the new
            // values. `store` is not passed down: even during login, a time that is absent inside
            // a nested record keeps its old value.
            if (member)
                FillInPlace(*member, r->GetMessage(m, &f), false);
        } else if constexpr (MessageType<X>) {
            // CopyFrom replaces the whole content, so fields unset in the source are cleared in
            // the member.
            if (member)
                member->CopyFrom(r->GetMessage(m, &f));
        }
    }
}

}  // namespace proto2local

// A new record filled from `source` by member name; null for no message.
template <class Record>
std::shared_ptr<Record> Proto2Local(const google::protobuf::Message* source) {
    return proto2local::Convert<Record>(source);
}
// Refreshes `target` in place from `source`; returns target.
template <class Record>
Record& Proto2Local(const google::protobuf::Message& source, Record& target) {
    // Passes `store` as false, as Convert does; a caller that needs the login rules has to use
    // FillInPlace directly. Absent nested messages and times keep their values, while unset
    // scalars and strings take the field default.
    proto2local::FillInPlace(target, source, false);
    return target;
}

}  // namespace Orvex::Data
