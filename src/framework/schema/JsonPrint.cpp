#include "framework/schema/JsonPrint.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include "framework/schema/SchemaCodec.h"

// Protobuf's printer serializes the message and walks the bytes through a type resolver; the
// ordered-map form then costs a parse and a dump by nlohmann on top. This walks the message by
// reflection once and writes what those would have written: protobuf's escaping and number forms,
// or, for types printed with object maps, nlohmann's (the text it would have read back holds the
// same values, which nlohmann writes in its own forms).

namespace Orvex::Data::JsonPrint {
namespace {

namespace pb = google::protobuf;
using Fd = pb::FieldDescriptor;

enum class Kind : std::uint8_t {
    Int32,
    UInt32,
    Int64,
    UInt64,
    Double,
    Float,
    Bool,
    Enum,
    String,
    Bytes,
    Message,
    Timestamp,
    Unsupported,
};

struct TypePlan;

struct FieldPlan {
    const Fd* field = nullptr;
    Kind kind = Kind::Unsupported;
    bool repeated = false;
    std::string protoKey;            // "name": as protobuf escapes it
    std::string nloKey;              // "name": as nlohmann escapes it
    const TypePlan* type = nullptr;  // Message: the nested type (the entry type of an ordered map)
    // Ordered maps (repeated entries) print as objects in the object-map form.
    bool orderedMap = false;
    const Fd* keyField = nullptr;
    const Fd* valueField = nullptr;
    Kind keyKind = Kind::Unsupported;
    Kind valueKind = Kind::Unsupported;
    const TypePlan* valueType = nullptr;
};

struct TypePlan {
    std::vector<FieldPlan> fields;  // in field number order: the order of the binary form
};

bool IsWellKnown(const pb::Descriptor* type) {
    return type->file()->name().rfind("google/protobuf/", 0) == 0;
}

Kind KindOf(const Fd* f) {
    switch (f->cpp_type()) {
        case Fd::CPPTYPE_INT32:
            return Kind::Int32;
        case Fd::CPPTYPE_UINT32:
            return Kind::UInt32;
        case Fd::CPPTYPE_INT64:
            return Kind::Int64;
        case Fd::CPPTYPE_UINT64:
            return Kind::UInt64;
        case Fd::CPPTYPE_DOUBLE:
            return Kind::Double;
        case Fd::CPPTYPE_FLOAT:
            return Kind::Float;
        case Fd::CPPTYPE_BOOL:
            return Kind::Bool;
        case Fd::CPPTYPE_ENUM:
            return Kind::Enum;
        case Fd::CPPTYPE_STRING:
            return f->type() == Fd::TYPE_BYTES ? Kind::Bytes : Kind::String;
        case Fd::CPPTYPE_MESSAGE:
            if (f->is_map() || f->type() == Fd::TYPE_GROUP)
                return Kind::Unsupported;
            if (f->message_type()->well_known_type() == pb::Descriptor::WELLKNOWNTYPE_TIMESTAMP)
                return Kind::Timestamp;
            return IsWellKnown(f->message_type()) ? Kind::Unsupported : Kind::Message;
    }
    return Kind::Unsupported;
}

// ---- Text forms ----

constexpr char Hex[] = "0123456789abcdef";

void AppendU16(std::string* out, std::uint32_t unit) {
    const char text[6] = {
        '\\',          'u', Hex[(unit >> 12) & 15], Hex[(unit >> 8) & 15], Hex[(unit >> 4) & 15],
        Hex[unit & 15]};
    out->append(text, 6);
}

// One strictly valid UTF-8 sequence at s (no overlong forms, surrogates or values past U+10FFFF):
// its length, or 0.
std::size_t DecodeUtf8(const unsigned char* s, std::size_t left, std::uint32_t* cp) {
    const unsigned char c = s[0];
    std::size_t n = 0;
    std::uint32_t v = 0;
    std::uint32_t min = 0;
    if (c < 0x80) {
        *cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2, v = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, v = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, v = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (left < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        v = (v << 6) | (s[i] & 0x3F);
    }
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *cp = v;
    return n;
}

// Code points at or past U+00A0 that protobuf's escaper writes as \u escapes (it guards against
// invisible and direction-changing characters in JavaScript).
bool ProtoEscapesWide(std::uint32_t cp) {
    switch (cp) {
        case 0xfeff:
        case 0xfff9:
        case 0xfffa:
        case 0xfffb:
        case 0x00ad:
        case 0x06dd:
        case 0x070f:
        case 0x17b4:
        case 0x17b5:
            return true;
        default:
            return (cp >= 0x0600 && cp <= 0x0603) || (cp >= 0x200b && cp <= 0x200f) ||
                   (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2060 && cp <= 0x2064) ||
                   (cp >= 0x206a && cp <= 0x206f) || cp == 0xe0001 ||
                   (cp >= 0x1d173 && cp <= 0x1d17a) || (cp >= 0xe0020 && cp <= 0xe007f);
    }
}

// A string as protobuf's JSON escaper writes it (`proto`) or as nlohmann's dump does (UTF-8 kept,
// only control characters, quotes and backslashes escaped); false on invalid UTF-8, where protobuf
// drops bytes and which never reaches nlohmann's dump on the reference path.
bool QuotedString(std::string* out, std::string_view s, bool proto) {
    out->push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t plain = 0;  // start of the run not yet copied
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        std::uint32_t cp = c;
        std::size_t len = 1;
        if (c < 0x80) {
            const bool escape =
                c < 0x20 || c == '"' || c == '\\' || (proto && (c == '<' || c == '>' || c == 0x7F));
            if (!escape) {
                ++i;
                continue;
            }
        } else {
            len = DecodeUtf8(p + i, n - i, &cp);
            if (len == 0)
                return false;
            if (!proto || (cp >= 0xA0 && !ProtoEscapesWide(cp))) {
                i += len;
                continue;
            }
        }
        out->append(s.data() + plain, i - plain);
        switch (cp) {
            case '\b':
                out->append("\\b");
                break;
            case '\t':
                out->append("\\t");
                break;
            case '\n':
                out->append("\\n");
                break;
            case '\f':
                out->append("\\f");
                break;
            case '\r':
                out->append("\\r");
                break;
            case '"':
                out->append("\\\"");
                break;
            case '\\':
                out->append("\\\\");
                break;
            default:
                if (cp >= 0x10000) {
                    AppendU16(out, 0xD800 + ((cp - 0x10000) >> 10));
                    AppendU16(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
                } else {
                    AppendU16(out, cp);
                }
        }
        i += len;
        plain = i;
    }
    out->append(s.data() + plain, n - plain);
    out->push_back('"');
    return true;
}

bool ProtoString(std::string* out, std::string_view s) {
    return QuotedString(out, s, true);
}

bool NloString(std::string* out, std::string_view s) {
    return QuotedString(out, s, false);
}

template <class Int>
void AppendInt(std::string* out, Int v) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out->append(buffer, end);
}

// protobuf's SimpleDtoa: 15 significant digits, 17 when 15 do not read back.
std::size_t DoubleText(double v, char* buffer) {
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        if (v == 0 && std::signbit(v)) {
            buffer[0] = '-', buffer[1] = '0';
            return 2;
        }
        return static_cast<std::size_t>(
            std::to_chars(buffer, buffer + 32, static_cast<std::int64_t>(v)).ptr - buffer);
    }
    int n = std::snprintf(buffer, 32, "%.15g", v);
    if (std::strtod(buffer, nullptr) != v)
        n = std::snprintf(buffer, 32, "%.17g", v);
    return static_cast<std::size_t>(n);
}

// protobuf's SimpleFtoa: 6 significant digits, 9 when 6 do not read back (by strtof, a range error
// counting as not reading back).
std::size_t FloatText(float v, char* buffer) {
    if (std::fabs(v) < 1e6f && v == std::trunc(v)) {
        if (v == 0 && std::signbit(v)) {
            buffer[0] = '-', buffer[1] = '0';
            return 2;
        }
        return static_cast<std::size_t>(
            std::to_chars(buffer, buffer + 32, static_cast<std::int32_t>(v)).ptr - buffer);
    }
    int n = std::snprintf(buffer, 32, "%.6g", static_cast<double>(v));
    errno = 0;
    const float back = std::strtof(buffer, nullptr);
    if (errno != 0 || back != v)
        n = std::snprintf(buffer, 32, "%.9g", static_cast<double>(v));
    return static_cast<std::size_t>(n);
}

// protobuf's text of a floating value; in the object-map form, that text as nlohmann reads it (an
// integer when it has no point or exponent, a double otherwise) and writes it back.
void AppendFloating(std::string* out, double v, bool single, bool nlo) {
    if (!std::isfinite(v)) {
        out->append(std::isnan(v) ? "\"NaN\"" : v > 0 ? "\"Infinity\"" : "\"-Infinity\"");
        return;
    }
    char buffer[64];
    const std::size_t n = single ? FloatText(static_cast<float>(v), buffer) : DoubleText(v, buffer);
    const std::string_view text(buffer, n);
    if (!nlo) {
        out->append(text);
        return;
    }
    if (text.find_first_of(".eE") == std::string_view::npos) {
        out->append(text == "-0" ? std::string_view("0") : text);
        return;
    }
    buffer[n] = '\0';
    const double read = single ? std::strtod(buffer, nullptr) : v;
    char number[64];
    const char* end = nlohmann::detail::to_chars(number, number + sizeof number, read);
    out->append(number, static_cast<std::size_t>(end - number));
}

void AppendBase64(std::string* out, std::string_view bytes) {
    static constexpr char Alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    out->push_back('"');
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        const char quad[4] = {Alphabet[v >> 18], Alphabet[(v >> 12) & 63], Alphabet[(v >> 6) & 63],
                              Alphabet[v & 63]};
        out->append(quad, 4);
    }
    if (n - i == 1) {
        const std::uint32_t v = p[i] << 16;
        const char quad[4] = {Alphabet[v >> 18], Alphabet[(v >> 12) & 63], '=', '='};
        out->append(quad, 4);
    } else if (n - i == 2) {
        const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8);
        const char quad[4] = {Alphabet[v >> 18], Alphabet[(v >> 12) & 63], Alphabet[(v >> 6) & 63],
                              '='};
        out->append(quad, 4);
    }
    out->push_back('"');
}

