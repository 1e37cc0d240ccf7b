#include "engine/method.h"

#include <cctype>

namespace barvell::engine {

namespace {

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

std::optional<MethodKind> MethodNamed(std::string_view word)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!word.empty() && blank(word.front()))
        word.remove_prefix(1);
    while (!word.empty() && blank(word.back()))
        word.remove_suffix(1);
    for (MethodKind kind : {MethodKind::Standard, MethodKind::Optimal})
        if (SameWord(word, MethodWord(kind)))
            return kind;
    return std::nullopt;
}

MethodKind MethodOf(std::string_view word)
{
    return MethodNamed(word).value_or(MethodKind::Standard);
}

std::string_view MethodWord(MethodKind kind)
{
    return kind == MethodKind::Optimal ? "optimal" : "standard";
}

CuttingOutcome StandardSearch::Plan(const CuttingInput& input, const MethodSettings& settings,
                                    const Progress& progress, std::stop_token stop) const
{
    EngineSettings engine = settings.Engine;
    engine.Progress = progress;
    engine.Stop = std::move(stop);
    return Optimize(input, engine);
}

} // namespace barvell::engine
