#include "engine/schemes.h"

#include <utility>

namespace barvell::engine {

void TSchemes::AppendSchemes(const TSchemes& p_Schemes)
{
    m_keys.clear();
    schemes.insert(schemes.end(), p_Schemes.schemes.begin(), p_Schemes.schemes.end());
}

TSchemes::Key TSchemes::KeyOf(const TPacket& p)
{
    Key key{p.p_id, 0, 0};
    for (const auto& e : p.counts) {
        key.total += e.count;
        key.bits |= uint64_t{1} << (static_cast<uint32_t>(e.index) % 64);
    }
    return key;
}

void TSchemes::AddScheme(const TPacket& p_scheme, bool, int)
{
    if (m_keys.size() != schemes.size()) {
        m_keys.clear();
        for (const auto& s : schemes)
            m_keys.push_back(KeyOf(s));
    }
    const Key key = KeyOf(p_scheme);
    for (size_t i = 0; i < schemes.size(); ++i) {
        const Key& k = m_keys[i];
        if (k.stock != key.stock)
            continue;
        // Equal counts need equal summaries; a pattern fits inside another only with no more
        // pieces and no piece type the other lacks.
        const bool storedMayFit = k.total <= key.total && (k.bits & ~key.bits) == 0;
        const bool candidateMayFit = key.total <= k.total && (key.bits & ~k.bits) == 0;
        if (!storedMayFit && !candidateMayFit)
            continue;
        TPacket& stored = schemes[i];
        if (storedMayFit && candidateMayFit && stored.IsEqual(p_scheme))
            return;
        if (storedMayFit && stored.IsInclude(p_scheme)) {
            stored = p_scheme;
            m_keys[i] = key;
            return;
        }
        if (candidateMayFit && p_scheme.IsInclude(stored))
            return;
    }
    schemes.push_back(p_scheme);
    m_keys.push_back(key);
}

void TSchemes::AppendScheme(const TPacket& p_scheme)
{
    if (m_keys.size() == schemes.size())
        m_keys.push_back(KeyOf(p_scheme));
    schemes.push_back(p_scheme);
}

bool TSchemes::HasStock(int32_t stockId) const
{
    for (const auto& s : schemes)
        if (s.p_id == stockId)
            return true;
    return false;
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

namespace {

// The exchange sort "for i, for j > i: exchange when value[i] < value[j]" on one key. Pass i
// carries the value of position i forward and trades it for every strictly greater value it
// meets, which leaves the pass's maximum at i; the loop keeps the carried value in registers.
void ExchangeSortDescending(std::vector<double>& values, std::vector<size_t>& order)
{
    const size_t n = values.size();
    double* v = values.data();
    size_t* o = order.data();
    for (size_t i = 0; i + 1 < n; ++i) {
        double cur = v[i];
        size_t curIndex = o[i];
        for (size_t j = i + 1; j < n; ++j) {
            if (v[j] > cur) {
                std::swap(cur, v[j]);
                std::swap(curIndex, o[j]);
            }
        }
        v[i] = cur;
        o[i] = curIndex;
    }
}

} // namespace

void TSchemes::SortUtilization(int32_t bladeWidth)
{
    // The exchange sort runs on indices and the patterns are moved once at the end; the order is
    // the exchange sort's, ties included.
    const size_t n = schemes.size();
    std::vector<size_t> order(n);
    std::vector<double> util(n);
    bool oneType = true;
    for (size_t k = 0; k < n; ++k) {
        schemes[k].rFastUtil = schemes[k].UtRate(bladeWidth);
        util[k] = schemes[k].rFastUtil;
        order[k] = k;
        oneType = oneType && schemes[k].MatType == schemes[0].MatType;
    }
    if (oneType) {
        ExchangeSortDescending(util, order);
    } else {
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = i + 1; j < n; ++j) {
                const size_t a = order[i];
                const size_t b = order[j];
                int c = schemes[a].MatType.compare(schemes[b].MatType);
                if (c > 0 || (c == 0 && util[a] < util[b]))
                    std::swap(order[i], order[j]);
            }
        }
    }
    std::vector<TPacket> sorted;
    sorted.reserve(n);
    for (size_t k : order)
        sorted.push_back(std::move(schemes[k]));
    schemes = std::move(sorted);
    m_keys.clear();
}

} // namespace barvell::engine
