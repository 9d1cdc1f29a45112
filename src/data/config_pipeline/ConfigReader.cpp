/*
 * Keeps three pieces of process-wide state, the read hook, the current bundle and its token, each
 * in a function-local static built on first use. A table load asks ReadBytes for the hook's bytes,
 * and the table's Load hands them to MergeTable. The token runs the other way: TokenOf hashes the
 * serialized bundle, and UpdateConfigMD5Short stores the result for MD5Short to answer. The hook
 * has no lock, so it has to be installed before other threads read tables.
 */
#include "data/config_pipeline/ConfigReader.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "Messages/ConfigFilesMsg.pb.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Hashes.h"

namespace Orvex::Config {
namespace {

ConfigReader::ReadFunction& ReadHook() {
    static ConfigReader::ReadFunction hook;
    return hook;
}

// The current bundle: a plain reference replaced by the login chain (guarded for the rare reader on
// another thread); the token: one atomic exchange.
std::mutex& BundleLock() {
    static std::mutex lock;
    return lock;
}
std::shared_ptr<const Orvex::Message::ConfigFileMsg>& Bundle() {
    static std::shared_ptr<const Orvex::Message::ConfigFileMsg> bundle;
    return bundle;
}
std::atomic<std::shared_ptr<const std::string>>& Token() {
    static std::atomic<std::shared_ptr<const std::string>> token;
    return token;
}

}  // namespace

const ConfigReader::ReadFunction& ConfigReader::ReadFunc() {
    return ReadHook();
}

void ConfigReader::SetReadFunc(ReadFunction readFunc) {
    ReadHook() = std::move(readFunc);
}

std::optional<TableBytes> ConfigReader::ReadBytes(const std::string& tableName) {
    const ReadFunction& hook = ReadHook();
    if (!hook)
        return std::nullopt;
    // A throwing hook counts as a table without bytes, so ReadFromConfig answers null and nothing
    // is logged; only a failing Load reaches ReportUnreadable.
    try {
        return hook(tableName);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void ConfigReader::ReportUnreadable(const std::string& tableName, const std::exception& error) {
    Flint::FlintLog::LogError("config table " + tableName + " unreadable: " + error.what());
}

void ConfigReader::MergeTable(std::string_view bytes, google::protobuf::Message* table) {
    Orvex::Data::SchemaCodec::MergeBinary(bytes, table);
}

std::string ConfigReader::TokenOf(const Orvex::Message::ConfigFileMsg& configFile) {
    const std::string bytes = configFile.SerializeAsString();
    platform::Hashes::Md5Digest digest;
    try {
        digest = platform::Hashes::Md5(platform::AsBytes(bytes));
    } catch (const std::exception&) {
        // Whatever the hashing error was, callers see this one fixed text.
        throw std::runtime_error("calculator is null!");
    }
    // Five digest bytes become ten hex characters.
    return platform::Hashes::ToHex(platform::ByteView(digest.data(), 5), true);
}

std::string ConfigReader::MD5Short() {
    std::shared_ptr<const std::string> token = Token().load();
    // Once stored, the token is answered without touching the bundle or its lock.
    return token ? *token : UpdateConfigMD5Short();
}

std::string ConfigReader::UpdateConfigMD5Short() {
    std::shared_ptr<const Orvex::Message::ConfigFileMsg> bundle = ConfigFile();
    if (!bundle)
        throw std::runtime_error("msg is null!");
    auto token = std::make_shared<const std::string>(TokenOf(*bundle));
    Token().store(token);
    return *token;
}

std::string ConfigReader::UpdateConfigMD5Short(
    std::shared_ptr<const Orvex::Message::ConfigFileMsg> configFile) {
    {
        // The lock ends with this block because UpdateConfigMD5Short takes it again through
        // ConfigFile; std::mutex is not recursive, so holding it longer would deadlock.
        std::lock_guard guard(BundleLock());
        Bundle() = std::move(configFile);
    }
    return UpdateConfigMD5Short();
}

std::shared_ptr<const Orvex::Message::ConfigFileMsg> ConfigReader::ConfigFile() {
    std::lock_guard guard(BundleLock());
    return Bundle();
}

void ConfigReader::ResetForTests() {
    SetReadFunc(nullptr);
    {
        std::lock_guard guard(BundleLock());
        Bundle().reset();
    }
    Token().store(nullptr);
}

}  // namespace Orvex::Config
