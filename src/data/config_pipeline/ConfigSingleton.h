// The base of every config table: T is the table class, Msg its schema message. Instance() loads the
// table on first use; ReloadConfigStatic() reads, prepares and publishes a new instance in one atomic
// step, so a holder of an older instance keeps a complete table; the translation hook and the
// published hook are per type.
//
// A table in as few lines as its rules allow (docs/schemas.md, "The table pattern"):
//
//   class ItemTypeConfigTable final : public ConfigSingleton<ItemTypeConfigTable, ItemTypeConfig> {
//    public:
//     ORVEX_CONFIG_TABLE(ItemTypeConfigTable)
//     const std::string& GetItemTypeById(uint32_t id) const { return RowOrThrow(id, "没有ID为", "的物品种类配置"); }
//   };
//
// ORVEX_CONFIG_TABLE at the start of a line enters the class in the registry of all tables (the build
// collects the marks); Prepare is overridden only by tables with caches.
#pragma once

#include <google/protobuf/arena.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/IConfig.h"
#include "data/config_pipeline/OrderedContents.h"

// Marks a table class for the registry; place it first in the class body.
#define ORVEX_CONFIG_TABLE(Class) static constexpr bool IsConfigTable = true;

namespace Orvex::Config {

// A schema message of the table form: one ordered map field Contents (field 1).
template <class Msg>
concept HasContents = requires(const Msg& m) {
    typename Msg::ContentsEntry;
    m.contents();
};

namespace detail {
template <class Msg, bool = HasContents<Msg>>
struct ContentsOf {
    struct type {};
};
template <class Msg>
struct ContentsOf<Msg, true> {
    using type = OrderedContents<typename Msg::ContentsEntry>;
};
}  // namespace detail

template <class T, class Msg>
class ConfigSingleton : public IConfig,
                        public std::enable_shared_from_this<ConfigSingleton<T, Msg>> {
public:
    using Message = Msg;

    ConfigSingleton() = default;
    ConfigSingleton(const ConfigSingleton&) = delete;  // the ordered view points into data_
    ConfigSingleton& operator=(const ConfigSingleton&) = delete;

    // The published table, or null. The first use of the type loads it once.
    static std::shared_ptr<const T> Instance() {
        if (!_touched.load(std::memory_order_acquire))
            ReloadConfigStatic();
        return _instance.load();
    }

    // The published table, or null, without the first-use load.
    static std::shared_ptr<const T> PublishedInstance() { return _instance.load(); }

    // Reads the table through ConfigReader, runs Prepare and publishes the result, null included. An
    // error of Prepare propagates and publishes nothing.
    static void ReloadConfigStatic() {
        _touched.store(true, std::memory_order_release);
        std::shared_ptr<T> config = ConfigReader::ReadFromConfig<T>();
        if (config)
            config->Prepare();
        Publish(std::move(config));
    }

    // Called with each table this type publishes (never with a private copy, nor on Dispose): what
    // other areas derive from a table once it loads. Set once at start-up, on the main thread.
    static inline std::function<void(const T&)> OnPublished;

    // Unpublishes without reading; Instance() answers null until the next reload.
    static void Dispose() {
        _touched.store(true, std::memory_order_release);
        Publish(nullptr);
    }

    // The type's simple name: the name of its cached file (name + ".js") and its key in the bundle.
    // A table class may give its own as `static constexpr std::string_view kTableName`.
    static const std::string& TableName() {
        static const std::string name = [] {
            if constexpr (requires { T::kTableName; }) {
                return std::string(T::kTableName);
            } else {
                return Msg::descriptor()->name();
            }
        }();
        return name;
    }

    void Prepare() override {}
    void ReloadConfig() const override { ReloadConfigStatic(); }
    std::string GetTranslation(const std::string& desc) const override {
        return _translationFunc ? _translationFunc(desc) : desc;
    }
    void SetTranslationFunc(TranslationFunc translationFunc) const override {
        _translationFunc = std::move(translationFunc);
    }

    // A row (or any object the table owns) that keeps the table alive, for holders across frames and
    // reloads; a plain reference is valid while the caller holds the table.
    template <class Part>
    std::shared_ptr<const Part> Keep(const Part& part) const {
        return std::shared_ptr<const Part>(this->shared_from_this(), &part);
    }

    // The parsed schema message.
    const Msg& Data() const { return *data_; }

    // Contents in file order with a hash index (tables of the Contents form).
    const typename detail::ContentsOf<Msg>::type& Contents() const requires HasContents<Msg> {
        return contents_;
    }

protected:
    using ContentsView = typename detail::ContentsOf<Msg>::type;

    // The row of id; a missing id throws the plain error whose text is prefix, the id in decimal and
    // suffix, joined without blanks (the wording each table's Part gives).
    template <class Key>
    decltype(auto) RowOrThrow(const Key& id, std::string_view prefix,
                              std::string_view suffix) const requires HasContents<Msg> {
        const auto* entry = contents_.Find(id);
        if (entry == nullptr)
            ThrowMissing(id, prefix, suffix);
        return entry->value();
    }

    template <class Key>
    [[noreturn]] static void ThrowMissing(const Key& id, std::string_view prefix,
                                          std::string_view suffix) {
        std::string text(prefix);
        if constexpr (std::is_arithmetic_v<Key>) {
            text += std::to_string(id);
        } else {
            text += id;
        }
        text += suffix;
        throw std::runtime_error(text);
    }

private:
    friend class ConfigReader;

    // Merges the table bytes into this fresh table and builds the ordered view; SchemaError on bad bytes.
    void Load(std::string_view bytes) {
        // The rows live in one arena sized by the bytes: a load allocates a few blocks and a dropped
        // table frees them at once.
        google::protobuf::ArenaOptions options;
        options.start_block_size = std::clamp<std::size_t>(bytes.size() * 2, 256, 8u << 20);
        options.max_block_size = std::max<std::size_t>(options.start_block_size, 8u << 20);
        arena_.emplace(options);
        data_ = google::protobuf::Arena::CreateMessage<Msg>(&*arena_);
        ConfigReader::MergeTable(bytes, data_);
        if constexpr (HasContents<Msg>)
            contents_ = ContentsView(data_->contents());
    }

    static void Publish(std::shared_ptr<const T> config) {
        // One atomic exchange of the published reference (written as a compare-exchange loop).
        std::shared_ptr<const T> expected = _instance.load();
        while (!_instance.compare_exchange_weak(expected, config)) {
        }
        if (config && OnPublished)
            OnPublished(*config);
    }

    std::optional<google::protobuf::Arena> arena_;  // owns data_ once loaded
    Msg empty_;                                     // data_ of a table never loaded
    Msg* data_ = &empty_;
    ContentsView contents_;

    static inline std::atomic<std::shared_ptr<const T>>
        _instance;                                    // the published table (_instance)
    static inline std::atomic<bool> _touched{false};  // first use has loaded
    static inline TranslationFunc _translationFunc;   // the hook (_translationFunc); main thread
};

}  // namespace Orvex::Config
