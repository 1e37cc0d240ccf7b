/*
 * Copies records field by field, and builds or clears their display texts.
 */
#include "engine/panel.h"

#include "engine/pubfunc.h"

namespace barvell::engine {

void T2DStock::Copy(const T2DStock& p_panel)
{
    // Copying onto itself returns at once.
    if (this == &p_panel)
        return;
    p_id = p_panel.p_id;
    p_cx = p_panel.p_cx;
    p_max_cx = p_panel.p_max_cx;
    p_cy = p_panel.p_cy;
    p_can_rotate = p_panel.p_can_rotate;
    p_offset = p_panel.p_offset;
    p_lab = p_panel.p_lab;
    p_number = p_panel.p_number;
    p_cost = p_panel.p_cost;
    p_shape = p_panel.p_shape;
    disp_XSize = p_panel.disp_XSize;
    disp_YSize = p_panel.disp_YSize;
    disp_Comment = p_panel.disp_Comment;
    MatType = p_panel.MatType;
    Priority = p_panel.Priority;
    owner = p_panel.owner;
    // Only the pointer is copied, so both records refer to the same edge data.
    pPartEdge = p_panel.pPartEdge;
}

void T2DStock::CopyExtInfo(const T2DStock& p_panel, int32_t bladeWidth)
{
    disp_XSize = p_panel.disp_XSize;
    disp_YSize = p_panel.disp_YSize;
    if (pPartEdge) {
        const TPartEdge& e = *pPartEdge;
        // Sizes are reformatted without the blade width only when there is an edge allowance or a
        // positive blade width: p_cx 1204 with blade 4 gives 1200, shown as 1.2.
        if (e.Left > 0 || e.Right > 0 || e.Top > 0 || e.Bottom > 0 || bladeWidth > 0) {
            disp_XSize = NumberFormat().IntToExtStr(real_cx(bladeWidth));
            disp_YSize = NumberFormat().IntToExtStr(real_cy(bladeWidth));
        }
    }
    disp_Comment = p_panel.disp_Comment;
    MatType = p_panel.MatType;
}

void T2DStock::RemoveDispValue()
{
    disp_XSize.clear();
    disp_YSize.clear();
    MatType.clear();
    disp_Comment.clear();
}

} // namespace barvell::engine
