// CQZ_Operation_S_PasteTableColumns: removing the selected columns of a table, or inserting the columns of a copied table beside the current one.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_ObjectArray.h"
#include "QZ_OperationKind.h"

class CQZ_ColumnSpec;
class CQZ_Content_S_Block_S_Table;
class CQZ_Stream;

// Each mode is the other's inverse: a removal keeps the removed columns as a table's HTML and the
// table's column specifications; an insertion keeps the range of the columns it put in.
class CQZ_Operation_S_PasteTableColumns
    : public TQZ_OperationKind<CQZ_Operation_S_PasteTableColumns, kQZ_OperationPasteTableColumns>
{
public:
    enum Mode : int32_t {
        kInsertColumns = 0,
        kRemoveColumns = 1,
    };
    // Where inserted columns go relative to the current column.
    enum Position : int32_t {
        kBefore = 0,
        kAfter = 1,
        kInPlace = 2, // the table had no other column
    };
    static constexpr const wchar_t* kNewColumnSample = L"<table new-columns=true><tr><td></tr></table>";
    static constexpr const wchar_t* kNoHTMLMessage = L"No HTML in copy buffer.\n";
    static constexpr const wchar_t* kNoTableMessage = L"No table in copy buffer.\n";

    CQZ_Operation_S_PasteTableColumns();
    // Copies the kept fields; the work state starts empty.
    CQZ_Operation_S_PasteTableColumns(const CQZ_Operation_S_PasteTableColumns& other);
    ~CQZ_Operation_S_PasteTableColumns() override;

    void Perform(CQZ_OperationContext& context) override;

    int32_t GetMode() const { return mMode; }
    void SetMode(int32_t mode) { mMode = mode; }
    int32_t GetPosition() const { return mPosition; }
    void SetPosition(int32_t position) { mPosition = position; }
    CQZ_Stream* GetSource() const { return moSource; }
    // Takes a reference to the stream.
    void SetSource(CQZ_Stream* source);
    void SetSourceText(const wchar_t* html);
    const TQZ_ObjectArray<CQZ_ColumnSpec>& GetColumnSpecs() const { return moColumnSpecs; }
    const CQZ_ContentRange& GetResultSelection() const { return mResultSelection; }
    void SetResultSelection(const CQZ_ContentRange& range) { mResultSelection = range; }

private:
    bool RemoveColumns(CQZ_OperationContext& context, CQZ_Content_S_Block_S_Table& table);
    bool InsertColumns(CQZ_OperationContext& context, CQZ_Content_S_Block_S_Table& table);
    void SaveColumns(CQZ_OperationContext& context, CQZ_Content_S_Block_S_Table& table, int32_t first, int32_t last);
    CQZ_Operation_S_PasteTableColumns* GetColumnsInverse() const;
    bool IsInverseSetUp() const;
    static CQZ_Content_S_Block_S_Table* FindTableAt(CQZ_OperationContext& context, const CQZ_IntArray& path,
                                                    int32_t* column);
    static void ShowMessage(CQZ_OperationContext& context, const wchar_t* text);

    int32_t mMode = kInsertColumns;
    int32_t mPosition = kBefore;
    CQZ_Stream* moSource = nullptr;
    TQZ_ObjectArray<CQZ_ColumnSpec> moColumnSpecs{true};
    CQZ_ContentRange mInsertedRange;
    CQZ_ContentRange mTableBefore;
    CQZ_ContentRange mTableAfter;
    CQZ_ContentRange mResultSelection;
    uint8_t mRemoved = 0;
};
