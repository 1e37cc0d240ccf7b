/*
 * Operates on a list of records that mostly serves as a count vector, where p_number at position i
 * counts piece type i. The aligned operations loop over this list's Count() and read the argument
 * at the same positions, so the argument needs at least as many entries. PlusNumberAt and
 * MinusNumberAt place a record by its p_id instead. The totals sum p_number times size.
 */
#include "engine/panels.h"

#include <utility>

namespace barvell::engine {

void TPanels::Insert(int position, const T2DStock& p_panel)
{
    // `position` may be Count() to append.
    m_items.insert(m_items.begin() + position, p_panel);
}

void TPanels::Delete(int position)
{
    m_items.erase(m_items.begin() + position);
}

void TPanels::Exchange(int a, int b)
{
    std::swap(m_items[static_cast<size_t>(a)], m_items[static_cast<size_t>(b)]);
}

void TPanels::Copy(const TPanels& p_panels)
{
    if (this == &p_panels)
        return;
    m_items = p_panels.m_items;
}

void TPanels::AppendPanels(const TPanels& p_Panels)
{
    m_items.insert(m_items.end(), p_Panels.m_items.begin(), p_Panels.m_items.end());
}

int64_t TPanels::GetTotalNumber() const
{
    int64_t total = 0;
    // Summed in 64 bits.
    for (const auto& p : m_items)
        total += p.p_number;
    return total;
}

double TPanels::GetTotalArea() const
{
    double total = 0;
    for (const auto& p : m_items)
        total += p.p_number * p.area();
    return total;
}

double TPanels::GetLength() const
{
    double total = 0;
    // The product is widened before the multiply.
    for (const auto& p : m_items)
        total += static_cast<double>(static_cast<int64_t>(p.p_number) * p.p_cx);
    return total;
}

bool TPanels::IsZero() const
{
    // An empty list, or one with only zero or negative counts, gives true.
    for (const auto& p : m_items)
        if (p.p_number > 0)
            return false;
    return true;
}

void TPanels::PlusNumberAt(const T2DStock& p_panel)
{
    // The record's p_id, not its place in any list, selects the position.
    m_items[static_cast<size_t>(p_panel.p_id)].p_number += p_panel.p_number;
}

void TPanels::MinusNumberAt(const T2DStock& p_panel)
{
    m_items[static_cast<size_t>(p_panel.p_id)].p_number -= p_panel.p_number;
}

void TPanels::Plus(const TPanels& p_panels)
{
    // Entry i of the argument is added at the argument's own p_id.
    for (int i = 0; i < Count(); ++i)
        PlusNumberAt(p_panels[i]);
}

void TPanels::Minus(const TPanels& p_panels)
{
    for (int i = 0; i < Count(); ++i)
        MinusNumberAt(p_panels[i]);
}

bool TPanels::IsEqual(const TPanels& p_panels) const
{
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].p_number != p_panels[i].p_number)
            return false;
    return true;
}

bool TPanels::IsInclude(const TPanels& p_panels) const
{
    // Every count here must be met or exceeded by the argument.
    for (int i = 0; i < Count(); ++i)
        if (p_panels[i].p_number < (*this)[i].p_number)
            return false;
    return true;
}

bool TPanels::IsOverflow(const TPanels& p_panels) const
{
    return !IsInclude(p_panels);
}

bool TPanels::IsLarge(const TPanels& p_panels) const
{
    // The first differing position decides, so {2,1} against {2,0} is true and equal lists give
    // false.
    for (int i = 0; i < Count(); ++i) {
        if ((*this)[i].p_number > p_panels[i].p_number)
            return true;
        if ((*this)[i].p_number < p_panels[i].p_number)
            return false;
    }
    return false;
}

bool TPanels::IsEqualX(const TPanels& p_panels) const
{
    // Only entries of this list are looked up, and only the first partner with the same label and
    // material is checked.
    for (const auto& s : m_items) {
        const T2DStock* partner = nullptr;
        for (const auto& t : p_panels.m_items) {
            if (t.p_lab == s.p_lab && t.MatType == s.MatType) {
                partner = &t;
                break;
            }
        }
        if (!partner || partner->p_number != s.p_number)
            return false;
    }
    return true;
}

int64_t TPanels::Get_Cover_parts_qty(const TPanels& p_panels) const
{
    int64_t sum = 0;
    // Sums this list's counts where the argument is positive: {3,5,2} with {1,0,4} gives 5. A sum
    // of 0 becomes 1, so the result is never 0.
    for (int i = 0; i < Count(); ++i)
        if (p_panels[i].p_number > 0)
            sum += (*this)[i].p_number;
    return sum == 0 ? 1 : sum;
}

int32_t TPanels::DividPanels(const TPanels& p_panels) const
{
    // The smallest quotient over the argument's non-zero counts, truncated: {7,5} over {2,1} gives
    // 3. With no non-zero count, 99999999 is returned.
    int32_t result = 99999999;
    for (int i = 0; i < p_panels.Count(); ++i) {
        int32_t d = p_panels[i].p_number;
        if (d != 0) {
            int32_t q = (*this)[i].p_number / d;
            if (q < result)
                result = q;
        }
    }
    return result;
}

} // namespace barvell::engine