// RFC 3339 in UTC as protobuf writes a Timestamp: 0, 3, 6 or 9 digits of fraction. False out of
// the range protobuf accepts (it refuses the message).
bool AppendTimestamp(std::string* out, std::int64_t seconds, std::int32_t nanos) {
    constexpr std::int64_t MinSeconds = -62135596800;  // 0001-01-01T00:00:00Z
    constexpr std::int64_t MaxSeconds = 253402300799;  // 9999-12-31T23:59:59Z
    if (seconds < MinSeconds || seconds > MaxSeconds || nanos < 0 || nanos > 999999999)
        return false;
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "\"%04d-%02d-%02dT%02d:%02d:%02d", year, month,
                          day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                          static_cast<int>(rest % 60));
    if (nanos != 0) {
        if (nanos % 1000000 == 0)
            n += std::snprintf(buffer + n, sizeof buffer - n, ".%03d", nanos / 1000000);
        else if (nanos % 1000 == 0)
            n += std::snprintf(buffer + n, sizeof buffer - n, ".%06d", nanos / 1000);
        else
            n += std::snprintf(buffer + n, sizeof buffer - n, ".%09d", nanos);
    }
    out->append(buffer, static_cast<std::size_t>(n));
    out->append("Z\"");
    return true;
}

// ---- Plans: per type, its fields in print order, made once ----

