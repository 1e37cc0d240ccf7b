#pragma once

#include "engine/cutting.h"
#include "engine/settings.h"

#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

namespace barvell::engine {

// The ways a job can plan: the engine's own search, or the optimal method with its proven bound.
enum class MethodKind { Standard, Optimal };

// What the program shows and keeps of each method: the word of the option file and the command
// line, the caption key of its name in the window, and whether the time limit bounds it. Adding a
// method is a row here, a case in the factory (optimal::MethodFor) and its own files.
struct MethodInfo
{
    MethodKind kind;
    std::string_view word;
    std::string_view captionKey;
    bool timeLimited;
};
// Every method, in the order the window lists them.
std::span<const MethodInfo> Methods();
const MethodInfo& InfoOf(MethodKind kind);

// The method a word names ("standard" or "optimal", any case, blanks around ignored); nothing for
// any other word. The one reader of the word for the option file, the command line and the window.
std::optional<MethodKind> MethodNamed(std::string_view word);
// The method a word names, the standard search for a word that names none.
MethodKind MethodOf(std::string_view word);
// The word of a method, as the option file and the command line write it.
std::string_view MethodWord(MethodKind kind);

// Everything a method reads besides the rows: the engine's settings (blade width, speed, cost and
// bundle choices, messages, random state) and the optimal method's time limit.
struct MethodSettings
{
    EngineSettings Engine;
    // How long the optimal method may plan the whole job; the standard search has no limit of its
    // own beyond the engine's.
    double TimeLimitSeconds = 10.0;
    // When not negative, the optimal method's budget of counted work instead of the one the
    // seconds give (tests and benchmarks).
    int64_t WorkLimit = -1;
};

// Progress reports of a method, called on the thread that plans.
using Progress = std::function<void(ProgressStep)>;

// A way of planning a whole job. Plan works only on its arguments and on objects of its own, so a
// worker thread may run it; a stop request ends it early with the best plan found by then
// (Result.Stopped set). The outcome's Result.Settings are the settings as the method left them.
class PlanningMethod
{
  public:
    virtual ~PlanningMethod() = default;
    virtual CuttingOutcome Plan(const CuttingInput& input, const MethodSettings& settings,
                                const Progress& progress, std::stop_token stop) const = 0;
};

// The engine's own search (Optimize without a planner).
class StandardSearch final : public PlanningMethod
{
  public:
    CuttingOutcome Plan(const CuttingInput& input, const MethodSettings& settings, const Progress& progress,
                        std::stop_token stop) const override;
};

} // namespace barvell::engine
