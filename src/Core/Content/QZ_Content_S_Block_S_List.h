// CQZ_Content_S_Block_S_List and its kinds: numbered, bullet, directory, menu and definition lists, list items and definitions.
#pragma once

#include <cstdint>

#include "QZ_BlockKind.h"

// A list holds items only: anything else is wrapped in a new item.
class CQZ_Content_S_Block_S_List : public CQZ_Content_S_Block
{
public:
    CQZ_Content_S_Block_S_List() = default;
    explicit CQZ_Content_S_Block_S_List(const SQZ_ContentTypeRow* row) : CQZ_Content_S_Block(row) {}

    CQZ_Content_S_Block* Clone() const override;
    void AddDefaultChild() override;
    void WriteStartTagLine(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    bool CanContain(int32_t type) override;
    CQZ_Content* AdaptChild(CQZ_Content* child, int32_t flag) override;
};

class CQZ_Content_S_Block_S_List_S_Numbered
    : public TQZ_BlockKind<CQZ_Content_S_Block_S_List_S_Numbered, kTypeNumberedList, CQZ_Content_S_Block_S_List>
{
public:
    void ImportAttributes(CQZ_ParserMessages& parser) override;
};

class CQZ_Content_S_Block_S_List_S_Bullet
    : public TQZ_BlockKind<CQZ_Content_S_Block_S_List_S_Bullet, kTypeBulletList, CQZ_Content_S_Block_S_List>
{
public:
    void ImportAttributes(CQZ_ParserMessages& parser) override;
};

class CQZ_Content_S_Block_S_List_S_Directory
    : public TQZ_BlockKind<CQZ_Content_S_Block_S_List_S_Directory, kTypeDirectoryList, CQZ_Content_S_Block_S_List>
{
};

class CQZ_Content_S_Block_S_List_S_Menu
    : public TQZ_BlockKind<CQZ_Content_S_Block_S_List_S_Menu, kTypeMenuList, CQZ_Content_S_Block_S_List>
{
};

// Terms at even places, definitions at odd ones; counts go by term-definition pairs.
class CQZ_Content_S_Block_S_List_S_Definition
    : public TQZ_BlockKind<CQZ_Content_S_Block_S_List_S_Definition, kTypeDefinitionList, CQZ_Content_S_Block_S_List>
{
public:
    void AddDefaultChild() override;
    bool CanContain(int32_t type) override;
    CQZ_Content* AdaptChild(CQZ_Content* child, int32_t index) override;
    void SetChildCount(int32_t count) override;
};

// A single paragraph follows "li" on the same line.
class CQZ_Content_S_Block_S_ListItem : public TQZ_BlockKind<CQZ_Content_S_Block_S_ListItem, kTypeListItem>
{
public:
    void AddDefaultChild() override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void WriteStartTagLine(CQZ_ExportContext& context) override;
    void AfterStartTag(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    CQZ_Content* AdaptChild(CQZ_Content* child, int32_t flag) override;

    static constexpr const wchar_t* kItemClass = L"Item";
};

class CQZ_Content_S_Block_S_Definition : public TQZ_BlockKind<CQZ_Content_S_Block_S_Definition, kTypeDefinition>
{
public:
    void WriteStartTagLine(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
};