class Plans {
public:
    const TypePlan* For(const pb::Descriptor* type) {
        thread_local std::unordered_map<const pb::Descriptor*, const TypePlan*> known;
        const auto it = known.find(type);
        if (it != known.end())
            return it->second;
        const TypePlan* plan = nullptr;
        {
            std::lock_guard guard(lock_);
            plan = Build(type);
        }
        known.emplace(type, plan);
        return plan;
    }

private:
    static std::string Key(std::string_view name, bool nlo) {
        std::string key;
        nlo ? NloString(&key, name) : ProtoString(&key, name);
        key.push_back(':');
        return key;
    }

    const TypePlan* Build(const pb::Descriptor* type) {
        auto& slot = plans_[type];
        if (slot)
            return slot.get();
        slot = std::make_unique<TypePlan>();
        TypePlan* plan = slot.get();
        std::vector<const Fd*> fields;
        for (int i = 0; i < type->field_count(); ++i)
            fields.push_back(type->field(i));
        std::sort(fields.begin(), fields.end(),
                  [](const Fd* a, const Fd* b) { return a->number() < b->number(); });
        for (const Fd* f : fields) {
            FieldPlan p;
            p.field = f;
            p.kind = KindOf(f);
            p.repeated = f->is_repeated();
            p.protoKey = Key(f->json_name(), false);
            p.nloKey = Key(f->json_name(), true);
            if (p.kind == Kind::Message) {
                p.type = Build(f->message_type());
                if (SchemaCodec::IsOrderedMapField(f)) {
                    p.orderedMap = true;
                    p.keyField = f->message_type()->field(0);
                    p.valueField = f->message_type()->field(1);
                    p.keyKind = KindOf(p.keyField);
                    p.valueKind = KindOf(p.valueField);
                    if (p.valueKind == Kind::Message)
                        p.valueType = Build(p.valueField->message_type());
                }
            }
            // Plans move only before a type is published: the nested Build calls above are done.
            plan->fields.push_back(std::move(p));
        }
        return plan;
    }

