#include "engine/settings.h"

namespace barvell::engine {

int EngineRandom(int64_t& state, int n)
{
    // 64-bit arithmetic; only the low 16 bits of the state survive a draw, so the state is always
    // in 0..65535 when the next draw starts.
    state = state * 214013 + 2531011;
    int64_t r = (state / 65536) % 32768;
    state = state % 65536;
    return static_cast<int>(r % n);
}

int EngineRandom(EngineSettings& settings, int n)
{
    return EngineRandom(settings.EngineRandomState, n);
}

} // namespace barvell::engine
