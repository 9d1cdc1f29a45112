// The fixed captions the screens set in code are Simplified Chinese texts, and the term lookup finds
// them in another language only through a row of the language sheet keyed by that text. These tests
// read the screens' sources and name each caption without such a row, so a switched language never
// shows a button in Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/CsvReader.h"
#include "platform/i18n/LanguageSourceData.h"
#include "platform/i18n/SpreadsheetUpdateMode.h"
#include "platform/io/Files.h"
#include "support/CheckoutPaths.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::UI {
namespace {

namespace fs = std::filesystem;

// The folders whose screens are checked, one a line.
const std::vector<std::string>& CoveredFolders() {
    // clang-format off
    static const std::vector<std::string> folders = {
        "src/features/activities",
        "src/features/modes",
        "src/features/progression",
        "src/features/shop",
        "src/features/social",
        "src/features/gear",
        "src/features/hero",
        "src/features/idle",
        "src/battle",
        "src/ui",
        "src/app",
    };
    // clang-format on
    return folders;
}

const char* const kTraditional = "Chinese(Traditional)";
const char* const kEnglish = "English(United States)";

fs::path Checkout() {
    return fs::path(TestSupport::SourceDir());
}

// The code points of a UTF-8 text; a byte that starts no sequence stands for itself.
std::vector<std::uint32_t> CodePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + size > text.size()) {
            points.push_back(lead);
            break;
        }
        std::uint32_t point = size == 1 ? lead : lead & (0x7F >> size);
        for (std::size_t k = 1; k < size; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += size;
    }
    return points;
}

bool HasHan(std::string_view text) {
    const auto points = CodePoints(text);
    return std::any_of(points.begin(), points.end(),
                       [](std::uint32_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
}

// Kana or the yen sign: a text of the Japanese edition's own screens, not a term key.
bool IsJapanese(std::string_view text) {
    const auto points = CodePoints(text);
    return std::any_of(points.begin(), points.end(),
                       [](std::uint32_t c) { return (c >= 0x3040 && c <= 0x30FF) || c == 0x5186; });
}

// The source with its comments and raw string literals (data such as animation clips, never a
// caption) blanked, line breaks kept so lines keep their numbers; other literals are kept.
std::string WithoutComments(const std::string& source) {
    std::string out = source;
    const std::size_t n = source.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n')
                out[k] = ' ';
    };
    for (std::size_t i = 0; i < n;) {
        if (source.compare(i, 2, "//") == 0) {
            const std::size_t end = std::min(source.find('\n', i), n);
            blank(i, end);
            i = end;
        } else if (source.compare(i, 2, "/*") == 0) {
            const std::size_t close = source.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? n : close + 2;
            blank(i, end);
            i = end;
        } else if (source.compare(i, 2, "R\"") == 0 &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(source[i - 1])) ||
                                source[i - 1] == '_'))) {
            const std::size_t open = source.find('(', i + 2);
            if (open == std::string::npos)
                break;
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t closing = source.find(close, open);
            const std::size_t end = closing == std::string::npos ? n : closing + close.size();
            blank(i, end);
            i = end;
        } else if (source[i] == '"' || source[i] == '\'') {
            const char quote = source[i];
            std::size_t k = i + 1;
            while (k < n && source[k] != quote && source[k] != '\n')
                k += source[k] == '\\' ? 2 : 1;
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

struct Caption {
    std::string Text;
    int Line = 0;
};

bool IsCaptionText(const std::string& text) {
    static const std::regex placeholder(R"re(\{\d+\}|%[dsf])re");
    return HasHan(text) && !IsJapanese(text) && text.front() != '/' &&
           !std::regex_search(text, placeholder);
}

// A layout, a file that builds widgets with the layout parts, or one that sets a Chinese text
// straight on a label.
bool IsScreenSource(const std::string& fileName, const std::string& code) {
    static const std::regex setText(R"re(SetText\((?:[^,()"]*,\s*)?"((?:[^"\\\n]|\\.)*)"\s*\))re");
    if (fileName.find("Layout") != std::string::npos ||
        code.find("\"ui/popups/LayoutParts.h\"") != std::string::npos)
        return true;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), setText);
         it != std::sregex_iterator(); ++it)
        if (IsCaptionText((*it)[1].str()))
            return true;
    return false;
}