    std::mutex lock_;
    std::unordered_map<const pb::Descriptor*, std::unique_ptr<TypePlan>> plans_;
};

Plans& AllPlans() {
    static Plans* plans = new Plans();
    return *plans;
}

// ---- The walk ----

class Writer {
public:
    Writer(std::string* out, bool nlo) : out_(out), nlo_(nlo) {}

    bool Message(const pb::Message& m, const TypePlan& plan) {
        // protobuf's printer refuses messages nested past its recursion limit: deep ones are its.
        if (++depth_ > MaxDepth)
            return false;
        const pb::Reflection* r = m.GetReflection();
        out_->push_back('{');
        bool first = true;
        for (const FieldPlan& f : plan.fields) {
            int n = 0;
            if (f.repeated) {
                n = r->FieldSize(m, f.field);
                if (n == 0)
                    continue;
            } else if (!r->HasField(m, f.field)) {
                continue;
            }
            if (f.kind == Kind::Unsupported)
                return false;
            if (!first)
                out_->push_back(',');
            first = false;
            out_->append(nlo_ ? f.nloKey : f.protoKey);
            if (!f.repeated) {
                if (!Value(m, r, f.field, f.kind, f.type, -1))
                    return false;
            } else if (nlo_ && f.orderedMap) {
                if (!ObjectMap(m, r, f, n))
                    return false;
            } else {
                out_->push_back('[');
                for (int i = 0; i < n; ++i) {
                    if (i > 0)
                        out_->push_back(',');
                    if (!Value(m, r, f.field, f.kind, f.type, i))
                        return false;
                }
                out_->push_back(']');
            }
        }
        out_->push_back('}');
        --depth_;
        return true;
    }

private:
    static constexpr int MaxDepth = 32;

    bool Text(std::string_view s) { return nlo_ ? NloString(out_, s) : ProtoString(out_, s); }

