// CQZ_Content_S_Element_S_FormField_S_Select: the "select" control, a list or menu of options or an image list.
#pragma once

#include "QZ_Content_S_Element_S_FormField.h"
#include "QZ_IntArray.h"
#include "QZ_ObjectArray.h"
#include "QZ_SelectOption.h"

// The selection holds option indexes in the order they were selected.
class CQZ_Content_S_Element_S_FormField_S_Select : public CQZ_Content_S_Element_S_FormField
{
public:
    static constexpr int32_t kType = kTypeSelect;

    enum DisplayKind : int32_t
    {
        kListOrMenu = 0,
        // Chosen by ImportAttributes when "src" is present and not empty.
        kImageList = 1,
    };

    static constexpr int32_t kIcon = 10000;
    static constexpr int32_t kIconYes = 10001;
    static constexpr int32_t kIconDisabled = 10002;

    CQZ_Content_S_Element_S_FormField_S_Select();
    // Options and display kind are copied; the selection starts empty.
    CQZ_Content_S_Element_S_FormField_S_Select(const CQZ_Content_S_Element_S_FormField_S_Select& other);

    CQZ_Content_S_Element_S_FormField_S_Select* Clone() const override;
    int32_t GetFrameKind() override;
    void ApplyTag() override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void NotifySelf(CQZ_ContentNotification& notification) override;
    bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value) override;
    void ExportContents(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    void FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext& context) override;
    void FrameMessage(CQZ_VFrame* frame, int32_t message) override;
    void Reset() override;
    // Returns true if at least one selected index gave a pair, so a select with a name but no
    // selection returns false.
    bool AddToFormData(CQZ_FormEncoder& encoder) override;

    // Ownership passes.
    void AppendOption(CQZ_SelectOption* option) { mOptions.Add(option); }
    int32_t GetOptionCount() const { return mOptions.GetSize(); }
    // The select keeps ownership of the option it returns.
    CQZ_SelectOption* GetOptionAt(int32_t index) const { return mOptions.GetAt(index); }
    int32_t GetDisplayKind() const { return mDisplayKind; }
    // Callers get the selection itself and can change it, which is why AddToFormData checks each
    // index against the option count.
    CQZ_IntArray& GetSelection() { return mSelection; }

private:
    // Owns its options; the copy constructor gets the same setting from this initializer, as it
    // does not list the member.
    TQZ_ObjectArray<CQZ_SelectOption> mOptions{true};
    int32_t mDisplayKind = kListOrMenu;
    // Holds positions in mOptions. AppendOption does not touch it, so an option marked as selected
    // counts only after Reset.
    CQZ_IntArray mSelection;
};
