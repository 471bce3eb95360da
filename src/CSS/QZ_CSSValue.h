// CQZ_CSSValue: one token of a CSS property value, classified lazily; the helpers of value lists.
#pragma once

#include <cstdint>

#include "QZ_CSSUnits.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"

class CQZ_CSSLength;
class CQZ_Point;
class CQZ_Rect;

// The text is kept exactly as written; a function value keeps its name as text and owns its arguments.
class CQZ_CSSValue : public CQZ_CloneableExportable, public CQZ_PoolAllocated
{
public:
    CQZ_CSSValue();
    explicit CQZ_CSSValue(const CQZ_String& text);
    explicit CQZ_CSSValue(const wchar_t* text);
    explicit CQZ_CSSValue(const CQZ_CSSLength& length);
    CQZ_CSSValue(float number, int32_t unit);
    CQZ_CSSValue(const CQZ_CSSValue& other);
    CQZ_CSSValue& operator=(const CQZ_CSSValue&) = delete;
    ~CQZ_CSSValue() override;

    void Export(CQZ_ExportContext& context) override;
    CQZ_CSSValue* Clone() const override { return new CQZ_CSSValue(*this); }

    void SetText(const CQZ_String& text);
    void SetInteger(int32_t n);
    void SetBool(bool b);
    void SetLength(const CQZ_CSSLength& length);
    void RoundLength();
    void ConvertToUnit(int32_t unit, float reference);
    void SetRect(const CQZ_Rect& rect);
    void AddArgumentText(const wchar_t* text);
    void AddArgument(CQZ_CSSValue* argument); // ownership passes
    // Moves the values of `list` from `first` on to the end of the arguments, in room of their exact count,
    // and leaves `list` with the values before: a reader collects the arguments of nested functions in one
    // list it reuses, and most functions of a sheet take one.
    void TakeArguments(TQZ_ObjectArray<CQZ_CSSValue>& list, int32_t first);
    void SetArgumentText(const wchar_t* text);
    void AddHTMLUnit(const wchar_t* units);

    const CQZ_String& GetText() const { return mText; }
    QZ_CSSValueType GetType() const;
    float GetNumber() const;
    int32_t GetInteger() const;
    float GetPoints() const;
    bool IsTrue() const;
    bool EqualsText(const wchar_t* text) const;
    bool IsKeyword(const wchar_t* keyword) const;
    bool HasArguments() const { return GetArgumentCount() > 0; }
    bool IsFunction(const wchar_t* name) const;
    int32_t GetArgumentCount() const { return mpArguments ? mpArguments->mList.GetSize() : 0; }
    CQZ_CSSValue* GetArgument(int32_t i) const;
    const CQZ_String& GetArgumentText(int32_t i) const { return GetArgument(i)->GetText(); }
    QZ_CSSValueType GetArgumentType(int32_t i) const { return GetArgument(i)->GetType(); }
    int32_t GetArgumentInteger(int32_t i) const { return GetArgument(i)->GetInteger(); }
    bool IsArgumentTrue() const;
    int32_t GetCharacter() const;
    bool IsQuantity() const;
    bool IsLength() const;
    bool IsPercent() const;
    bool IsNumber() const;
    bool HasSign() const;
    bool HasDecimalPoint() const;
    const wchar_t* GetUnitSuffix() const { return QZ_GetCSSUnitSuffix(GetType()); }
    CQZ_Rect GetRect() const;
    CQZ_Point GetPoint() const;
    bool Equals(const CQZ_CSSValue& other) const;

    void ExportSingleQuoted(CQZ_ExportContext& context);
    void ExportQuoted(CQZ_ExportContext& context, bool single);
    void ExportAsComment(CQZ_ExportContext& context, bool single);

private:
    enum : uint8_t { kClassificationPending = 1u << 0 };

    void ExportWith(CQZ_ExportContext& context, bool single);
    void SetClassified(QZ_CSSValueType type) const;
    void DeleteArguments();
    TQZ_ObjectArray<CQZ_CSSValue>& MakeArguments();

    CQZ_String mText;
    mutable uint8_t mFlags = 0;
    mutable QZ_CSSValueType mType = QZ_CSS_VALUE_EMPTY;
    // Made on the first argument: most values are no function, and a sheet holds them by the hundred
    // thousand (32 bytes instead of 48 each).
    struct SArguments : CQZ_PoolAllocated
    {
        TQZ_ObjectArray<CQZ_CSSValue> mList{true};
    };
    SArguments* mpArguments = nullptr;
};

// Value lists: owning or non-owning.
void QZ_AssignValueList(TQZ_ObjectArray<CQZ_CSSValue>& target, const TQZ_ObjectArray<CQZ_CSSValue>& source);
void QZ_ExportValueListAsAttribute(const TQZ_ObjectArray<CQZ_CSSValue>& list, CQZ_ExportContext& context);
// 1 compute-relative, 2 compute-absolute, 0 when no save-method(...) value decides.
int32_t QZ_GetSaveMethod(const TQZ_ObjectArray<CQZ_CSSValue>& list);
bool QZ_IsSaveFile(const TQZ_ObjectArray<CQZ_CSSValue>& list);
