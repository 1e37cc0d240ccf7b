/*
 * Keeps the table of planning methods and converts between a method kind and its word. MethodNamed
 * trims blanks and compares the word case-insensitively against each row; MethodOf falls back to
 * the standard search when no row matches. StandardSearch::Plan runs Optimize with the progress
 * callback and stop token placed into a copy of the engine settings.
 */
#include "engine/method.h"

#include <array>
#include <cctype>

namespace barvell::engine {

namespace {

constexpr std::array MethodTable{
    MethodInfo{MethodKind::Standard, "standard", "Standard Method Caption", false},
    MethodInfo{MethodKind::Optimal, "optimal", "Optimal Method Caption", true},
};

bool SameWord(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return true;
}

} // namespace

std::span<const MethodInfo> Methods()
{
    return MethodTable;
}

const MethodInfo& InfoOf(MethodKind kind)
{
    for (const MethodInfo& info : MethodTable)
        if (info.kind == kind)
            return info;
    // A kind with no row in the table gets the first row.
    return MethodTable.front();
}

std::optional<MethodKind> MethodNamed(std::string_view word)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!word.empty() && blank(word.front()))
        word.remove_prefix(1);
    while (!word.empty() && blank(word.back()))
        word.remove_suffix(1);
    for (const MethodInfo& info : MethodTable)
        if (SameWord(word, info.word))
            return info.kind;
    return std::nullopt;
}

MethodKind MethodOf(std::string_view word)
{
    return MethodNamed(word).value_or(MethodKind::Standard);
}

std::string_view MethodWord(MethodKind kind)
{
    return InfoOf(kind).word;
}

CuttingOutcome StandardSearch::Plan(const CuttingInput& input, const MethodSettings& settings,
                                    const Progress& progress, std::stop_token stop) const
{
    // A copy, because the caller's settings are const and keep their own callback and stop token.
    EngineSettings engine = settings.Engine;
    engine.Progress = progress;
    engine.Stop = std::move(stop);
    return Optimize(input, engine);
}

} // namespace barvell::engine
