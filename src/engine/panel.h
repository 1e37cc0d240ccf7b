#pragma once

#include <cstdint>
#include <numbers>
#include <string>

namespace barvell::engine {

enum PANEL_SHAPE : uint8_t { shRect, shCirc, shAnyShape };
enum PANEL_OWNER : uint8_t { owSheet, owOffcut, owPart, owNone };

struct TPoint
{
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Edge allowances of a piece (owned elsewhere; never set for pieces read from the tables).
struct TPartEdge
{
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Top = 0;
    int32_t Bottom = 0;
};

// The record of a stock bar, a piece, an offcut and (as the base of TPacket) a cutting pattern.
// Lengths are scaled integers. Copying a record copies every field except disp_SlotNO.
class T2DStock
{
  public:
    T2DStock() = default;
    T2DStock(const T2DStock& other) { Copy(other); }
    T2DStock& operator=(const T2DStock& other)
    {
        if (this != &other) {
            std::string slot = std::move(disp_SlotNO);
            Copy(other);
            disp_SlotNO = std::move(slot);
        }
        return *this;
    }
    T2DStock(T2DStock&&) noexcept = default;
    T2DStock& operator=(T2DStock&&) noexcept = default;
    virtual ~T2DStock() = default;

    int32_t p_id = -1;
    int32_t p_cx = 0;
    int32_t p_max_cx = 0;
    int32_t p_cy = 0;
    bool p_can_rotate = true;
    TPoint p_offset;
    std::string p_lab;
    int32_t p_number = 0;
    int32_t p_cost = 1;
    PANEL_SHAPE p_shape = shRect;
    std::string disp_XSize;
    std::string disp_YSize;
    std::string disp_SlotNO;
    std::string disp_Comment;
    std::string MatType;
    int32_t Priority = 0;
    PANEL_OWNER owner = owNone;
    const TPartEdge* pPartEdge = nullptr;

    // Length and width without the one blade width the engine adds during a run.
    int32_t real_cx(int32_t bladeWidth) const { return p_cx - bladeWidth; }
    int32_t real_cy(int32_t bladeWidth) const { return p_cy - bladeWidth; }
    double area() const { return static_cast<double>(static_cast<int64_t>(p_cx) * p_cy); }
    double real_area(int32_t bladeWidth) const
    {
        return static_cast<double>(static_cast<int64_t>(real_cx(bladeWidth)) * real_cy(bladeWidth));
    }
    double ext_real_area(int32_t bladeWidth) const
    {
        double a = real_area(bladeWidth);
        return p_shape == shCirc ? a * std::numbers::pi / 4 : a;
    }

    // Every field except disp_SlotNO.
    void Copy(const T2DStock& p_panel);
    // Display data of a result entry from the piece record it stems from.
    void CopyExtInfo(const T2DStock& p_panel, int32_t bladeWidth);
    void RemoveDispValue();
    void SetNegativeNumber(int32_t number) { p_number = number; }
};

} // namespace barvell::engine
