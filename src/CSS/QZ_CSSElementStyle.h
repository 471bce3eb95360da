// CQZ_CSSElementStyle: the CSS that belongs to one element: its declarations, selector, path and computed style.
#pragma once

#include <cstdint>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSimpleSelector.h"

class CQZ_CSSProperty;
class CQZ_ExportContext;
class CQZ_HTMLTag;
class CQZ_ICFWriter;
class CQZ_SaveContext;

// Embedded in every content object and text attribute. The path's entries belong to the
// elements of the path, so the path never deletes them.
class CQZ_CSSElementStyle
{
public:
    CQZ_CSSElementStyle();
    // Copies the declarations and the simple selector; the path and the computed style start stale.
    CQZ_CSSElementStyle(const CQZ_CSSElementStyle& other);
    CQZ_CSSElementStyle& operator=(const CQZ_CSSElementStyle& other);
    ~CQZ_CSSElementStyle();

    CQZ_CSSPropertyList& GetDeclarations() { return mDeclarations; }
    const CQZ_CSSPropertyList& GetDeclarations() const { return mDeclarations; }
    bool Equals(const CQZ_CSSElementStyle& other) const { return mDeclarations.Equals(other.mDeclarations); }
    CQZ_CSSProperty* FindProperty(int32_t id) const { return mDeclarations.FindByID(id); }
    // Appends; ownership passes; the declaration's origin becomes the element's.
    void AddProperty(CQZ_CSSProperty* property);

    CQZ_CSSSimpleSelector& GetSimpleSelector() { return mSimpleSelector; }
    // Clears the simple selector and, with a tag, takes element name, class and id from it.
    void SetSelectorFromElement(const CQZ_HTMLTag* tag);

    CQZ_CSSSelector& GetSelectorPath() { return mPath; }
    bool IsPathStale() const { return mPathStale; }
    void SetPathStale(bool stale) { mPathStale = stale; }

    CQZ_CSSComputedStyle& GetComputedStyle() { return mComputed; }
    bool IsComputedStale() const { return mComputedStale; }
    void SetComputedStale(bool stale) { mComputedStale = stale; }

    // The tag's "<", name and attributes; a "style" attribute left on the tag because it did not
    // parse is written only when there are no declarations to write their own.
    void ExportTagOpen(CQZ_HTMLTag& tag, CQZ_ExportContext& context) const;
    // Nothing without declarations; else " style=\"" (or " name =\"") and the declarations.
    void ExportStyleAttribute(CQZ_ExportContext& context, const wchar_t* name);
    // The intermediate-file records of the declarations whose pass shares a bit with the mask.
    void ExportICFBegin(CQZ_ICFWriter& writer, int32_t passMask);
    void ExportICFEnd(CQZ_ICFWriter& writer);
    void CollectResources(CQZ_SaveContext& context);
    void ResolveURLs(CQZ_SaveContext& context);

private:
    CQZ_CSSPropertyList mDeclarations;
    CQZ_CSSSimpleSelector mSimpleSelector;
    CQZ_CSSSelector mPath;
    CQZ_CSSComputedStyle mComputed;
    bool mPathStale = true;
    bool mComputedStale = true;
};
