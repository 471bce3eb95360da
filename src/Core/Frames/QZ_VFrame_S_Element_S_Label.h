// CQZ_VFrame_S_Element_S_Label: an element shown as a line of text (a button caption, a symbol, an unknown tag).
#pragma once

#include "QZ_VFrame_S_Element.h"

class CQZ_VFrame_S_Element_S_Label : public TQZ_FrameKind<kFrameKindLabel, CQZ_VFrame_S_Element>
{
public:
    const CQZ_String& GetText() const { return mText; }
    void SetText(const CQZ_String& text) { mText = text; }

private:
    CQZ_String mText;
};
