// CQZ_CSSProperty: the base of every CSS declaration, with its values, marks, origin and the 53 operations.
//
// Declarations of unknown names (id 100) are the same property only when their names are equal ignoring case
// (CQZ_CSSProperty::IsSameProperty), in precedence, equality, merges and removals.
#pragma once

#include <cstdint>

#include "QZ_CSSPropertyID.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"

class CQZ_CSSComputedBox;
class CQZ_CSSComputedColor;
class CQZ_CSSComputedLayout;
class CQZ_CSSComputedTable;
class CQZ_CSSComputedText;
class CQZ_CSSValue;
class CQZ_CSSValueQuery;
class CQZ_FlushContext;
class CQZ_HTMLTag;
class CQZ_ICFWriter;
class CQZ_ParserMessages;
class CQZ_SaveContext;
struct QZ_CSSPropertyRow;

// A declaration owns its values. Changing them marks the class's cache out of date; the next
// reader of cached fields rebuilds it through UpdateCache.
class CQZ_CSSProperty : public CQZ_CloneableExportable, public CQZ_PoolAllocated
{
public:
    enum Flag : uint8_t
    {
        kImportant = 1u << 0,
        kClassMark = 1u << 1, // in the font classes: a relative value waits for the second pass
        kValuesChanged = 1u << 2,
        kFromHTMLAttribute = 1u << 3,
    };

    CQZ_CSSProperty();
    explicit CQZ_CSSProperty(const wchar_t* text);
    // The facts of the operations below (id, name, group, inheritance and the other traits) are those of the
    // row; an object made without one gives the base's own answers.
    explicit CQZ_CSSProperty(const QZ_CSSPropertyRow* row);
    CQZ_CSSProperty(const QZ_CSSPropertyRow* row, const wchar_t* text);
    CQZ_CSSProperty(const CQZ_CSSProperty& other);
    CQZ_CSSProperty& operator=(const CQZ_CSSProperty&) = delete;
    ~CQZ_CSSProperty() override;

