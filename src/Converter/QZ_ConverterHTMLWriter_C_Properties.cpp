// The converter's HTML writer: the three property sets and the style classes.
#include "QZ_ConverterHTMLWriter.h"

namespace {

// The style that ending a paragraph style falls back to.
constexpr uint16_t kNormalStyle = 1;

} // namespace

// A level other than the two paragraph ones lands in the run set, so an unknown number is treated
// as run formatting.
CQZ_ConverterStyleSet& CQZ_ConverterHTMLWriter::SetOfLevel(int32_t level)
{
    if (level == kQZ_ParagraphProperty)
        return mParagraphProperties;
    if (level == kQZ_NextParagraphProperty)
        return mNextParagraphProperties;
    return mRunProperties;
}

// The character class is asked first. The paragraph class's value counts only when the character
// class does not define the same name, since the inner class would override it. With color red in
// the paragraph class and blue in the character class, blue is suppressed but red must still be
// set.
bool CQZ_ConverterHTMLWriter::ClassSuppresses(const CQZ_String& name, const CQZ_String& value) const
{
    if (mCharacterClass && mCharacterClass->GetProperties().HasValue(name, value))
        return true;
    return mParagraphClass && mParagraphClass->GetProperties().HasValue(name, value) &&
           !(mCharacterClass && mCharacterClass->GetProperties().Has(name));
}

void CQZ_ConverterHTMLWriter::SetProperty(int32_t level, const CQZ_String& name, const CQZ_String& value)
{
    // A class in force already supplies the value through its rule.
    if (ClassSuppresses(name, value))
        return;
    // Only the run level raises mRunChanged, and only when Add returns true.
    if (SetOfLevel(level).Add(name, value) && level == kQZ_RunProperty)
        mRunChanged = true;
}

void CQZ_ConverterHTMLWriter::SetPropertyNumber(int32_t level, const CQZ_String& name, int32_t number,
                                                const wchar_t* unit)
{
    CQZ_String value;
    // The unit follows the number directly: 12 with the unit "pt" gives "12pt". SetProperty then
    // filters it like a text value.
    value.Format(L"%d%s", static_cast<int>(number), unit);
    SetProperty(level, name, value);
}

void CQZ_ConverterHTMLWriter::RemoveProperty(const CQZ_String& name)
{
    mParagraphProperties.Remove(name);
    mNextParagraphProperties.Remove(name);
    if (mRunProperties.Remove(name))
        mRunChanged = true;
}

void CQZ_ConverterHTMLWriter::RemovePropertyValue(const CQZ_String& name, const CQZ_String& value)
{
    mParagraphProperties.RemoveValue(name, value);
    mNextParagraphProperties.RemoveValue(name, value);
    if (mRunProperties.RemoveValue(name, value))
        mRunChanged = true;
}

// Whatever target held is lost. The sets are merged in a fixed order: paragraph, next paragraph,
// run.
void CQZ_ConverterHTMLWriter::MergeProperties(CQZ_ConverterStyleSet& target) const
{
    target.RemoveAll();
    target.Merge(mParagraphProperties);
    target.Merge(mNextParagraphProperties);
    target.Merge(mRunProperties);
}

void CQZ_ConverterHTMLWriter::DefineStyleClass(uint16_t number, const CQZ_String& name, EQZ_ConverterStyleKind kind,
                                               const CQZ_ConverterStyleSet& properties)
{
    // mAll owns the object and the map holds a plain pointer to it. When the vector grows, it
    // moves the owners and not the classes, so pointers from FindStyleClass stay valid.
    mStyleClasses->mAll.push_back(
        std::make_unique<CQZ_ConverterStyleClass>(number, name, kind, properties));
    mStyleClasses->mByNumber[number] = mStyleClasses->mAll.back().get();
}

const CQZ_ConverterStyleClass* CQZ_ConverterHTMLWriter::FindStyleClass(uint16_t number) const
{
    auto found = mStyleClasses->mByNumber.find(number);
    return found == mStyleClasses->mByNumber.end() ? nullptr : found->second;
}

// The rule goes to headWriter, not to this writer: selector first, then the declarations between
// BeginStyle and EndStyle. An undefined number writes nothing.
void CQZ_ConverterHTMLWriter::WriteStyleClassRule(uint16_t number, CQZ_ConverterHTMLWriter& headWriter) const
{
    const CQZ_ConverterStyleClass* styleClass = FindStyleClass(number);
    if (!styleClass)
        return;
    headWriter.WriteRaw(styleClass->GetSelector());
    headWriter.BeginStyle();
    styleClass->WriteDeclarations(headWriter);
    headWriter.EndStyle();
}

void CQZ_ConverterHTMLWriter::ApplyStyleClass(uint16_t number)
{
    const CQZ_ConverterStyleClass* styleClass = FindStyleClass(number);
    if (!styleClass)
        return;
    // The class's rule alone supplies what it defines.
    const CQZ_ConverterStyleSet& defined = styleClass->GetProperties();
    // Direct properties set earlier would otherwise override the class. Values set after this
    // point go through ClassSuppresses instead.
    mParagraphProperties.RemoveDefinedBy(defined);
    mNextParagraphProperties.RemoveDefinedBy(defined);
    if (mRunProperties.RemoveDefinedBy(defined))
        mRunChanged = true;
    if (styleClass->GetKind() == kQZ_ParagraphStyle) {
        mParagraphClass = styleClass;
    } else if (styleClass != mCharacterClass) {
        // Classes are compared by address, so applying the same class twice changes nothing, while
        // a redefined number counts as a new class.
        mCharacterClass = styleClass;
        mRunChanged = true;
    }
}

void CQZ_ConverterHTMLWriter::EndStyleClass(uint16_t number)
{
    const CQZ_ConverterStyleClass* styleClass = FindStyleClass(number);
    if (!styleClass)
        return;
    // The number only tells the kind. Ending a character style clears whichever character class is
    // in force, even one applied under another number.
    if (styleClass->GetKind() == kQZ_CharacterStyle) {
        if (mCharacterClass)
            mRunChanged = true;
        mCharacterClass = nullptr;
        return;
    }
    ApplyStyleClass(kNormalStyle);
    // ApplyStyleClass returns early when the normal style is undefined, which would leave the
    // ended class in force. Looking it up again sets the paragraph class to null in that case, and
    // also when that number belongs to a character style.
    const CQZ_ConverterStyleClass* normal = FindStyleClass(kNormalStyle);
    mParagraphClass = normal && normal->GetKind() == kQZ_ParagraphStyle ? normal : nullptr;
}
