// CQZ_VFrame_S_Element: the frame of an inline element that is not text, and of a line break.
#pragma once

#include "QZ_String.h"
#include "QZ_VFrame.h"

// An element frame always shows its whole element and can be selected and moved as a whole.
// The elements' frame hooks (FrameCreated, DrawHook, FrameMessage) sit in _C_Frames.cpp files of
// src/Core/Frames and fill the subclass fields (label text, field value and flags, icon bitmaps,
// list options and selection, image overlays and click point) right after the frame is made; a
// field without a frame exchanges nothing.
class CQZ_VFrame_S_Element : public TQZ_FrameKind<kFrameKindElement, CQZ_VFrame>
{
public:
    CQZ_VFrame_S_Element();

    bool IsElement() const override { return true; }
    bool HasContent() const override { return true; }

    // The text of a label frame or the value of a text field; other frames show no text.
    static void SetFrameText(CQZ_VFrame* frame, const CQZ_String& text);
    static CQZ_String GetFrameText(CQZ_VFrame* frame);
    // A pick that hits the frame makes it follow the pointer, and a release over it is a click.
    static void SetClickTarget(CQZ_VFrame* frame, bool on);
};