    // The virtual operations, in their slot order.
    using CQZ_Exportable::Export;
    CQZ_CSSProperty* Clone() const override;
    virtual int32_t GetID() const;
    virtual bool IsRuleAttribute() const;
    virtual bool IsExtension() const;
    virtual bool IsPageFlowProperty() const;
    virtual bool IsReservedTrait() const;
    virtual bool IsInherited() const;
    virtual bool IsFrameProperty() const;
    virtual bool IsInheritedByCells() const;
    virtual bool IsInheritedByInline() const;
    virtual bool IsInheritedFromColumn() const;
    virtual bool IsKeptOnSplit() const;
    virtual bool IsApplicable() const;
    virtual bool AffectsLayout() const;
    virtual const wchar_t* GetName() const;
    virtual void AddValueText(const wchar_t* text);
    virtual void AddValue(CQZ_CSSValue* value);
    // Moves the values of a reader's list here, leaving that list empty.
    void TakeValues(TQZ_ObjectArray<CQZ_CSSValue>& values);
    virtual void SetValueText(const wchar_t* text);
    virtual void SetValue(CQZ_CSSValue* value);
    virtual bool Validate(CQZ_ParserMessages& messages);
    virtual bool IsNoneValue();
    virtual bool Overrides(const CQZ_CSSProperty& other) const;
    virtual void UpdateCache();
    virtual bool IsInColorGroup() const;
    virtual bool IsInBoxGroup() const;
    virtual bool IsInTableGroup() const;
    virtual bool IsInTextGroup() const;
    virtual bool IsInLayoutGroup() const;
    virtual void ApplyToLayout(CQZ_CSSComputedLayout& record);
    virtual void ApplyToTable(CQZ_CSSComputedTable& record);
    virtual void ApplyToColor(CQZ_CSSComputedColor& record);
    virtual void ApplyToBox(CQZ_CSSComputedBox& record);
    virtual void ApplyToText(CQZ_CSSComputedText& record);
    virtual void ApplyToTextLast(CQZ_CSSComputedText& record);
    virtual void ApplyToTable2(CQZ_CSSComputedTable& record);
    virtual void ApplyToColor2(CQZ_CSSComputedColor& record);
    virtual void ApplyToBox2(CQZ_CSSComputedBox& record);
    virtual void ApplyToText2(CQZ_CSSComputedText& record);
    virtual bool ExportValueByID(CQZ_CSSValueQuery& query);
    virtual void ExportInventedCSS(CQZ_ExportContext& context, bool single);
    virtual void ExportICFBegin(CQZ_ICFWriter& writer);
    virtual void ExportICFEnd(CQZ_ICFWriter& writer);
    virtual int32_t GetICFPass() const;
    virtual bool ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single);
    virtual void ExportValueSeparator(CQZ_ExportContext& context, int32_t index);
    // The declaration as HTML attribute text; nothing of the system calls it.
    virtual void Export(int32_t ignored, CQZ_ExportContext& context);
    virtual void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag);
    virtual void FlushCaches(CQZ_FlushContext& context);
    virtual void CollectResources(CQZ_SaveContext& context);
    virtual int32_t ResolveURLs(CQZ_SaveContext& context);
    virtual void ReservedHook(void* argument);

    // Values and marks.
    int32_t GetValueCount() const { return moValueArray.GetSize(); }
    CQZ_CSSValue* GetValueAt(int32_t i) const;
    const TQZ_ObjectArray<CQZ_CSSValue>& GetValues() const { return moValueArray; }
    void DeleteValues();
    bool IsImportant() const { return (mFlags & kImportant) != 0; }
    void SetImportant(bool on) { SetFlag(kImportant, on); }
    bool IsFromHTMLAttribute() const { return (mFlags & kFromHTMLAttribute) != 0; }
    void SetFromHTMLAttribute(bool on) { SetFlag(kFromHTMLAttribute, on); }
    bool HaveValuesChanged() const { return (mFlags & kValuesChanged) != 0; }
    uint8_t GetFlags() const { return mFlags; }
    QZ_CSSPropertyOrigin GetOrigin() const { return mOrigin; }
    void SetOrigin(QZ_CSSPropertyOrigin origin) { mOrigin = origin; }
    // Its values may name a resource by an address read against the document's base.
    bool IsURLValued() const;

    // Declarations of unknown names are one property only when the names are equal ignoring case.
    bool IsSameProperty(const CQZ_CSSProperty& other) const;
    bool Equals(const CQZ_CSSProperty& other) const;

    bool ValidateLengthOrAuto(CQZ_ParserMessages& messages, int32_t minimum, int32_t maximum);
    bool ValidateLength(CQZ_ParserMessages& messages, int32_t minimum, int32_t maximum);

    void ExportDeclaration(CQZ_ExportContext& context, bool single);
    void ExportValues(CQZ_ExportContext& context, bool single, int32_t first, int32_t last);
    void ExportImportant(CQZ_ExportContext& context);
    void ExportValuesToText(CQZ_String& text, CQZ_SaveContext* contextValue, bool collapse, int32_t first,
                            int32_t last);

    // The uniform messages that every class's validation shares.
    void ReportNoValues(CQZ_ParserMessages& messages);
    void ReportTooFewValues(CQZ_ParserMessages& messages);
    void ReportTooManyValuesForCount(CQZ_ParserMessages& messages);
    void ReportTooManyValues(CQZ_ParserMessages& messages);
    void ReportOverriding(CQZ_ParserMessages& messages, const CQZ_CSSValue& value);
    void ReportConflict(CQZ_ParserMessages& messages, const CQZ_CSSValue& first, const CQZ_CSSValue& second);
    void ReportInvalidValue(CQZ_ParserMessages& messages, const CQZ_CSSValue& value, bool fullStop);
    // An error whose pattern takes the name and the value's text, such as a class's list of expected values.
    void ReportValueError(CQZ_ParserMessages& messages, const wchar_t* pattern, const CQZ_CSSValue& value);

protected:
    void SetFlag(Flag flag, bool on);
    // What every UpdateCache does first: the marks of the old cache go.
    void ClearCacheMarks() { mFlags &= static_cast<uint8_t>(~(kClassMark | kValuesChanged)); }

private:
    bool ValidateCounts(CQZ_ParserMessages& messages, int32_t minimum, int32_t maximum, bool& valid);
    bool ValidateEach(CQZ_ParserMessages& messages, bool allowAuto, const wchar_t* pattern);

    TQZ_ObjectArray<CQZ_CSSValue> moValueArray;
    const QZ_CSSPropertyRow* mpRow = nullptr;
    uint8_t mFlags = kValuesChanged;
    QZ_CSSPropertyOrigin mOrigin = QZ_CSS_ORIGIN_UNSET;
};
