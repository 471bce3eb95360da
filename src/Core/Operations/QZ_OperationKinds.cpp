// The operation kind table: type code, name and the visit slots of each operation class.
#include "QZ_OperationKind.h"

namespace {

// Ties each operation type code to its name and to a mask of the visit slots its class overrides.
// TQZ_OperationKind looks its row up by code on first use and keeps the reference in a
// function-local static, so the linear search runs once for each instantiation of that template.
// This works because the rows are constants with static storage: references and pointers to them
// stay valid for the whole run. A code without a row still gets an answer, from a separate
// fallback row that is not part of the table.
constexpr uint8_t kE = QZ_OperationKindRow::kVisitsElement;
constexpr uint8_t kP = QZ_OperationKindRow::kVisitsParagraph;
constexpr uint8_t kB = QZ_OperationKindRow::kVisitsBlock;
// The masks are single bits, so a row joins them with |: change-local-style has kE | kP | kT =
// 0x01 + 0x02 + 0x08 = 0x0B, and change-text-style has kB | kT = 0x0C.
constexpr uint8_t kT = QZ_OperationKindRow::kVisitsText;

// Columns: code, name, visit slots overridden.
const QZ_OperationKindRow kOperationKinds[] = {
    {kQZ_OperationRedo, L"redo", 0},
    {kQZ_OperationUndo, L"undo", 0},
    {kQZ_OperationPaste, L"paste", 0},
    {kQZ_OperationWrapText, L"wrap-text", kT},
    {kQZ_OperationUnwrapText, L"unwrap-text", kT},
    {kQZ_OperationRemoveAttributes, L"remove-attributes", kP},
    {kQZ_OperationPasteTableColumns, L"paste-table-columns", 0},
    {kQZ_OperationReplaceAll, L"replace-all", 0},
    {kQZ_OperationPasteInsertCharacters, L"paste-insert-characters", 0},
    {kQZ_OperationSetParagraphType, L"set-paragraph-type", kP},
    {kQZ_OperationChangeLocalStyle, L"change-local-style", kE | kP | kT},
    {kQZ_OperationChangeTextStyle, L"change-text-style", kB | kT},
    {kQZ_OperationChangeBlockSelection, L"change-block-selection", kE | kP},
    {kQZ_OperationChangeTextSelection, L"change-text-selection", kP | kT},
    {kQZ_OperationChangeTableColumnSelection, L"change-table-column-selection", kE},
    {kQZ_OperationSetTableCellSpan, L"set-table-cell-span", 0},
    {kQZ_OperationSetTableCaption, L"set-table-caption", 0},
    {kQZ_OperationChangeTableColumnLayout, L"change-table-column-layout", 0},
    {kQZ_OperationChangeTableColumnSameSize, L"change-table-column-same-size", 0},
    {kQZ_OperationChangeTableRowLayout, L"change-table-row-layout", 0},
    {kQZ_OperationChangeTableRowSameSize, L"change-table-row-same-size", 0},
    {kQZ_OperationChangeZIndex, L"change-z-index", 0},
    {kQZ_OperationChangeBorders, L"change-borders", kE},
    {kQZ_OperationReplaceDocumentHead, L"replace-document-head", 0},
    {kQZ_OperationReplaceDocumentTitle, L"replace-document-title", 0},
    {kQZ_OperationReplaceDocumentTag, L"replace-document-tag", 0},
    {kQZ_OperationChangeDocumentTag, L"change-document-tag", 0},
    {kQZ_OperationChangeDocumentStyleSheetLinks, L"change-document-style-sheet-links", 0},
    {kQZ_OperationChangeSpellLexicon, L"change-spell-lexicon", 0},
    {kQZ_OperationChangeSpellOptions, L"change-spell-options", 0},
    {kQZ_OperationParseSource, L"parse-source", 0},
    {kQZ_OperationProduceSource, L"produce-source", 0},
    {kQZ_OperationReplaceStyleSheets, L"replace-style-sheets", 0},
    {kQZ_OperationUpdateStyleSheet, L"update-style-sheet", 0},
    {kQZ_OperationReplaceRules, L"replace-rules", 0},
    {kQZ_OperationReorderRules, L"reorder-rules", 0},
    {kQZ_OperationDefineStyle, L"define-style", 0},
    {kQZ_OperationReplaceImports, L"replace-imports", 0},
    {kQZ_OperationReorderImports, L"reorder-imports", 0},
    {kQZ_OperationReplacePages, L"replace-pages", 0},
    {kQZ_OperationReorderPages, L"reorder-pages", 0},
    {kQZ_OperationReplaceFrames, L"replace-frames", 0},
    {kQZ_OperationReorderFrames, L"reorder-frames", 0},
    {kQZ_OperationReplaceTemplates, L"replace-templates", 0},
    {kQZ_OperationReorderTemplates, L"reorder-templates", 0},
    {kQZ_OperationDefineTemplate, L"define-template", 0},
    {kQZ_OperationChangeFrameSet, L"change-frame-set", 0},
    {kQZ_OperationUpdateVariable, L"update-variable", 0},
};

// What the base class answers.
const QZ_OperationKindRow kUnknownKind = {kQZ_OperationNone, L"<unknown operation>", 0};

} // namespace

// The count is written without a null check, so the caller must pass a valid pointer. It comes
// from the array's size and follows when a row is added; the fallback row is not counted.
const QZ_OperationKindRow* QZ_GetOperationKindRows(int32_t* count)
{
    *count = static_cast<int32_t>(sizeof kOperationKinds / sizeof kOperationKinds[0]);
    return kOperationKinds;
}

// The first row with the code wins, so a second row with the same code would never be found.
const QZ_OperationKindRow& QZ_FindOperationKindRow(int32_t code)
{
    for (const QZ_OperationKindRow& row : kOperationKinds)
        if (row.mCode == code)
            return row;
    // The answer carries kQZ_OperationNone, not the code asked for. A class without a row
    // therefore still reports its own code from GetTypeCode, but its name reads as unknown.
    return kUnknownKind;
}