// The fixed captions of one source. In a screen's source every Chinese string literal is one,
// except a piece joined with "+" into a text built from numbers or names, a format with
// placeholders, a line that logs or throws, a chat emote code ("/微笑", which the message carries)
// and the Japanese edition's own texts. Elsewhere a named constant holding a Chinese text is one
// when the file sets it on a label or raises it as a floating bar.
std::vector<Caption> CaptionsOf(const std::string& fileName, const std::string& source) {
    static const std::regex reports(
        R"re(\b(?:Log|Error|Warning|Debug)\w*\s*\(|\bthrow\b|GameLogManager|SafeFormat)re");
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    static const std::regex constant(R"re((\w+)\s*=\s*"((?:[^"\\\n]|\\.)*)"\s*;)re");
    const std::string code = WithoutComments(source);
    const bool screen = IsScreenSource(fileName, code);
    std::vector<Caption> found;
    std::istringstream lines(code);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!screen) {
            std::smatch named;
            if (std::regex_search(line, named, constant) && IsCaptionText(named[2].str())) {
                const std::string name = named[1].str();
                const std::regex shown("SetText\\((?:[^()]*,\\s*)?" + name +
                                       "\\s*\\)|PopFloatingBar\\(" + name + "\\)");
                if (std::regex_search(code, shown))
                    found.push_back({named[2].str(), number});
            }
            continue;
        }
        if (std::regex_search(line, reports))
            continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), literal);
             it != std::sregex_iterator(); ++it) {
            const std::string text = (*it)[1].str();
            if (!IsCaptionText(text))
                continue;
            const std::string before = line.substr(0, static_cast<std::size_t>(it->position()));
            const std::string after =
                line.substr(static_cast<std::size_t>(it->position() + it->length()));
            const auto last = before.find_last_not_of(" \t");
            const auto first = after.find_first_not_of(" \t");
            const bool joined = (last != std::string::npos && before[last] == '+') ||
                                (first != std::string::npos && after[first] == '+');
            if (!joined)
                found.push_back({text, number});
        }
    }
    return found;
}

// Each caption of the covered folders with where it is first set.
std::map<std::string, std::string> CoveredCaptions() {
    std::map<std::string, std::string> captions;
    for (const auto& folder : CoveredFolders()) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(Checkout() / folder))
            if (entry.path().extension() == ".cpp")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            for (const auto& caption :
                 CaptionsOf(file.filename().string(), platform::Files::ReadAllText(file)))
                captions.emplace(caption.Text, fs::relative(file, Checkout()).string() + ":" +
                                                   std::to_string(caption.Line));
        }
    }
    return captions;
}

std::string SheetText() {
    return platform::Files::ReadAllText(Checkout() /
                                        "tools/devserver/data/static/OXConfig/languages.csv");
}

TEST(LayoutCaptionsTest, TheScanTellsCaptionsFromOtherTexts) {
    const std::string screen = R"src(
        // A comment with "注释" is no caption.
        Label(&root, "Title", 300, 44, 0, 590, 30)->SetText("日常任务");
        const char* tabs[] = {"推荐公会", "创建公会"}; /* "块注释" */
        Label(tab, "txt")->SetText("第" + std::to_string(i + 1) + "天");
        Flint::FlintLog::LogError("未找到key为" + key);
        platform::EngineLog::Error("没有配置");
        label->SetText(Format("剩余{0}次", count));
        constexpr ChatEmojSpec kChatEmojs[] = {{"face_smile", "/微笑"}};
        label->SetText(used ? "600円/月" : "無料トライアルを開始");
        GameObject* go = Group(root, "GuildMenuLogic", "公会信息");
        Label(row, "Plain", 80)->SetText("Lv.");
        constexpr const char* kJson = R"({"name": "不是"})";
    )src";
    std::vector<std::string> texts;
    for (const auto& caption : CaptionsOf("GuildMenuLayout.cpp", screen))
        texts.push_back(caption.Text + "@" + std::to_string(caption.Line));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"日常任务@3", "推荐公会@4", "创建公会@4", "公会信息@11"}));

    // A file that sets a Chinese text on a label is a screen's source too.
    const std::string labels = R"src(
        UI::SetText(Server, "其他");
        Data::Rewards::UpdateItems(&reply.items(), true, "魔法书");
    )src";
    texts.clear();
    for (const auto& caption : CaptionsOf("FriendInfoMenuLogic.cpp", labels))
        texts.push_back(caption.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"其他", "魔法书"}));

    // Elsewhere only a named text the file shows counts; ids' texts and bookkeeping names do not.
    const std::string logic = R"src(
        constexpr const char* kRefreshesUsedUp = "今日刷新次数已用完";
        constexpr const char* kDrawPurchase = "抽卡";
        constexpr const char* kCameraMissing = "主城场景相机丢失";
        label->SetText(kRefreshesUsedUp);
        label->SetText(Flint::FlintExtensions::TextById(10461, "未开启"));
        App::GameLogManager::OnPurchase(kDrawPurchase, 1, 100);
        Data::Rewards::UpdateItems(&reply.items(), true, "魔法书");
        Fail(kCameraMissing);
    )src";
    texts.clear();
    for (const auto& caption : CaptionsOf("BlackMarketMenuLogic.cpp", logic))
        texts.push_back(caption.Text + "@" + std::to_string(caption.Line));
    EXPECT_EQ(texts, (std::vector<std::string>{"今日刷新次数已用完@2"}));
}

