// Reads config tables through the read hook the application installs, and keeps the current config
// bundle with its short version token (the first five bytes of the bundle's MD5, sent at login).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace google::protobuf {
class Message;
}
namespace Orvex::Message {
class ConfigFileMsg;
}

namespace Orvex::Config {

// Table bytes handed over by the read hook: owned (read from a file), or borrowed from a holder that
// outlives the read (a bundle in memory), so a load copies nothing.
class TableBytes {
public:
    TableBytes(std::string owned)
        : owned_(std::move(owned)) {}  // NOLINT: a hook may answer a string
    static TableBytes Borrowed(std::string_view bytes) {
        TableBytes b{std::string()};
        b.borrowed_ = bytes;
        return b;
    }
    std::string_view View() const { return borrowed_ ? *borrowed_ : std::string_view(owned_); }
    bool operator==(std::string_view other) const { return View() == other; }

private:
    std::string owned_;
    std::optional<std::string_view> borrowed_;
};

class ConfigReader {
public:
    // The table bytes for a table name, or nothing when there are none.
    using ReadFunction = std::function<std::optional<TableBytes>(const std::string& tableName)>;

    // The read hook (ReadFunc); empty until start-up installs it. Main thread.
    static const ReadFunction& ReadFunc();
    static void SetReadFunc(ReadFunction readFunc);

    // A new table built from the hook's bytes for T, or null: no hook, no bytes, malformed bytes or
    // any other failure. No partly read table is returned.
    template <class T>
    static std::shared_ptr<T> ReadFromConfig() {
        std::optional<TableBytes> bytes = ReadBytes(T::TableName());
        if (!bytes)
            return nullptr;
        auto table = std::make_shared<T>();
        try {
            table->Load(bytes->View());
        } catch (const std::exception& e) {
            ReportUnreadable(T::TableName(), e);
            return nullptr;
        }
        return table;
    }

    // A new table built from bytes and prepared, not published: a private copy (the local server's own
    // tables). SchemaError on malformed bytes; an error of Prepare propagates.
    template <class T>
    static std::shared_ptr<T> Build(std::string_view bytes) {
        auto table = std::make_shared<T>();
        table->Load(bytes);
        table->Prepare();
        return table;
    }

    // Merges table bytes into a table message by the schema rules; SchemaError on malformed bytes.
    static void MergeTable(std::string_view bytes, google::protobuf::Message* table);

    // The stored token; computed first when none is stored yet.
    static std::string MD5Short();
    // Computes, stores and answers the token of the current bundle; error "msg is null!" without one.
    static std::string UpdateConfigMD5Short();
    // Makes configFile the current bundle, then as above.
    static std::string UpdateConfigMD5Short(
        std::shared_ptr<const Orvex::Message::ConfigFileMsg> configFile);
    // The current bundle (_configFile), null until the login step sets one.
    static std::shared_ptr<const Orvex::Message::ConfigFileMsg> ConfigFile();
    // The token of any bundle, without storing it.
    static std::string TokenOf(const Orvex::Message::ConfigFileMsg& configFile);

    // Back to the state of a fresh start (tests).
    static void ResetForTests();

private:
    static std::optional<TableBytes> ReadBytes(const std::string& tableName);
    static void ReportUnreadable(const std::string& tableName, const std::exception& error);
};

}  // namespace Orvex::Config
