/*
 * Turns JSON table files into one protobuf message and compresses it. BuildConfigBundle walks the
 * registry and asks TableBytes for each file that exists; TableBytes answers from a process-wide
 * map or expands the dates, parses and serialises the file anew. The map's mutex is held for the
 * look-up and for the store but not while parsing, so two threads may parse the same file at once
 * and the later store stands.
 */
#include "devserver/config_pipeline/ConfigBundleBuilder.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <string_view>
#include <utility>

#include <google/protobuf/message.h>

#include "data/config_pipeline/ConfigRegistry.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/io/Deflate.h"
#include "platform/io/Files.h"

namespace devserver {

namespace {
struct Parsed {
    std::string month;  // the month its relative dates were read in; empty when it has none
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    // Compared by address, so the same file asked for as another message type is parsed again.
    const google::protobuf::Descriptor* rows = nullptr;
    std::string bytes;
};
std::mutex parsedMutex;
std::map<std::string, Parsed> parsed;  // by file path

// Left without its closing brace so that one search finds the plain and the offset forms. Text
// such as "{monthly}" matches too and is then refused as an unreadable date.
constexpr std::string_view kMonth = "{month";

// A sample window that stays believable whenever the server runs, and keeps its records for a whole
// month: "{month}", "{month+N}" and "{month-N}" in a table's text become the first day of the server
// clock's month, N months on or back ("yyyy-MM-dd").
std::string WithMonthDates(std::string text, const platform::DateTime& now) {
    for (std::size_t at = text.find(kMonth); at != std::string::npos; at = text.find(kMonth, at)) {
        const std::size_t close = text.find('}', at);
        const std::string token =
            text.substr(at, close == std::string::npos ? std::string::npos : close + 1 - at);
        if (close == std::string::npos)
            throw std::runtime_error("an unclosed date " + token);
        const std::string offset = text.substr(at + kMonth.size(), close - at - kMonth.size());
        int months = 0;
        if (!offset.empty()) {
            // Skips the sign, because std::from_chars does not accept a leading plus. "{month+}"
            // and "{month+2x}" are both refused.
            const char* first = offset.data() + 1;
            const char* last = offset.data() + offset.size();
            const auto [end, ec] = std::from_chars(first, last, months);
            if ((offset[0] != '+' && offset[0] != '-') || ec != std::errc{} || end != last ||
                first == last)
                throw std::runtime_error("a date " + token + " that does not read");
            if (offset[0] == '-')
                months = -months;
        }
        // Counting in whole months carries over year ends. November 2024 plus 3 is 2024 * 12 + 10
        // + 3 = 24301, which divides back to year 2025, remainder 1, so 2025-02-01.
        const int index = now.Year() * 12 + (now.Month() - 1) + months;
        const std::string date =
            platform::DateTime(index / 12, index % 12 + 1, 1).ToString("yyyy-MM-dd");
        text.replace(at, close + 1 - at, date);
        at += date.size();
    }
    return text;
}
}  // namespace

std::string ConfigBundleBuilder::TableBytes(const std::filesystem::path& file,
                                            const google::protobuf::Descriptor* rows) {
    // With the error code, a file whose time or size cannot be read skips the cache both ways and
    // goes straight to reading. Time and size are taken before the text: if the file changes in
    // between, the stored stamps are the old ones and the next call parses again.
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    const auto size = error ? 0 : std::filesystem::file_size(file, error);
    const std::string key = file.string();
    // Taken before the dates are expanded, so if the month turns during the call the entry carries
    // the old month and is not reused.
    const std::string month = platform::DateTime::UtcNow().ToString("yyyy-MM");
    if (!error) {
        std::lock_guard lock(parsedMutex);
        auto it = parsed.find(key);
        if (it != parsed.end() && it->second.time == time && it->second.size == size &&
            it->second.rows == rows && (it->second.month.empty() || it->second.month == month))
            return it->second.bytes;
    }
    // `rows` must describe a message compiled into the program, as this factory serves those. The
    // factory owns the prototype; the message from New belongs to the caller.
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(rows);
    std::unique_ptr<google::protobuf::Message> message(prototype->New());
    std::string text = platform::Files::ReadAllText(file);
    // Noted before the expansion, which removes the markers.
    const bool relative = text.find(kMonth) != std::string::npos;
    // Date and parse errors both leave here with the file's path in front.
    try {
        if (relative)
            text = WithMonthDates(std::move(text), platform::DateTime::UtcNow());
        Orvex::Data::SchemaCodec::MergeJson(text, message.get());
    } catch (const std::exception& e) {
        throw std::runtime_error("sample table " + file.string() + ": " + e.what());
    }
    std::string bytes = message->SerializeAsString();
    if (!error) {
        std::lock_guard lock(parsedMutex);
        parsed[key] = Parsed{relative ? month : std::string(), time, size, rows, bytes};
    }
    return bytes;
}

// A registered table without a file is left out silently; ConfigPart checks for gaps when it needs
// the full set.
Orvex::Message::ConfigFileMsg ConfigBundleBuilder::BuildConfigBundle(
    const std::filesystem::path& dataDir) {
    Orvex::Message::ConfigFileMsg bundle;
    for (const Orvex::Config::ConfigTableEntry& table : Orvex::Config::ConfigRegistry::All()) {
        const std::filesystem::path file = dataDir / (*table.Name + ".json");
        if (!platform::Files::Exists(file))
            continue;
        std::string bytes = TableBytes(file, table.MessageDescriptor());
        auto* entry = bundle.add_configs();
        entry->set_key(*table.Name);
        entry->set_value(std::move(bytes));
    }
    return bundle;
}

std::string ConfigBundleBuilder::Deflate(const Orvex::Message::ConfigFileMsg& bundle) {
    const std::string bytes = bundle.SerializeAsString();
    const platform::Bytes deflated = platform::Deflate::Compress(platform::AsBytes(bytes));
    return std::string(deflated.begin(), deflated.end());
}

}  // namespace devserver
