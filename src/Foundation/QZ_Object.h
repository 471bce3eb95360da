// The two roots of every class with virtual operations: CQZ_Object and CQZ_Exportable.
#pragma once

class CQZ_ExportContext;

// Root of every polymorphic class, so that owning containers can delete any element.
class CQZ_Object
{
public:
    virtual ~CQZ_Object();
};

// Second root: any object can write itself as HTML or CSS source.
class CQZ_Exportable : public CQZ_Object
{
public:
    ~CQZ_Exportable() override;
    virtual void Export(CQZ_ExportContext& context);
};

// An exportable object that copies itself; Clone is its third virtual operation.
// Owning pointer arrays clone their elements through it when they are copied.
class CQZ_CloneableExportable : public CQZ_Exportable
{
public:
    virtual CQZ_CloneableExportable* Clone() const = 0;
};

// There is no run-time type information: every object answers "unknown", null answers null.
const wchar_t* QZ_GetClassName(const CQZ_Object* object);