    // The value of a singular field (index -1) or of one element of a repeated one.
    bool Value(const pb::Message& m, const pb::Reflection* r, const Fd* f, Kind kind,
               const TypePlan* type, int index) {
        const bool one = index < 0;
        switch (kind) {
            case Kind::Int32:
                AppendInt(out_, one ? r->GetInt32(m, f) : r->GetRepeatedInt32(m, f, index));
                return true;
            case Kind::UInt32:
                AppendInt(out_, one ? r->GetUInt32(m, f) : r->GetRepeatedUInt32(m, f, index));
                return true;
            case Kind::Int64:
                out_->push_back('"');
                AppendInt(out_, one ? r->GetInt64(m, f) : r->GetRepeatedInt64(m, f, index));
                out_->push_back('"');
                return true;
            case Kind::UInt64:
                out_->push_back('"');
                AppendInt(out_, one ? r->GetUInt64(m, f) : r->GetRepeatedUInt64(m, f, index));
                out_->push_back('"');
                return true;
            case Kind::Double:
                AppendFloating(out_, one ? r->GetDouble(m, f) : r->GetRepeatedDouble(m, f, index),
                               false, nlo_);
                return true;
            case Kind::Float:
                AppendFloating(out_, one ? r->GetFloat(m, f) : r->GetRepeatedFloat(m, f, index),
                               true, nlo_);
                return true;
            case Kind::Bool:
                out_->append((one ? r->GetBool(m, f) : r->GetRepeatedBool(m, f, index)) ? "true"
                                                                                        : "false");
                return true;
            case Kind::Enum:
                return Enum(f, one ? r->GetEnumValue(m, f) : r->GetRepeatedEnumValue(m, f, index));
            case Kind::String:
            case Kind::Bytes: {
                std::string scratch;
                const std::string& s = one ? r->GetStringReference(m, f, &scratch)
                                           : r->GetRepeatedStringReference(m, f, index, &scratch);
                if (kind == Kind::Bytes) {
                    AppendBase64(out_, s);
                    return true;
                }
                return Text(s);
            }
            case Kind::Message:
                return Message(one ? r->GetMessage(m, f) : r->GetRepeatedMessage(m, f, index),
                               *type);
            case Kind::Timestamp: {
                const pb::Message& t =
                    one ? r->GetMessage(m, f) : r->GetRepeatedMessage(m, f, index);
                const pb::Reflection* tr = t.GetReflection();
                const pb::Descriptor* td = t.GetDescriptor();
                return AppendTimestamp(out_, tr->GetInt64(t, td->field(0)),
                                       tr->GetInt32(t, td->field(1)));
            }
            case Kind::Unsupported:
                return false;
        }
        return false;
    }

    bool Enum(const Fd* f, int number) {
        const pb::EnumValueDescriptor* e = f->enum_type()->FindValueByNumber(number);
        if (e == nullptr) {
            AppendInt(out_, number);
            return true;
        }
        return Text(e->name());
    }

    // The key of an ordered map entry as the object-map rewrite names it: the text of the key as
    // protobuf printed it (a string's own text, a number's digits), its default when left out.
    static bool KeyText(const pb::Message& entry, const FieldPlan& f, std::string* key) {
        const pb::Reflection* r = entry.GetReflection();
        const Fd* k = f.keyField;
        key->clear();
        switch (f.keyKind) {
            case Kind::String: {
                std::string scratch;
                *key = r->GetStringReference(entry, k, &scratch);
                return true;
            }
            case Kind::Int32:
                AppendInt(key, r->GetInt32(entry, k));
                return true;
            case Kind::UInt32:
                AppendInt(key, r->GetUInt32(entry, k));
                return true;
            case Kind::Int64:
                AppendInt(key, r->GetInt64(entry, k));
                return true;
            case Kind::UInt64:
                AppendInt(key, r->GetUInt64(entry, k));
                return true;
            case Kind::Bool:
                key->append(r->GetBool(entry, k) ? "true" : "false");
                return true;
            case Kind::Enum: {
                const int number = r->GetEnumValue(entry, k);
                const pb::EnumValueDescriptor* e = k->enum_type()->FindValueByNumber(number);
                if (e != nullptr)
                    key->append(e->name());
                else
                    AppendInt(key, number);
                return true;
            }
            default:
                return false;  // floating, bytes and message keys: left to the reference
        }
    }

