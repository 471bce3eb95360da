// The shape parser: tokens, the shape class, the coordinates of each kind and the error blocks.
#include "QZ_ShapeParser.h"

#include "QZ_CSSValue.h"
#include "QZ_DebugPrint.h"
#include "QZ_ImageMapShape.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VThread.h"

namespace {

// Parses a text such as "rect 10,20,30,40" into a shape object: the first token picks the class
// from a table, and the reader for that class takes the following tokens as lengths. The stream
// and the current token are members shared by all the steps, so the tokens must be read in the
// order of the text. Problems go to the message owner's delegate and do not undo a shape already
// created.
struct SShapeClass
{
    const wchar_t* mName;
    int32_t mKind;
};

const SShapeClass kShapeClasses[] = {
    {L"default", CQZ_ImageMapShape::kDefault},
    {L"rect", CQZ_ImageMapShape::kRect},
    {L"circle", CQZ_ImageMapShape::kCircle},
    {L"polygon", CQZ_ImageMapShape::kPolygon},
};

int32_t FindShapeKind(const CQZ_String& name)
{
    // Case is ignored, so "RECT" finds kRect.
    for (const SShapeClass& shapeClass : kShapeClasses)
        if (name.CompareNoCase(shapeClass.mName) == 0)
            return shapeClass.mKind;
    return CQZ_ImageMapShape::kNone;
}

// In the order in which the lengths are read: ReadLengths uses one index for both the length and
// its message.
const wchar_t* const kRectMissing[] = {
    L"Missing 'x' coordinate of rect shape definition.",
    L"Missing 'y' coordinate of rect shape definition.",
    L"Missing 'width' of rect shape definition.",
    L"Missing 'height' of rect shape definition.",
};

const wchar_t* const kCircleMissing[] = {
    L"Missing 'center x' coordinate of circle shape definition.",
    L"Missing 'center y' coordinate of circle shape definition.",
    L"Missing 'radius' coordinate of circle shape definition.",
};

} // namespace

CQZ_ShapeParser::~CQZ_ShapeParser()
{
    // Deletes the last stream if it is owned. The shape is not touched, as it belongs to the
    // caller of Parse.
    SetInput(nullptr, false);
}

void CQZ_ShapeParser::SetInput(CQZ_Stream* stream, bool owns)
{
    // The old stream goes first, so an owned stream must not be passed in again.
    if (mOwnsInput)
        delete mInput;
    mInput = stream;
    mOwnsInput = owns;
}

CQZ_ImageMapShape* CQZ_ShapeParser::Parse(const wchar_t* text)
{
    mResult = nullptr;
    CQZ_Stream* stream = new CQZ_Stream;
    // Until SetInput takes it over, the stream has no other owner, so a failed open has to delete
    // it here.
    if (!stream->OpenText(text)) {
        delete stream;
        QZ_DebugPrint(L"SHAPE PARSER: Can't open string %s.\n", text ? text : L"");
        return nullptr;
    }
    SetInput(stream, true);
    ParseShape();
    return mResult;
}

// White space before the token is skipped; a "," ends the token and is consumed.
void CQZ_ShapeParser::ReadToken()
{
    mToken.Empty();
    mInput->SkipWhite();
    for (;;) {
        // The character is peeked at first, so that white space stays in the input for the next
        // SkipWhite. "10,20 30" gives three tokens, and "10,,20" gives an empty one in the middle.
        int32_t c = mInput->PeekChar();
        if (c == CQZ_Stream::kEnd || CQZ_Stream::IsWhite(c))
            return;
        mInput->GetChar();
        if (c == L',')
            return;
        mToken.AppendChar(static_cast<wchar_t>(c));
    }
}

