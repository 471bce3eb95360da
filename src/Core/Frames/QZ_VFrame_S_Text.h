// CQZ_VFrame_S_Text: the frame of a paragraph (or a part of one), which holds its text lines.
#pragma once

#include "QZ_ObjectArray.h"
#include "QZ_VFrame.h"
#include "QZ_VLine.h"

// Owns its lines and the per-character advances of the characters it shows.
class CQZ_VFrame_S_Text : public TQZ_FrameKind<kFrameKindText, CQZ_VFrame>
{
public:
    CQZ_VFrame_S_Text() = default;
    ~CQZ_VFrame_S_Text() override;

    bool IsText() const override { return true; }
    bool HasContent() const override { return true; }
    // A whole text frame shows one run of its paragraph and takes that run's style.
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    // Until lines are filled, the whole paragraph is one piece that is never broken, as tall as
    // the font of its first style run.
    bool Layout(CQZ_VLayoutPass& pass) override;

    TQZ_ObjectArray<CQZ_VLine>& GetLines() { return mLines; }
    const TQZ_ObjectArray<CQZ_VLine>& GetLines() const { return mLines; }

private:
    TQZ_ObjectArray<CQZ_VLine> mLines{true};
    float* mAdvances = nullptr;
};
