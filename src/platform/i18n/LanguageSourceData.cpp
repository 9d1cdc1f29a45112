/*
 * Turns a language sheet into a table and answers lookups by term and language name. A language's
 * position in `languages_` is also the slot of its text in each term's `Languages`, so that order
 * must not change while terms exist. `index_` maps a term to its position in `terms_` and has to
 * change together with it. Imports and single edits both go through AddLanguage and AddTerm, which
 * keep these positions in step.
 */
#include "platform/i18n/LanguageSourceData.h"

#include <algorithm>
#include <cctype>

#include "platform/base/FormatException.h"
#include "platform/base/Utf.h"
#include "platform/i18n/CsvReader.h"
#include "platform/io/Base64.h"

namespace platform {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Compares without regard to case. The size test comes first because std::equal reads as many
// characters of `name` as `header` has; the casts keep bytes above 127 valid for tolower.
bool Is(std::string_view header, std::string_view name) {
    return header.size() == name.size() &&
           std::equal(header.begin(), header.end(), name.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// "Korean [ko]" -> ("Korean", "ko"); "Korean" -> ("Korean", "").
LanguageData SplitLanguage(std::string_view header) {
    LanguageData language;
    const std::string text = Trim(header);
    // The last " [" is taken, so a name may hold brackets of its own.
    const auto open = text.rfind(" [");
    if (open != std::string::npos && text.back() == ']') {
        language.Name = Trim(std::string_view(text).substr(0, open));
        // For "Korean [ko]", size 11 and `open` 6, this takes 11 - 6 - 3 = 2 characters from
        // position 8: "ko". The 3 stands for the space and both brackets.
        language.Code = Trim(std::string_view(text).substr(open + 2, text.size() - open - 3));
    } else {
        language.Name = text;
    }
    return language;
}

}  // namespace

std::vector<std::string> LanguageSourceData::GetLanguages() const {
    std::vector<std::string> names;
    for (const auto& language : languages_) {
        names.push_back(language.Name);
    }
    return names;
}

int LanguageSourceData::GetLanguageIndex(std::string_view language) const {
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i].Name == language) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int LanguageSourceData::AddLanguage(std::string name, std::string code) {
    const int found = GetLanguageIndex(name);
    if (found >= 0) {
        // An empty code leaves the known one in place, so SetTranslation, which passes none, does
        // not erase it.
        if (!code.empty()) {
            languages_[static_cast<std::size_t>(found)].Code = std::move(code);
        }
        return found;
    }
    languages_.push_back({std::move(name), std::move(code)});
    return static_cast<int>(languages_.size() - 1);
}

std::vector<std::string> LanguageSourceData::GetTermsList() const {
    std::vector<std::string> names;
    names.reserve(terms_.size());
    for (const auto& term : terms_) {
        names.push_back(term.Term);
    }
    return names;
}

// The pointer goes into `terms_`, so adding a term or clearing the data can invalidate it.
const TermData* LanguageSourceData::GetTermData(std::string_view term) const {
    const auto it = index_.find(std::string(term));
    return it == index_.end() ? nullptr : &terms_[it->second];
}

std::optional<std::string> LanguageSourceData::TryGetTranslation(std::string_view term,
                                                                 std::string_view language) const {
    const TermData* data = GetTermData(term);
    const int index = GetLanguageIndex(language);
    // A term's list may be shorter than `languages_`: AddLanguage does not widen existing terms,
    // so a language added later has no slot there yet.
    if (!data || index < 0 || static_cast<std::size_t>(index) >= data->Languages.size()) {
        return std::nullopt;
    }
    const std::string& text = data->Languages[static_cast<std::size_t>(index)];
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

// Returns the existing entry or a new empty one. The reference holds only until the next new term,
// since push_back may move the vector's storage.
TermData& LanguageSourceData::AddTerm(std::string term) {
    if (auto it = index_.find(term); it != index_.end()) {
        return terms_[it->second];
    }
    // The size before the push is the new term's position. `term` is copied here first because the
    // next line moves it away.
    index_.emplace(term, terms_.size());
    terms_.push_back({std::move(term), {}, {}, {}});
    return terms_.back();
}

void LanguageSourceData::SetTranslation(std::string_view term, std::string_view language,
                                        std::string translation) {
    const auto index = static_cast<std::size_t>(AddLanguage(std::string(language)));
    TermData& data = AddTerm(std::string(term));
    // Widens the list just far enough; slots in between become empty strings, which
    // TryGetTranslation reports as no value.
    if (data.Languages.size() <= index) {
        data.Languages.resize(index + 1);
    }
    data.Languages[index] = std::move(translation);
}

void LanguageSourceData::ImportCsv(std::string_view category, std::string_view csv,
                                   SpreadsheetUpdateMode mode, char separator) {
    // Parsing and the header check come before any change to the members, so their exceptions
    // leave the table untouched.
    const std::vector<CsvReader::Row> rows = CsvReader::Parse(csv, separator);
    if (rows.empty() || rows.front().empty()) {
        throw FormatException("language sheet: no header row");
    }
    // Columns: the key first, then "Type", "Desc" and the languages in any order.
    const CsvReader::Row& header = rows.front();
    int typeColumn = -1;
    int descColumn = -1;
    std::vector<std::pair<std::size_t, LanguageData>> languageColumns;
    // Column 0 is the key whatever its title says. Columns with a blank title are ignored.
    for (std::size_t c = 1; c < header.size(); ++c) {
        const std::string title = Trim(header[c]);
        if (Is(title, "Type")) {
            typeColumn = static_cast<int>(c);
        } else if (Is(title, "Desc") || Is(title, "Description")) {
            descColumn = static_cast<int>(c);
        } else if (!title.empty()) {
            languageColumns.emplace_back(c, SplitLanguage(title));
        }
    }

    // Clearing has to precede AddLanguage below, or the indices in `targets` would refer to the
    // old language list.
    if (mode == SpreadsheetUpdateMode::Replace) {
        ClearAllData();
    }
    // `targets[i]` is the language slot for `languageColumns[i]`. The two differ when languages
    // already exist: with two loaded, the first new one goes to slot 2. Columns that repeat a name
    // share a slot, and the rightmost is written last.
    std::vector<std::size_t> targets;
    for (auto& [column, language] : languageColumns) {
        targets.push_back(static_cast<std::size_t>(AddLanguage(language.Name, language.Code)));
    }
    // Rows may be shorter than the header; absent cells read as empty.
    auto cell = [](const CsvReader::Row& row, std::size_t column) -> std::string {
        return column < row.size() ? row[column] : std::string();
    };
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvReader::Row& row = rows[r];
        const std::string key = Trim(cell(row, 0));
        if (key.empty()) {
            continue;
        }
        const std::string term = category.empty() ? key : std::string(category) + "/" + key;
        // Leaves a known term's type, description and texts alone; languages from the header have
        // been added by then all the same.
        if (mode == SpreadsheetUpdateMode::AddNewTerms && GetTermData(term)) {
            continue;
        }
        TermData& data = AddTerm(term);
        if (typeColumn >= 0) {
            data.Type = cell(row, static_cast<std::size_t>(typeColumn));
        }
        if (descColumn >= 0) {
            data.Description = cell(row, static_cast<std::size_t>(descColumn));
        }
        // Makes every index in `targets` valid for this term, including one stored before the
        // sheet's languages were added.
        if (data.Languages.size() < languages_.size()) {
            data.Languages.resize(languages_.size());
        }
        for (std::size_t i = 0; i < languageColumns.size(); ++i) {
            // Empty cells are written too, so in a mode that updates existing terms they blank the
            // earlier text.
            data.Languages[targets[i]] = cell(row, languageColumns[i].first);
        }
    }
}

void LanguageSourceData::ImportBase64Csv(std::string_view base64) {
    const Bytes bytes = Base64::Decode(base64);
    const std::string text(bytes.begin(), bytes.end());
    // Checked before ImportCsv, which does not test the encoding itself and would clear the old
    // data.
    if (!Utf::IsValid(text)) {
        throw FormatException("language sheet: the decoded text is not UTF-8");
    }
    ImportCsv("", text, SpreadsheetUpdateMode::Replace, ',');
}

void LanguageSourceData::ClearAllData() {
    // All three are cleared together, as `index_` holds positions in `terms_` and terms hold slots
    // numbered by `languages_`.
    languages_.clear();
    terms_.clear();
    index_.clear();
}

}  // namespace platform
