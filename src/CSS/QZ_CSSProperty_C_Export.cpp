// Writing a declaration: its CSS text, its values, its "! important" mark and its values as plain text.
#include "QZ_CSSProperty.h"

#include "QZ_CSSValue.h"
#include "QZ_CSSValueQuery.h"
#include "QZ_DebugPrint.h"
#include "QZ_ExportContext.h"
#include "QZ_Stream.h"

// Turns a declaration into text, either as a whole into an export context or as bare values into a
// string. Both ways meet in ExportValues, so values read the same in a sheet and in a query's
// answer. ExportValueByID fills the query only if the ids match; false leaves it untouched and
// lets the caller try another declaration.
bool CQZ_CSSProperty::ExportValueByID(CQZ_CSSValueQuery& query)
{
    if (GetID() != query.mID)
        return false;
    query.mAnswer = this;
    ExportValuesToText(query.mText, query.mContextValue, query.IsCollapsing(), -1, -1);
    return true;
}

void CQZ_CSSProperty::ExportValueSeparator(CQZ_ExportContext& context, int32_t)
{
    context.Write(L" ");
}

// The caller writes what surrounds declarations; the name writer adds the colon.
void CQZ_CSSProperty::ExportDeclaration(CQZ_ExportContext& context, bool single)
{
    if (context.HasFlag(CQZ_ExportContext::kDiscardCSSProperties) && context.GetDiscardList().Find(GetName())) {
        QZ_DebugPrint(L"Discarding CSS property %s...\n", GetName());
        return;
    }
    // Single quotes for values mean the declarations go into a style attribute.
    context.WritePropertyName(GetName(), single);
    context.Write(L" ");
    ExportValues(context, single, -1, -1);
    ExportImportant(context);
    context.Write(L";");
    // Follows the semicolon, so whatever is added starts after a finished declaration.
    if (context.HasFlag(CQZ_ExportContext::kInventCSSExtensions))
        ExportInventedCSS(context, single);
}

void CQZ_CSSProperty::ExportValues(CQZ_ExportContext& context, bool single, int32_t first, int32_t last)
{
    if (first < 0)
        first = 0;
    // A negative or too large last means the final value: with three values, -1 and -1 give 0 to
    // 2. With no values last becomes -1 and the loop does not run.
    if (last < 0 || last >= GetValueCount())
        last = GetValueCount() - 1;
    for (int32_t i = first; i <= last; ++i) {
        CQZ_CSSValue& value = *GetValueAt(i);
        // The property gets the first say; the value writes itself only when ExportValue returns
        // false.
        if (!ExportValue(value, context, single))
            value.ExportQuoted(context, single);
        if (i < last)
            ExportValueSeparator(context, i);
    }
}

void CQZ_CSSProperty::ExportImportant(CQZ_ExportContext& context)
{
    if (!IsImportant())
        return;
    context.WriteIndent();
    context.Write(L" ! important ");
}

void CQZ_CSSProperty::ExportValuesToText(CQZ_String& text, CQZ_SaveContext* contextValue, bool collapse,
                                         int32_t first, int32_t last)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_ExportContext context;
    context.SetStream(&stream);
    context.SetSaveContext(contextValue);
    // Only values go through here, so the text has neither name nor "! important".
    ExportValues(context, false, first, last);
    if (collapse)
        stream.ReadCollapsed(text);
    else
        stream.ReadAll(text);
}
