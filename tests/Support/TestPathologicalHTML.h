// Inputs that would make a careless HTML parser quadratic, deep or endless, each made at a given size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SQZ_PathologicalHTML
{
    const char* name;
    // The input at size n: n repetitions or n bytes, as the name says.
    std::string (*make)(int32_t n);
};

namespace QZ_PathologicalHTMLDetail {

inline std::string Repeat(const std::string& piece, int32_t n)
{
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        text += piece;
    return text;
}

inline std::string Nested(const std::string& open, const std::string& close, int32_t n)
{
    return Repeat(open, n) + "text" + Repeat(close, n);
}

} // namespace QZ_PathologicalHTMLDetail

// The nesting shapes: n levels of blocks that each open a nested parse.
inline const std::vector<SQZ_PathologicalHTML>& QZ_NestedBlockInputs()
{
    using namespace QZ_PathologicalHTMLDetail;
    static const std::vector<SQZ_PathologicalHTML> inputs = {
        {"nested div", [](int32_t n) { return Nested("<div>", "</div>", n); }},
        {"nested blockquote", [](int32_t n) { return Nested("<blockquote>", "</blockquote>", n); }},
        {"nested ul/li", [](int32_t n) { return Nested("<ul><li>", "</li></ul>", n); }},
        {"nested table/tr/td", [](int32_t n) { return Nested("<table><tr><td>", "</td></tr></table>", n); }},
    };
    return inputs;
}

// The other shapes; `n` counts bytes of text for the first ones, repetitions for the rest.
inline const std::vector<SQZ_PathologicalHTML>& QZ_PathologicalHTMLInputs()
{
    using namespace QZ_PathologicalHTMLDetail;
    static const std::vector<SQZ_PathologicalHTML> inputs = {
        {"nested b", [](int32_t n) { return Nested("<b>", "</b>", n); }},
        {"<!-- before text with >", [](int32_t n) { return "<!--" + Repeat("a > b ", n / 6); }},
        {"<!x> without -->", [](int32_t n) { return Repeat("<!x>", n / 4); }},
        {"<a href=\" before text", [](int32_t n) { return "<p>x<a href=\"" + Repeat("text ", n / 5); }},
        {"text of <", [](int32_t n) { return Repeat("<", n); }},
        {"& in a value", [](int32_t n) { return "<p title=\"" + Repeat("&", n) + "\">x"; }},
        {"distinct attributes", [](int32_t n) {
             std::string tag = "<p";
             for (int32_t i = 0; i < n; ++i)
                 tag += " a" + std::to_string(i) + "=" + std::to_string(i);
             return tag + ">x";
         }},
        {"one attribute repeated", [](int32_t n) { return "<p" + Repeat(" a=1", n) + ">x"; }},
        {"text under 10,000 open b", [](int32_t n) { return Repeat("<b>", 10000) + Repeat("text ", n / 5); }},
    };
    return inputs;
}

// Shapes that make a careless layout grow faster than the page: `n` repetitions, or n bytes for the
// long word; the numeric references are out of range, so each reads as text of its own.
inline const std::vector<SQZ_PathologicalHTML>& QZ_PathologicalLayoutInputs()
{
    using namespace QZ_PathologicalHTMLDetail;
    static const std::vector<SQZ_PathologicalHTML> inputs = {
        {"unclosed <b>x", [](int32_t n) { return Repeat("<b>x", n); }},
        {"unclosed <a href>x", [](int32_t n) { return Repeat("<a href=\"#x\">x", n); }},
        {"cells in one row", [](int32_t n) { return "<table><tr>" + Repeat("<td>x", n) + "</table>"; }},
        {"floated pictures", [](int32_t n) { return "<p>" + Repeat("<img src=\"x.png\" width=\"8\" height=\"8\" style=\"float: left\">x ", n); }},
        {"distinct picture addresses", [](int32_t n) {
             std::string text = "<p>";
             for (int32_t i = 0; i < n; ++i)
                 text += "<img src=\"p" + std::to_string(i) + ".png\" width=\"8\" height=\"8\">x ";
             return text;
         }},
        {"styled spans in a paragraph", [](int32_t n) { return "<p>" + Repeat("<span style=\"color: red\">x</span> ", n); }},
        {"one long word", [](int32_t n) { return "<p>" + std::string(static_cast<size_t>(n), 'x'); }},
        {"references out of range", [](int32_t n) { return "<p>" + Repeat("&#99999999;", n); }},
    };
    return inputs;
}
