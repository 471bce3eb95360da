// CQZ_CSSPropertyList: the declarations of a rule, an element style or a computed style, in declaration order.
//
// A "font" declaration answers for "font-family" through the reader that the registration of the property classes
// hands to QZ_SetCSSFamilyValuesReader.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"

class CQZ_CSSProperty;
class CQZ_CSSValue;
class CQZ_CSSValueQuery;
class CQZ_ExportContext;
class CQZ_String;

// Reads the family values of a "font" shorthand into a non-owning value list; false when it has none.
using QZ_CSSFamilyValuesReader = bool (*)(CQZ_CSSProperty& font, TQZ_ObjectArray<CQZ_CSSValue>& values);
// The registration of the property classes gives the lists the font class's reader.
void QZ_SetCSSFamilyValuesReader(QZ_CSSFamilyValuesReader reader);

// Searches by id run from the end: for the same id the later entry is the more recent declaration.
// An owning list deletes what it removes; a non-owning one only forgets it.
class CQZ_CSSPropertyList : public TQZ_ObjectArray<CQZ_CSSProperty>
{
public:
    explicit CQZ_CSSPropertyList(bool owns);
    CQZ_CSSPropertyList(const CQZ_CSSPropertyList& other);
    CQZ_CSSPropertyList& operator=(const CQZ_CSSPropertyList& other);

    CQZ_CSSProperty* GetProperty(int32_t i) const;
    void AddProperty(CQZ_CSSProperty* property);

    void AppendClones(const CQZ_CSSPropertyList& source);
    CQZ_CSSProperty* FindByID(int32_t id) const;
    // The last declaration of the same property: same id, and for unknown names the same name.
    CQZ_CSSProperty* FindSameProperty(const CQZ_CSSProperty& property) const;
    CQZ_CSSProperty* FindByName(const wchar_t* name) const;
    bool GetValuesByID(int32_t id, TQZ_ObjectArray<CQZ_CSSValue>& out) const;
    void RemoveByName(const wchar_t* name);
    void RemoveByID(int32_t id);
    bool FindValueText(CQZ_CSSValueQuery& query) const;
    void RemoveOverridden(const CQZ_CSSPropertyList& other);
    void RemoveDuplicates(CQZ_CSSPropertyList& other);
    void RemoveCommon(CQZ_CSSPropertyList& other);
    CQZ_CSSProperty* FindEqual(const CQZ_CSSProperty& property) const;
    void RemoveUnmatchedNone(CQZ_CSSPropertyList& other);
    void MoveFrom(CQZ_CSSPropertyList& other);
    void RemoveNotKeptOnSplit();
    void RemoveNotApplicable();
    bool GetNextClass(CQZ_String& name) const;
    void Reverse();
    void ReplaceWithClones(const CQZ_CSSPropertyList& other);
    bool Equals(const CQZ_CSSPropertyList& other) const;
    // The declarations held, by address, over the seed: the process's shared tables find equal lists by it.
    size_t HashAddresses(size_t seed) const;
    bool HasLayoutProperty() const;
    void SetOrigin(int32_t origin);
    void ExportDeclarations(CQZ_ExportContext& context, bool single) const;

private:
    void RemoveAndDelete(int32_t index);
    void RemoveOverriddenBy(const CQZ_CSSProperty& property);
    template <typename Test>
    void RemoveWhere(Test test);
};
