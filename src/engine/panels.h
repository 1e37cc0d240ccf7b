#pragma once

#include "engine/panel.h"

#include <cstdint>
#include <vector>

namespace barvell::engine {

// An ordered, owning list of records. As a count vector all lists of one engine run hold the same
// piece types in the same order (p_id = position); the "aligned" operations index by position.
class TPanels
{
  public:
    TPanels() { m_items.reserve(32); }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    T2DStock& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const T2DStock& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void AddPanel(const T2DStock& p_panel) { m_items.push_back(p_panel); }
    void Insert(int position, const T2DStock& p_panel);
    void Delete(int position);
    void Exchange(int a, int b);
    void Copy(const TPanels& p_panels);
    void AppendPanels(const TPanels& p_Panels);
    void RemoveAll() { m_items.clear(); }

    int64_t GetTotalNumber() const;
    double GetTotalArea() const;
    double GetLength() const;
    bool IsZero() const;

    void PlusNumberAt(const T2DStock& p_panel);
    void MinusNumberAt(const T2DStock& p_panel);
    void Plus(const TPanels& p_panels);
    void Minus(const TPanels& p_panels);
    bool IsEqual(const TPanels& p_panels) const;
    bool IsInclude(const TPanels& p_panels) const;
    bool IsOverflow(const TPanels& p_panels) const;
    bool IsLarge(const TPanels& p_panels) const;
    bool IsEqualX(const TPanels& p_panels) const;
    int64_t Get_Cover_parts_qty(const TPanels& p_panels) const;
    int32_t DividPanels(const TPanels& p_panels) const;

  private:
    std::vector<T2DStock> m_items;
};

} // namespace barvell::engine
