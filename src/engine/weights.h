#pragma once
// The arithmetic of the combination search on count vectors: how close a pattern brings the cut
// pieces to the demand, and how the search weights of the piece types move between iterations.
// Every vector is aligned with the run's piece list.

#include "engine/packet.h"
#include "engine/pubfunc.h"

#include <cstdint>
#include <limits>

namespace barvell::engine {

// Weights above this value no longer grow or shrink.
inline constexpr int32_t WeightCeiling = 9999999;

// n x w x r in 64 bits, held at the nearest 64-bit bound when the product does not fit.
inline int64_t SaturatedProduct(int32_t n, int32_t w, int32_t r)
{
    const int64_t nw = int64_t{n} * w;
    int64_t product = 0;
    if (__builtin_mul_overflow(nw, int64_t{r}, &product))
        return (nw < 0) != (r < 0) ? std::numeric_limits<int64_t>::min()
                                   : std::numeric_limits<int64_t>::max();
    return product;
}

// The closeness rate of a pattern's counts [begin, end): the sum over its pieces of
// n x weight x remaining / (total + 1), divided by (made - minimum + 1) once the pieces made reach
// the minimum; exactly -1 when the pattern needs more of some piece than remains.
// The term of CloseRate for `n` pieces of a type (n at most `remaining`).
inline double CloseTerm(int32_t n, int32_t total, int32_t minimum, int32_t remaining, int32_t weight)
{
    double g = static_cast<double>(SaturatedProduct(n, weight, remaining)) / (total + 1.0);
    const int32_t made = total - remaining;
    if (made >= minimum)
        g = g / (made - minimum + 1);
    return g;
}

inline double CloseRate(const CountEntry* begin, const CountEntry* end, const int32_t* total,
                        const int32_t* minimum, const int32_t* remaining, const int32_t* weights)
{
    double rate = 0;
    for (const CountEntry* e = begin; e != end; ++e) {
        const auto i = static_cast<size_t>(e->index);
        const int32_t n = e->count;
        const int32_t r = remaining[i];
        if (r < n)
            return -1.0;
        rate += CloseTerm(n, total[i], minimum[i], r, weights[i]);
    }
    return rate;
}

// A weight grows with a count against the mean demand per piece type (`totalDemand` pieces over
// `types` types, in whole pieces): w := w x (count / mean + 1), rounded half to even.
inline void RaiseWeight(int32_t& weight, int32_t count, int64_t totalDemand, int types)
{
    const double mean = static_cast<double>(totalDemand / types);
    if (weight <= WeightCeiling && mean != 0)
        weight = RoundToInt32((count / mean + 1.0) * weight);
}

// A weight shrinks with a count against the whole demand: w := w x (1 - count / total).
inline void LowerWeight(int32_t& weight, int32_t count, int64_t totalDemand)
{
    const double total = static_cast<double>(totalDemand);
    if (total != 0 && weight <= WeightCeiling)
        weight = RoundToInt32((1.0 - count / total) * weight);
}

} // namespace barvell::engine
