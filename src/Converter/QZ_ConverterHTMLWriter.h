// CQZ_ConverterHTMLWriter: writes the converted HTML with inline CSS into a wide memory stream.
//
// The writer's element stack decides what may be written where; nothing writes a line feed inside a p. Classes
// defined on a writer stay alive as long as its table, so a class in force survives a later definition under its
// number.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "QZ_ConverterElementStack.h"
#include "QZ_ConverterStyleClass.h"
#include "QZ_ConverterStyleSet.h"
#include "QZ_String.h"

class CQZ_ConverterMemoryStream;

// Number of block elements that get a comment before their start tag.
int32_t QZ_ConverterBlockCommentCount();

// Property levels: what a property set applies to.
enum QZ_ConverterPropertyLevel : int32_t {
    kQZ_ParagraphProperty = 0,
    kQZ_NextParagraphProperty = 1,
    kQZ_RunProperty = 2
};

// Element groups that CloseOpen and IsAnyOpen work on.
enum QZ_ConverterElementGroup : int32_t {
    kQZ_InlineGroup = 1,
    kQZ_ParagraphGroup = 3
};

// The handlers set properties and classes and ask for elements; the writer decides when a paragraph
// or span opens, closes elements in order, writes style attributes and class rules, escapes text and
// indents blocks. Every failure is raised as CICF_ConverterException.
class CQZ_ConverterHTMLWriter
{
public:
    explicit CQZ_ConverterHTMLWriter(CQZ_ConverterMemoryStream* stream);
    // A copy for a nested run: same stream and style classes (shared, never deleted by the copy),
    // its own empty element stack.
    CQZ_ConverterHTMLWriter(const CQZ_ConverterHTMLWriter& other);
    CQZ_ConverterHTMLWriter& operator=(const CQZ_ConverterHTMLWriter&) = delete;
    ~CQZ_ConverterHTMLWriter();

    void SetStream(CQZ_ConverterMemoryStream* stream) { mStream = stream; }

    // Properties and style classes.
    void SetProperty(int32_t level, const CQZ_String& name, const CQZ_String& value);
    void SetPropertyNumber(int32_t level, const CQZ_String& name, int32_t number, const wchar_t* unit);
    void RemoveProperty(const CQZ_String& name);
    void RemovePropertyValue(const CQZ_String& name, const CQZ_String& value);
    void MergeProperties(CQZ_ConverterStyleSet& target) const;
    void DefineStyleClass(uint16_t number, const CQZ_String& name, EQZ_ConverterStyleKind kind,
                          const CQZ_ConverterStyleSet& properties);
    const CQZ_ConverterStyleClass* FindStyleClass(uint16_t number) const;
    void WriteStyleClassRule(uint16_t number, CQZ_ConverterHTMLWriter& headWriter) const;
    void ApplyStyleClass(uint16_t number);
    void EndStyleClass(uint16_t number);

    // Elements.
    void OpenBlock(const CQZ_String& name);
    void OpenParagraph();
    void OpenInline(const CQZ_String& name);
    void OpenEmpty(const CQZ_String& name);
    void CloseElement(const CQZ_String& name);
    void CloseOpen(int32_t group);
    bool IsAnyOpen(int32_t group) const;
    bool IsOpen(const wchar_t* name) const { return mElements.Contains(name); }
    void FinishStartTag();

    // Attributes and styles.
    void WriteAttribute(const CQZ_String& text);
    // name=value, the value quoted and escaped unless it is a plain word of link characters.
    void WriteLinkAttribute(const wchar_t* name, const CQZ_String& value);
    void BeginStyle();
    void WriteDeclaration(const CQZ_String& text);
    void EndStyle();

    // Text.
    void WriteText(const CQZ_String& text);
    void WriteEscaped(const CQZ_String& text);
    void WriteSpanRaw(const CQZ_String& text);
    void WriteCharacter(uint32_t code);
    void SkipNextCharacter() { mSkipNext = true; }
    void WriteRaw(const CQZ_String& text);
    void WriteComment(const CQZ_String& text);
    void NewLine();
    void AddIndent(int32_t delta) { mIndent += delta; }

    // The next paragraph this writer opens starts with the anchor of a footnote.
    void SetFootnoteAnchor(const CQZ_String& label);

private:
    using StyleClassMap = std::map<uint16_t, CQZ_ConverterStyleClass*>;
    // Every class ever defined stays alive with the map, so a class in force (here or in a copy)
    // survives a later definition of the same number.
    struct SStyleClasses
    {
        StyleClassMap mByNumber;
        std::vector<std::unique_ptr<CQZ_ConverterStyleClass>> mAll;
    };

    void PutChar(wchar_t c);
    void PutText(const wchar_t* text);
    void PutUnit(wchar_t c);
    void WriteEscapedChar(wchar_t c);
    void WriteRawUnit(wchar_t c);
    void WriteSetDeclarations(const CQZ_ConverterStyleSet& set);
    CQZ_ConverterStyleSet& SetOfLevel(int32_t level);
    bool ClassSuppresses(const CQZ_String& name, const CQZ_String& value) const;

    CQZ_ConverterStyleSet mRunProperties;
    CQZ_ConverterStyleSet mParagraphProperties;
    CQZ_ConverterStyleSet mNextParagraphProperties;
    bool mRunChanged;
    const CQZ_ConverterStyleClass* mCharacterClass;
    const CQZ_ConverterStyleClass* mParagraphClass;
    const CQZ_ConverterStyleClass* mLastParagraphClass;
    SStyleClasses* mStyleClasses;
    bool mIsCopy;
    bool mSkipNext;
    bool mFootnoteAnchorPending;
    CQZ_String mFootnoteLabel;
    CQZ_ConverterMemoryStream* mStream;
    bool mStartTagOpen;
    int32_t mIndent;
    CQZ_ConverterElementStack mElements;
};