    // An ordered map as one object: each key once, in its first entry's place, with its last
    // entry's value (the rewrite assigns members by key in entry order).
    bool ObjectMap(const pb::Message& m, const pb::Reflection* r, const FieldPlan& f, int n) {
        std::vector<std::string> keys(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (!KeyText(r->GetRepeatedMessage(m, f.field, i), f,
                         &keys[static_cast<std::size_t>(i)]))
                return false;
        }
        // Which entry gives each printed key its value; -1 for entries whose key came earlier.
        std::vector<int> source(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            source[static_cast<std::size_t>(i)] = i;
        bool repeats = false;
        if (n > 1 && n <= 16) {
            // Small maps (most): pairs compared, no index built.
            for (int i = 1; i < n; ++i) {
                for (int j = 0; j < i; ++j) {
                    if (source[static_cast<std::size_t>(j)] >= 0 &&
                        keys[static_cast<std::size_t>(i)] == keys[static_cast<std::size_t>(j)]) {
                        source[static_cast<std::size_t>(j)] = i;
                        source[static_cast<std::size_t>(i)] = -1;
                        repeats = true;
                        break;
                    }
                }
            }
        } else if (n > 16) {
            std::unordered_map<std::string_view, int> firstOf;
            firstOf.reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const auto [it, fresh] = firstOf.try_emplace(keys[static_cast<std::size_t>(i)], i);
                if (!fresh) {
                    source[static_cast<std::size_t>(it->second)] = i;
                    source[static_cast<std::size_t>(i)] = -1;
                    repeats = true;
                }
            }
        }
        if (repeats) {
            // Values replaced by a later entry still go through protobuf's printer first: what it
            // refuses there fails the whole message.
            std::vector<bool> printed(static_cast<std::size_t>(n), false);
            for (int from : source) {
                if (from >= 0)
                    printed[static_cast<std::size_t>(from)] = true;
            }
            std::string scratch;
            Writer dry(&scratch, nlo_);
            dry.depth_ = depth_;
            for (int i = 0; i < n; ++i) {
                if (!printed[static_cast<std::size_t>(i)] &&
                    !dry.EntryValue(r->GetRepeatedMessage(m, f.field, i), f))
                    return false;
            }
        }
        out_->push_back('{');
        bool first = true;
        for (int i = 0; i < n; ++i) {
            const int from = source[static_cast<std::size_t>(i)];
            if (from < 0)
                continue;
            if (!first)
                out_->push_back(',');
            first = false;
            if (!NloString(out_, keys[static_cast<std::size_t>(i)]))
                return false;
            out_->push_back(':');
            if (!EntryValue(r->GetRepeatedMessage(m, f.field, from), f))
                return false;
        }
        out_->push_back('}');
        return true;
    }

    // An entry's value; a message left out is the empty object the rewrite puts in its place, a
    // scalar left out prints as its default, which is what the rewrite puts there too.
    bool EntryValue(const pb::Message& entry, const FieldPlan& f) {
        const pb::Reflection* r = entry.GetReflection();
        if ((f.valueKind == Kind::Message || f.valueKind == Kind::Timestamp) &&
            !r->HasField(entry, f.valueField)) {
            out_->append("{}");
            return true;
        }
        return Value(entry, r, f.valueField, f.valueKind, f.valueType, -1);
    }

    std::string* out_;
    bool nlo_;
    int depth_ = 0;
};

}  // namespace

bool Print(const pb::Message& message, std::string* out) {
    const pb::Descriptor* type = message.GetDescriptor();
    if (IsWellKnown(type))
        return false;
    out->clear();
    Writer writer(out, TakesObjectMaps(type));
    return writer.Message(message, *AllPlans().For(type));
}

}  // namespace Orvex::Data::JsonPrint