TEST(LayoutCaptionsTest, EveryCaptionOfTheCoveredScreensHasItsTraditionalAndEnglishRow) {
    platform::LanguageSourceData sheet;
    sheet.ImportCsv({}, SheetText(), platform::SpreadsheetUpdateMode::Replace);
    ASSERT_GE(sheet.GetLanguageIndex(kTraditional), 0);
    ASSERT_GE(sheet.GetLanguageIndex(kEnglish), 0);

    const auto captions = CoveredCaptions();
    // The scan must reach the screens, or it checks nothing.
    for (const char* known : {"公会商店", "高画质：开", "成员  等级  战力  活跃", "召唤10次"})
        EXPECT_TRUE(captions.contains(known)) << known;

    for (const auto& [text, where] : captions) {
        const std::string key = TranslationManager::NormaliseKey(text);
        std::string lacking;
        if (!sheet.TryGetTranslation(key, kTraditional))
            lacking = kTraditional;
        const auto english = sheet.TryGetTranslation(key, kEnglish);
        if (!english || HasHan(*english))
            lacking += (lacking.empty() ? "" : " and ") + std::string(kEnglish);
        EXPECT_TRUE(lacking.empty())
            << where << ": \"" << text << "\" has no " << lacking << " text";
    }
}

// The texts a screen composes through a format it looks up by its Simplified text (a named
// constant passed to GetTermTranslation): each needs its Traditional and English row, and each
// translation keeps every placeholder of the source, or a number or name goes missing.
TEST(LayoutCaptionsTest, EveryFormatTheScreensLookUpByItsTextHasItsRowsWithTheSamePlaceholders) {
    platform::LanguageSourceData sheet;
    sheet.ImportCsv({}, SheetText(), platform::SpreadsheetUpdateMode::Replace);
    static const std::regex constant(R"re(\b(k\w+)\s*=\s*"((?:[^"\\\n]|\\.)*)"\s*;)re");
    static const std::regex placeholder(R"re(\{\d+(?::[^}]*)?\})re");
    auto placeholders = [](const std::string& text) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
             it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    std::set<std::string> formats;
    for (const auto& folder : CoveredFolders()) {
        for (const auto& entry : fs::recursive_directory_iterator(Checkout() / folder)) {
            const auto& file = entry.path();
            if (file.extension() != ".cpp" && file.extension() != ".h")
                continue;
            const std::string code = platform::Files::ReadAllText(file);
            if (code.find("GetTermTranslation(k") == std::string::npos && file.extension() != ".h")
                continue;
            for (auto it = std::sregex_iterator(code.begin(), code.end(), constant);
                 it != std::sregex_iterator(); ++it) {
                const std::string name = (*it)[1].str();
                const std::string text = (*it)[2].str();
                const bool ascii = std::all_of(text.begin(), text.end(), [](char c) {
                    return static_cast<unsigned char>(c) < 0x80;
                });
                if (ascii || placeholders(text).empty())
                    continue;
                // Looked up in this file, or in the source beside a header that names it.
                std::string users = code;
                if (file.extension() == ".h") {
                    fs::path source = file;
                    source.replace_extension(".cpp");
                    users = fs::exists(source) ? platform::Files::ReadAllText(source) : "";
                }
                if (users.find("GetTermTranslation(" + name + ")") == std::string::npos)
                    continue;
                formats.insert(text);
                const std::string where = fs::relative(file, Checkout()).string() + ": " + name;
                const std::string key = TranslationManager::NormaliseKey(text);
                for (const char* language : {kTraditional, kEnglish}) {
                    const auto shown = sheet.TryGetTranslation(key, language);
                    ASSERT_TRUE(shown)
                        << where << ": \"" << text << "\" has no " << language << " row";
                    EXPECT_EQ(placeholders(*shown), placeholders(text))
                        << where << ": the " << language << " row \"" << *shown
                        << "\" does not keep the placeholders of \"" << text << "\"";
                }
            }
        }
    }
    // The scan must find the formats, or it checks nothing.
    for (const char* known : {"{0} {1}级", "（{0}系）", "【{0}】："})
        EXPECT_TRUE(formats.contains(known)) << known;
}

// The lookup asks the sheet for the normalised key and takes the last row of a repeated one, so a
// key that is not in that form is never found and a repeated key hides its first row's texts.
TEST(LayoutCaptionsTest, EachRowOfTheSheetHasAKeyOfItsOwnInTheFormTheLookupAsks) {
    const auto rows = platform::CsvReader::Parse(SheetText());
    ASSERT_GT(rows.size(), 1u);
    std::map<std::string, int> seen;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::string& key = rows[i].at(0);
        if (key.empty())
            continue;
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(TranslationManager::NormaliseKey(key), key)
            << "row " << row << ": the key \"" << key << "\" is never looked up";
        const auto [first, added] = seen.emplace(key, row);
        EXPECT_TRUE(added) << "row " << row << ": the key \"" << key << "\" is the key of row "
                           << first->second << " too";
    }
}

}  // namespace
}  // namespace Orvex::UI
