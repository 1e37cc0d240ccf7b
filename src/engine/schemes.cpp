#include "engine/schemes.h"

#include <utility>

namespace barvell::engine {

void TSchemes::AppendSchemes(const TSchemes& p_Schemes)
{
    schemes.insert(schemes.end(), p_Schemes.schemes.begin(), p_Schemes.schemes.end());
}

void TSchemes::AddScheme(const TPacket& p_scheme, bool, int)
{
    for (auto& stored : schemes) {
        if (stored.p_id != p_scheme.p_id)
            continue;
        if (stored.IsEqual(p_scheme))
            return;
        if (stored.IsInclude(p_scheme)) {
            stored = p_scheme;
            return;
        }
        if (p_scheme.IsInclude(stored))
            return;
    }
    schemes.push_back(p_scheme);
}

void TSchemes::AddToResult(const TPacket& p_scheme)
{
    if (p_scheme.p_number == 0)
        return;
    for (auto& stored : schemes) {
        if (stored.p_lab == p_scheme.p_lab && p_scheme.IsEqualByLabel(stored)) {
            stored.p_number += p_scheme.p_number;
            return;
        }
    }
    schemes.push_back(p_scheme);
}

double TSchemes::GetURate(int32_t bladeWidth) const
{
    double used = 0;
    double total = 0;
    for (const auto& s : schemes) {
        double a = s.area();
        used += (a - s.GetWaste(bladeWidth)) * s.p_number;
        total += a * s.p_number;
    }
    return 100 * used / (total + 0.000001);
}

double TSchemes::GetTotalSheetArea(int32_t bladeWidth) const
{
    double total = 0;
    for (const auto& s : schemes)
        total += s.real_area(bladeWidth) * s.p_number;
    return total;
}

double TSchemes::GetTotalCost(bool bestDimension, int32_t bladeWidth) const
{
    double total = 0;
    for (const auto& s : schemes) {
        if (bestDimension)
            total += s.p_cost * (s.real_cx(bladeWidth) / 1000.0) * s.p_number;
        else
            total += static_cast<double>(int64_t{s.p_cost} * s.p_number);
    }
    return total;
}

void TSchemes::SortUtilization(int32_t bladeWidth)
{
    for (auto& s : schemes)
        s.rFastUtil = s.UtRate(bladeWidth);
    const size_t n = schemes.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const TPacket& a = schemes[i];
            const TPacket& b = schemes[j];
            int c = a.MatType.compare(b.MatType);
            if (c > 0 || (c == 0 && a.rFastUtil < b.rFastUtil))
                std::swap(schemes[i], schemes[j]);
        }
    }
}

} // namespace barvell::engine