// A plain number with a decimal point is a fraction of the image: 0.5 is 50%.
bool CQZ_ShapeParser::ReadLength(CQZ_CSSLength& length)
{
    ReadToken();
    // An empty token counts as a missing length, be it from the end of the text or from two commas
    // in a row.
    if (mToken.IsEmpty())
        return false;
    CQZ_CSSValue value(mToken);
    // "0.5" becomes 50 percent, while "50" has no decimal point and stays the plain number 50.
    if (value.GetType() == QZ_CSS_VALUE_NUMBER && value.HasDecimalPoint())
        length = CQZ_CSSLength(value.GetNumber() * 100.0f, QZ_CSS_VALUE_PERCENT);
    else
        length = CQZ_CSSLength(value.GetNumber(), value.GetType());
    return true;
}

// Every length is read and each missing one reported; true only when all were there.
bool CQZ_ShapeParser::ReadLengths(CQZ_CSSLength* lengths, const wchar_t* const* missingMessages, int32_t count)
{
    bool complete = true;
    for (int32_t i = 0; i < count; ++i) {
        // A missing length does not end the loop: "rect 10,20" reports both the width and the
        // height.
        if (ReadLength(lengths[i]))
            continue;
        ReportError(missingMessages[i]);
        complete = false;
    }
    return complete;
}

void CQZ_ShapeParser::ParseShape()
{
    ReadToken();
    if (mToken.IsEmpty()) {
        ReportError(L"Can't find a shape class token. ('rect', 'circle', ...)");
        return;
    }
    int32_t kind = FindShapeKind(mToken);
    // Stored before the coordinates are read, so a shape with missing ones is still returned,
    // without the lengths that were read.
    mResult = QZ_CreateImageMapShape(kind);
    if (!mResult) {
        CQZ_String message(L"Invalid HTML shape class: ");
        message += mToken;
        message += L".";
        ReportError(message);
        return;
    }
    if (kind == CQZ_ImageMapShape::kRect)
        ReadRect();
    else if (kind == CQZ_ImageMapShape::kCircle)
        ReadCircle();
    else if (kind == CQZ_ImageMapShape::kPolygon)
        ReadPolygon();
}

void CQZ_ShapeParser::ReadRect()
{
    CQZ_CSSLength lengths[4];
    if (!ReadLengths(lengths, kRectMissing, 4))
        return;
    // The cast relies on ParseShape calling this just for a shape created as kRect.
    auto* rect = static_cast<CQZ_ImageMapShape_S_Rect*>(mResult);
    rect->mX = lengths[0];
    rect->mY = lengths[1];
    rect->mWidth = lengths[2];
    rect->mHeight = lengths[3];
}

void CQZ_ShapeParser::ReadCircle()
{
    CQZ_CSSLength lengths[3];
    if (!ReadLengths(lengths, kCircleMissing, 3))
        return;
    auto* circle = static_cast<CQZ_ImageMapShape_S_Circle*>(mResult);
    circle->mCenter.mX = lengths[0];
    circle->mCenter.mY = lengths[1];
    circle->mRadius = lengths[2];
}

// Pairs until the text ends or a number is missing; a lone x at the end is dropped.
void CQZ_ShapeParser::ReadPolygon()
{
    auto* polygon = static_cast<CQZ_ImageMapShape_S_Polygon*>(mResult);
    CQZ_CSSLength x;
    CQZ_CSSLength y;
    // y is not read once x is missing. "10,20,30" adds the point (10, 20) and stops without an
    // error message.
    while (ReadLength(x) && ReadLength(y))
        polygon->AddPoint(x, y);
}

void CQZ_ShapeParser::ReportError(const CQZ_String& message)
{
    CQZ_VThreadOwner* owner = moMessageOwner ? moMessageOwner->GetOwner() : nullptr;
    CQZ_UIDelegate* delegate = owner ? owner->GetUIDelegate() : nullptr;
    // With nobody to show it to, the message is dropped and parsing goes on.
    if (!delegate)
        return;
    CQZ_String block;
    block.Format(L"*** SHAPE ERROR: At or near line %d:\n", mInput->GetLine() + mLineOffset + 1);
    block += message;
    block += L"\n";
    delegate->ShowMessage(block);
}
