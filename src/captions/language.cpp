#include "captions/language.h"

#include <algorithm>
#include <system_error>

#include "captions/caption_file.h"

namespace barvell::captions {

namespace {

constexpr std::string_view CaptionExtension = ".cap";
constexpr std::string_view ReservedLanguage = "default";

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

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

} // namespace

std::vector<std::string> ListLanguages(const std::filesystem::path& startFolder)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(startFolder, error);
    if (error) {
        return names;
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) {
            break;
        }
        const std::string fileName = it->path().filename().string();
        if (!fileName.ends_with(CaptionExtension)) {
            continue;
        }
        std::string name = fileName.substr(0, fileName.size() - CaptionExtension.size());
        if (name == ReservedLanguage) {
            continue;
        }
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), LanguageLess);
    return names;
}

std::string ChosenLanguage(const std::vector<std::string>& items, int selectedIndex)
{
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
    std::string fileName(chosenName);
    fileName += CaptionExtension;
    outcome.refresh = ReadCaptionFile(table, startFolder / fileName, measureText);
    outcome.message = SetAsDefaultCaption(table, startFolder);
    return outcome;
}

} // namespace barvell::captions
