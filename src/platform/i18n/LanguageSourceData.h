// A table of terms by languages, the content of the localization package: filled from a language sheet
// (a CSV whose first row names the columns: the key, optional "Type" and "Desc" columns, then one column
// per language, "Name" or "Name [code]") and asked for the translation of a term in a language.
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/i18n/LanguageData.h"
#include "platform/i18n/SpreadsheetUpdateMode.h"
#include "platform/i18n/TermData.h"

namespace platform {

class LanguageSourceData {
public:
    const std::vector<LanguageData>& Languages() const { return languages_; }
    std::vector<std::string> GetLanguages() const;
    // Exact match of the name; -1 when absent.
    int GetLanguageIndex(std::string_view language) const;
    // Adds the language (no translations yet) unless it is there; returns its index.
    int AddLanguage(std::string name, std::string code = {});

    std::size_t TermCount() const { return terms_.size(); }
    std::vector<std::string> GetTermsList() const;  // in the order the terms were added
    const TermData* GetTermData(std::string_view term) const;
    // The term's translation in that language; no value when the term, the language or a non-empty
    // translation is missing.
    std::optional<std::string> TryGetTranslation(std::string_view term,
                                                 std::string_view language) const;
    // Adds the term and the language as needed.
    void SetTranslation(std::string_view term, std::string_view language, std::string translation);

    // Imports a CSV sheet. The sheet is read whole before anything changes: a sheet that does not read
    // (FormatException) or has no header row (FormatException) leaves the source as it was. With a
    // category, terms are stored as category + "/" + key. Rows with an empty key are skipped; the last
    // row of a repeated key wins.
    void ImportCsv(std::string_view category, std::string_view csv, SpreadsheetUpdateMode mode,
                   char separator = ',');
    // The form the client ships its sheet in: Base64 of UTF-8 CSV text, separator ",", no category,
    // replacing everything. CodecError for text that is not Base64, FormatException for bytes that are
    // not UTF-8 or a sheet that does not read; the source is unchanged then.
    void ImportBase64Csv(std::string_view base64);

    void ClearAllData();

private:
    TermData& AddTerm(std::string term);

    std::vector<LanguageData> languages_;
    std::vector<TermData> terms_;                         // in the order added
    std::unordered_map<std::string, std::size_t> index_;  // term -> position in terms_
};

}  // namespace platform
