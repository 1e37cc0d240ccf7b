/*
 * Turns the caption files of a folder into the language dialog's list and applies the chosen one.
 * ListLanguages scans the folder and keeps each name that LanguageOfFile accepts. It sorts them
 * with LanguageLess and drops exact duplicates. ChosenLanguage maps the dialog's selection back to
 * a name. ApplyLanguage resolves that name with LanguageFile, overlays the table through
 * ReadCaptionFile, then saves the table through SetAsDefaultCaption.
 */
#include "captions/language.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "captions/caption_file.h"

namespace barvell::captions {

namespace {

constexpr std::string_view CaptionExtension = ".cap";
constexpr std::string_view ReservedLanguage = "default";

// Only ASCII A to Z is folded; every other byte compares unchanged, so the result never depends on
// the locale.
char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A strict order: names are compared with case folded, and names that are equal when folded fall
// back to byte order, so "DEUTSCH" sorts before "Deutsch" before "deutsch".
bool LanguageLess(const std::string& a, const std::string& b)
{
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(FoldAscii(x)) < static_cast<unsigned char>(FoldAscii(y));
        });
    if (less) {
        return true;
    }
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
            return static_cast<unsigned char>(FoldAscii(x)) < static_cast<unsigned char>(FoldAscii(y));
        });
    return !greater && a < b;
}

// The language named by a caption file's name: the name without its ".cap" extension, which may
// be spelled in any case ("Deutsch.CAP"); nothing for other names.
std::optional<std::string> LanguageOfFile(const std::string& fileName)
{
    // A name of exactly ".cap" passes and yields an empty language name.
    if (fileName.size() < CaptionExtension.size())
        return std::nullopt;
    const std::string_view extension =
        std::string_view(fileName).substr(fileName.size() - CaptionExtension.size());
    // The tail is folded and compared with the lowercase constant, so "x.CaP" yields "x".
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (FoldAscii(extension[i]) != CaptionExtension[i])
            return std::nullopt;
    }
    return fileName.substr(0, fileName.size() - CaptionExtension.size());
}

// The caption file of a language in folder: "<name>.cap" when it exists, else the first entry
// (in name order) whose extension is ".cap" in another case.
std::filesystem::path LanguageFile(const std::filesystem::path& folder, std::string_view name)
{
    std::filesystem::path exact = folder / (std::string(name) + std::string(CaptionExtension));
    std::error_code error;
    // Uses symlink_status, so a link whose target is gone still counts as the file.
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error)))
        return exact;
    std::vector<std::string> others;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string fileName = it->path().filename().string();
        // The stem must match the chosen name byte for byte; only the extension may differ in
        // case.
        if (LanguageOfFile(fileName) == name)
            others.push_back(fileName);
    }
    // With no match the missing exact path is returned anyway, and reading it changes nothing.
    if (others.empty())
        return exact;
    // Byte order makes "Deutsch.CAP" win over "Deutsch.Cap", since 'A' sorts before 'a'.
    std::sort(others.begin(), others.end());
    return folder / others.front();
}

} // namespace

std::vector<std::string> ListLanguages(const std::filesystem::path& startFolder)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(startFolder, error);
    if (error) {
        return names;
    }
    // An error while advancing ends the scan, and the names found so far are kept.
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) {
            break;
        }
        std::optional<std::string> name = LanguageOfFile(it->path().filename().string());
        // Only the lowercase "default" is skipped, because ApplyLanguage writes "default.cap".
        if (!name || *name == ReservedLanguage) {
            continue;
        }
        names.push_back(std::move(*name));
    }
    std::sort(names.begin(), names.end(), LanguageLess);
    // "Deutsch.cap" and "Deutsch.CAP" offer one language.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string ChosenLanguage(const std::vector<std::string>& items, int selectedIndex)
{
    // A selection of -1 (nothing selected) also gives "".
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(items.size())) {
        return {};
    }
    return items[static_cast<std::size_t>(selectedIndex)];
}

LanguageOutcome ApplyLanguage(CaptionTable& table, const std::filesystem::path& startFolder,
                              std::string_view chosenName, std::string_view measureText)
{
    LanguageOutcome outcome;
    if (chosenName.empty()) {
        return outcome;
    }
    // The table is read before it is written, so "default.cap" receives the chosen language's
    // texts.
    outcome.refresh = ReadCaptionFile(table, LanguageFile(startFolder, chosenName), measureText);
    outcome.message = SetAsDefaultCaption(table, startFolder);
    return outcome;
}

} // namespace barvell::captions
