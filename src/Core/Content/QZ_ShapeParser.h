// CQZ_ShapeParser: reads the "shape" text of a link or an option into an image-map shape.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_ImageMapShape;
class CQZ_Stream;
class CQZ_VThread;

// A shape class ("rect", "circle", "polygon", "default") and its coordinates, separated by white
// space or commas. Faults are reported in "*** SHAPE ERROR" blocks to the UI delegate of the
// message owner's owner; the answer is the shape as far as it could be filled.
class CQZ_ShapeParser : public CQZ_Exportable
{
public:
    CQZ_ShapeParser() = default;
    CQZ_ShapeParser(const CQZ_ShapeParser&) = delete;
    CQZ_ShapeParser& operator=(const CQZ_ShapeParser&) = delete;
    ~CQZ_ShapeParser() override;

    // The line of the tag whose attribute is read, so that messages name the source line.
    void SetLineOffset(int32_t line) { mLineOffset = line; }
    // The thread of the work (a document context's thread); null keeps messages to itself.
    void SetMessageOwner(CQZ_VThread* owner) { moMessageOwner = owner; }

    // The caller owns the shape answered; null when the class is missing or unknown.
    CQZ_ImageMapShape* Parse(const wchar_t* text);

private:
    void SetInput(CQZ_Stream* stream, bool owns);
    void ReadToken();
    bool ReadLength(CQZ_CSSLength& length);
    bool ReadLengths(CQZ_CSSLength* lengths, const wchar_t* const* missingMessages, int32_t count);
    void ParseShape();
    void ReadRect();
    void ReadCircle();
    void ReadPolygon();
    void ReportError(const CQZ_String& message);

    CQZ_Stream* mInput = nullptr;
    bool mOwnsInput = false;
    int32_t mLineOffset = 0;
    CQZ_VThread* moMessageOwner = nullptr;
    CQZ_ImageMapShape* mResult = nullptr;
    CQZ_String mToken;
};
