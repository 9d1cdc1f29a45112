/*
 * Holds the private chat log twice, as a list of JSON texts in memory and as a stored file, and
 * keeps the two in step. Loading splits the file into the list and parses it through Convert;
 * recording adds the line to both; Convert rewrites the file from the list when it dropped
 * something. Storage errors are logged and not passed on, so a failed append still leaves the line
 * in memory.
 */
#include "app/chat/ChatData.h"

#include <algorithm>
#include <optional>

#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"
#include "state/local/StoreSettings.h"
#include "state/model/UserData.h"

namespace Orvex::Chat {
namespace {

// An unset optional means nothing was loaded or recorded since the last Clear; an empty vector is
// a log without lines. Save dereferences it unchecked, so call that only while the list is set, as
// Convert does.
std::optional<std::vector<std::string>>& Records() {
    static std::optional<std::vector<std::string>> records;
    return records;
}

bool IsBlank(std::string_view piece) {
    return piece.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}  // namespace

platform::StorageIdentifier ChatData::Identifier() {
    return platform::StorageIdentifier(
        std::to_string(Data::UserData::Instance().ID()->Value()) + FILENAME,
        std::string(Data::StoreSettings::ChatLogPassword), {});
}

std::vector<Orvex::Message::ChatMsg> ChatData::LoadChatMsg() {
    auto& records = Records();
    records.emplace();
    try {
        const auto id = Identifier();
        if (platform::Storage::Exists(id)) {
            const auto bytes = platform::Storage::ReadRaw(id);
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            const std::string_view separator(Separator);
            // Writers put the separator before each record, so the first piece is empty and
            // skipped as blank. "\r\tA\r\tB" yields "", "A" and "B"; the last search finds
            // nothing, min cuts the end to 6, and start becomes 8, which ends the loop.
            for (std::size_t start = 0; start <= text.size();) {
                const std::size_t end = std::min(text.find(separator, start), text.size());
                const std::string_view piece = text.substr(start, end - start);
                if (!IsBlank(piece))
                    records->emplace_back(piece);
                start = end + separator.size();
            }
        }
    } catch (const platform::StorageError& e) {
        Flint::FlintLog::LogError(std::string("private chat log unreadable, starting empty: ") +
                                  e.what());
    }
    return Convert();
}

void ChatData::RecordMsg(const Orvex::Message::ChatMsg& msg) {
    auto& records = Records();
    // A line may be recorded before any load; a later load replaces this list with the file's
    // records.
    if (!records)
        records.emplace();
    std::string raw = Data::SchemaCodec::ToJson(msg);
    records->push_back(raw);
    Append(raw);
}

std::vector<Orvex::Message::ChatMsg> ChatData::Convert() {
    std::vector<Orvex::Message::ChatMsg> lines;
    auto& records = Records();
    if (!records)
        return lines;
    std::vector<std::string> readable;
    for (const auto& raw : *records) {
        try {
            lines.push_back(Data::SchemaCodec::ParseJson<Orvex::Message::ChatMsg>(raw));
            readable.push_back(raw);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogWarning(std::string("private chat log: record dropped: ") +
                                        e.what());
        }
    }
    // The sizes differ only when a record failed to parse. The list is replaced before Save, which
    // writes from it.
    if (readable.size() != records->size()) {
        *records = std::move(readable);
        Save();
    }
    return lines;
}

void ChatData::Clear() {
    Records().reset();
}

void ChatData::Append(const std::string& raw) {
    try {
        platform::Storage::AppendRaw(Identifier(), Separator + raw);
    } catch (const platform::StorageError& e) {
        Flint::FlintLog::LogError(std::string("private chat log not written: ") + e.what());
    }
}

void ChatData::Save() {
    std::string text;
    for (const auto& raw : *Records())
        text.append(Separator).append(raw);
    try {
        // One transaction: a rewrite never leaves the log half-written.
        platform::Storage::ReplaceRaw(Identifier(), text);
    } catch (const platform::StorageError& e) {
        Flint::FlintLog::LogError(std::string("private chat log not rewritten: ") + e.what());
    }
}

}  // namespace Orvex::Chat
