#include "engine/panel.h"

#include "engine/pubfunc.h"

#include <utility>

namespace barvell::engine {

void T2DStock::Copy(const T2DStock& p_panel)
{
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
    p_utli = p_panel.p_utli;
    p_single = p_panel.p_single;
    p_shape = p_panel.p_shape;
    p_profile_id = p_panel.p_profile_id;
    p_profile_rm = p_panel.p_profile_rm;
    disp_XSize = p_panel.disp_XSize;
    disp_YSize = p_panel.disp_YSize;
    disp_Comment = p_panel.disp_Comment;
    MatType = p_panel.MatType;
    Priority = p_panel.Priority;
    Angle_Left = p_panel.Angle_Left;
    Angle_Right = p_panel.Angle_Right;
    Left_Offset = p_panel.Left_Offset;
    Right_Offset = p_panel.Right_Offset;
    str_Angle_Left = p_panel.str_Angle_Left;
    str_Angle_Right = p_panel.str_Angle_Right;
    Enable_Flip = p_panel.Enable_Flip;
    Flipped = p_panel.Flipped;
    Enable_rot_180 = p_panel.Enable_rot_180;
    rot_180 = p_panel.rot_180;
    owner = p_panel.owner;
    pPartEdge = p_panel.pPartEdge;
    bReverse = p_panel.bReverse;
}

void T2DStock::CopyExtInfo(const T2DStock& p_panel, int32_t bladeWidth)
{
    if (bReverse) {
        disp_XSize = p_panel.disp_YSize;
        disp_YSize = p_panel.disp_XSize;
    } else {
        disp_XSize = p_panel.disp_XSize;
        disp_YSize = p_panel.disp_YSize;
    }
    if (pPartEdge) {
        const TPartEdge& e = *pPartEdge;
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

void T2DStock::reverse()
{
    std::swap(p_cx, p_cy);
    std::swap(disp_XSize, disp_YSize);
    p_profile_rm = (p_profile_rm + 1) % 4;
    bReverse = !bReverse;
}

} // namespace barvell::engine
