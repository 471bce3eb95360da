// CQZ_VView_S_Editor: typed characters, entities and plain text, the two deletions, and the test for automatic correction.
#include "QZ_VView_S_Editor.h"

#include <cwctype>

#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Misspelling.h"
#include "QZ_Operation_S_Paste.h"
#include "QZ_Operation_S_PasteInsertCharacters.h"
#include "QZ_SpellChecker.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VThreadLock.h"

namespace {

constexpr const wchar_t* kNoSelectionMessage = L"There is no selection!\n";
// The characters that end a word for automatic correction: blank, "!", '"', ",", "-" and ".".
constexpr const wchar_t kWordSeparators[] = L" !\",-.";
constexpr uint16_t kSpace = 32;
constexpr uint16_t kHardSpace = 160;
constexpr uint8_t kAutoCorrectByte = 2;
constexpr uint8_t kAutoCorrectWords = 0x02;

bool IsWordSeparator(int32_t code)
{
    for (const wchar_t* c = kWordSeparators; *c; ++c)
        if (*c == code)
            return true;
    return false;
}

bool IsHighSurrogate(uint16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Letters and digits, "#" and decimal digits, or "#x" and hexadecimal digits: nothing that can carry mark-up.
bool IsEntityName(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    if (name[0] != L'#') {
        for (const wchar_t* c = name; *c; ++c)
            if (!std::iswalnum(static_cast<wint_t>(*c)))
                return false;
        return true;
    }
    const bool hex = name[1] == L'x' || name[1] == L'X';
    const wchar_t* digits = name + (hex ? 2 : 1);
    if (!*digits)
        return false;
    for (const wchar_t* c = digits; *c; ++c)
        if (hex ? !std::iswxdigit(static_cast<wint_t>(*c)) : !(*c >= L'0' && *c <= L'9'))
            return false;
    return true;
}

CQZ_IntArray WithLast(const CQZ_IntArray& path, int32_t last)
{
    CQZ_IntArray result(path);
    result[result.GetSize() - 1] = last;
    return result;
}

} // namespace

// Typed text goes straight into the paragraph at a caret in its text; anything else replaces the selection.
void CQZ_VView_S_Editor::InsertCharacter(int32_t code)
{
    if (IsWordSeparator(code) && AppliesAutoCorrection())
        AutoCorrect();
    if (!IsCaretInParagraphText()) {
        PasteCharacter(code);
        return;
    }
    auto* typed = new CQZ_Operation_S_PasteInsertCharacters;
    typed->SetSelection(GetSelection());
    typed->SetTypingRun(GetInputCount());
    typed->AppendCharacter(static_cast<wchar_t>(code));
    Issue(typed);
}

void CQZ_VView_S_Editor::InsertEntity(const wchar_t* name)
{
    if (!IsEntityName(name))
        return;
    CQZ_String html;
    html.Format(L"&%s;", name);
    InsertHTML(html.GetText(), false);
}

void CQZ_VView_S_Editor::PasteTextString(const wchar_t* text)
{
    if (GetSelection().IsEmpty()) {
        if (CQZ_UIDelegate* delegate = GetUIDelegate())
            delegate->ShowMessage(kNoSelectionMessage);
        return;
    }
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    stream->WriteTextAsHTML(text ? text : L"");
    stream->Rewind();
    PasteHTML(stream, false);
}

void CQZ_VView_S_Editor::DeleteBackward()
{
    CQZ_ContentRange range(GetSelection());
    if (range.IsEmpty())
        return;
    if (!range.IsCollapsed())
        range = WithTrailingBlanks(range);
    else if (!WidenBackward(range))
        return;
    auto* paste = new CQZ_Operation_S_Paste;
    paste->SetKind(CQZ_Operation_S_Paste::kDeleteSelection);
    paste->SetSelection(range);
    paste->SetRestoreSelection(GetSelection());
    Issue(paste);
}

// A deleted selection takes the blanks that follow it, unless it ends with a blank of its own.
CQZ_ContentRange CQZ_VView_S_Editor::WithTrailingBlanks(const CQZ_ContentRange& range)
{
    CQZ_Content_S_Paragraph* paragraph = FindParagraphAt(range.GetEnd());
    if (!paragraph)
        return range;
    int32_t end = range.GetEnd().GetLast();
    const int32_t length = paragraph->GetCharacterCount();
    if (end <= 0 || end > length)
        return range;
    const uint16_t last = paragraph->GetCharAt(end - 1);
    if (last == 9 || last == kSpace || last == kHardSpace || last == 10 || last == 13)
        return range;
    while (end < length && (paragraph->GetCharAt(end) == kSpace || paragraph->GetCharAt(end) == kHardSpace))
        ++end;
    return CQZ_ContentRange::ConstructFromPaths(range.GetStart(), WithLast(range.GetEnd(), end));
}

// The collapsed range grows back over what Backspace removes; false after a beep.
bool CQZ_VView_S_Editor::WidenBackward(CQZ_ContentRange& range)
{
    const CQZ_IntArray caret(range.GetStart());
    CQZ_Content_S_Paragraph* paragraph = FindParagraphAt(caret);
    const int32_t offset = caret.GetLast();
    if (paragraph && offset > 0) {
        int32_t from = offset - 1;
        if (from > 0 && IsLowSurrogate(paragraph->GetCharAt(from)) && IsHighSurrogate(paragraph->GetCharAt(from - 1)))
            --from;
        range.Set(WithLast(caret, from), caret);
        return true;
    }
    CQZ_IntArray elementPath(caret);
    if (paragraph)
        elementPath.Truncate(elementPath.GetSize() - 1);
    CQZ_Content* element = FindContentAt(elementPath);
    CQZ_Content* parent = element ? element->GetParent() : nullptr;
    CQZ_Content* previous = parent && element->GetIndex() > 0 ? parent->GetChildAt(element->GetIndex() - 1) : nullptr;
    if (!previous) {
        Beep();
        return false;
    }
    CQZ_IntArray anchor;
    previous->GetPath(anchor);
    if (previous->IsParagraph()) {
        anchor.Append(static_cast<CQZ_Content_S_Paragraph*>(previous)->GetCharacterCount());
    } else if (paragraph && paragraph->GetCharacterCount() == 0) {
        paragraph->GetRange(range);
        return true;
    }
    range.Set(anchor, caret);
    return true;
}

void CQZ_VView_S_Editor::DeleteForward()
{
    if (GetSelection().IsEmpty()) {
        Beep();
        return;
    }
    if (!IsEditingAllowed())
        return;
    CQZ_VThreadLockGuard guard;
    if (CQZ_VEditor_S_Document* editor = GetEditor()) {
        guard.Bind(editor->GetDocumentLock());
        guard.Lock();
    }
    if (!GetSelection().IsCollapsed()) {
        DeleteBackward();
        return;
    }
    const CQZ_IntArray caret(GetSelection().GetStart());
    CQZ_Content_S_Paragraph* paragraph = FindParagraphAt(caret);
    const int32_t offset = caret.GetLast();
    if (!paragraph || offset >= paragraph->GetCharacterCount()) {
        Beep();
        return;
    }
    int32_t to = offset + 1;
    if (to < paragraph->GetCharacterCount() && IsHighSurrogate(paragraph->GetCharAt(offset))
        && IsLowSurrogate(paragraph->GetCharAt(to)))
        ++to;
    const CQZ_ContentRange next = CQZ_ContentRange::ConstructFromPaths(caret, WithLast(caret, to));
    if (paragraph->GetElementAt(offset))
        SelectRange(next, false);
    else
        SetSelection(next);
    RememberDesiredX();
    DeleteBackward();
}

// Automatic correction applies at a caret in a paragraph's text right after a word that the
// spelling engine can correct by itself (first result code 2), with spelling as you type and the
// checker's auto-correction both on.
bool CQZ_VView_S_Editor::AppliesAutoCorrection()
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (!IsEditingAllowed() || GetSelection().IsEmpty() || !editor || !editor->HasSpellingFlag())
        return false;
    CQZ_SpellChecker* checker = editor->GetSpellChecker();
    if (!checker || !(checker->GetOptions().GetByte(kAutoCorrectByte) & kAutoCorrectWords) || !IsCaretInParagraphText())
        return false;
    return FindCorrectableWord() != nullptr;
}

