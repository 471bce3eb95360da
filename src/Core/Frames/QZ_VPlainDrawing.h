// QZ_DrawsOnlyContent, QZ_IsPlainRun: whether a frame or a run draws anything of its own beside its content.
#pragma once

class CQZ_VFrame;
class CQZ_VFrameContext;
class CQZ_VRun;

// Nothing of the frame's own is drawn around its content, and nothing hangs off it: no background,
// border, outline, overflow mark, pressed look, anchor glyph, prefix, marker or layout style. A frame the
// layout replaces by a record of its drawing, or drops, must pass.
bool QZ_DrawsOnlyContent(CQZ_VFrame& frame, CQZ_VFrameContext& context);
// A run drawn with no background, box or offset of its own, in its font as it is.
bool QZ_IsPlainRun(const CQZ_VRun& run, CQZ_VFrameContext& context);