// The misspelling that covers the character before the caret, when the engine can correct it.
CQZ_Misspelling* CQZ_VView_S_Editor::FindCorrectableWord()
{
    const CQZ_IntArray& caret = GetSelection().GetStart();
    CQZ_Content_S_Paragraph* paragraph = FindParagraphAt(caret);
    const int32_t before = caret.GetLast() - 1;
    if (!paragraph || before < 0)
        return nullptr;
    CQZ_Misspelling* misspelling = paragraph->GetMisspellingAt(before);
    return misspelling && misspelling->GetFirstResultCode() == CQZ_SpellChecker::kEngineAutoChange ? misspelling
                                                                                                   : nullptr;
}

bool CQZ_VView_S_Editor::IsCaretInParagraphText()
{
    return GetSelection().IsCollapsed() && FindParagraphAt(GetSelection().GetStart()) != nullptr;
}

CQZ_Content* CQZ_VView_S_Editor::FindContentAt(const CQZ_IntArray& path)
{
    CQZ_HTMLDocument* document = GetDocument();
    if (!document || path.IsEmpty())
        return nullptr;
    CQZ_ContentPathCursor cursor(path);
    return document->FindContentAtPath(cursor);
}

// The paragraph whose text holds the place: the path's last index is a character offset in it. A path
// that ends at a paragraph's own index among the blocks of its parent lies between blocks, not in text.
CQZ_Content_S_Paragraph* CQZ_VView_S_Editor::FindParagraphAt(const CQZ_IntArray& path)
{
    if (path.GetSize() < 2)
        return nullptr;
    CQZ_IntArray holder(path);
    holder.Truncate(holder.GetSize() - 1);
    CQZ_Content* content = FindContentAt(holder);
    return content && content->IsParagraph() ? static_cast<CQZ_Content_S_Paragraph*>(content) : nullptr;
}
