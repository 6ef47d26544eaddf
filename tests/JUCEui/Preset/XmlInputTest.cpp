#include "JUCEui/Preset/XmlInput.h"

#include <gtest/gtest.h>

namespace
{
struct XmlCase
{
    const char* name;
    juce::String text;
    bool accepted;
};

void PrintTo (const XmlCase& c, std::ostream* os)
{
    *os << c.name;
}

class XmlInputCheck : public ::testing::TestWithParam<XmlCase>
{
};

juce::String nested (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + "x" + juce::String::repeatedString ("</a>", depth);
}
} // namespace

// Refused texts would overflow the stack of JUCE's parser, never return from it, or let entities
// add what the text does not show; they become empty text. Accepted ones are handed on unchanged
// and parse as they would without the check.
TEST_P (XmlInputCheck, AcceptsPlainDocumentsOnly)
{
    const auto& text = GetParam().text;
    const auto checked = XmlInput::checked (text);

    EXPECT_EQ (checked, GetParam().accepted ? text : juce::String());
    EXPECT_EQ (XmlInput::check (text).isEmpty(), GetParam().accepted);

    if (GetParam().accepted)
    {
        EXPECT_NE (juce::XmlDocument (checked).getDocumentElement(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Texts, XmlInputCheck,
    ::testing::Values (
        XmlCase{"DeclarationAndDocumentType", "<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"x\" \"y\">\n<plist version=\"1.0\"><dict/></plist>", true},
        XmlCase{"InstructionAndCommentBeforeTheRoot", "<?p?><!-- c --><a>text</a>", true},
        XmlCase{"CommentCdataAndEntitiesInside", "<a><!-- <b> --><![CDATA[<c><c>]]>&lt;&#60;&amp;</a>", true},
        XmlCase{"MarkupInQuotedAttributes", "<a x=\"/>\" y='<b>'><c z=\"&quot;\"/>text</a>", true},
        XmlCase{"NestedToTheLimit", nested (64), true},
        XmlCase{"ManySiblings", "<a>" + juce::String::repeatedString ("<PARAM id=\"x\" value=\"1\"/>", 10000) + "</a>", true},
        XmlCase{"EmptyElementAtTheLimit", juce::String::repeatedString ("<a>", 63) + "<b/>" + juce::String::repeatedString ("</a>", 63), true},
        XmlCase{"NestedPastTheLimit", nested (65), false},
        // Found by fuzzing: an empty element is a level of its own.
        XmlCase{"EmptyElementPastTheLimit", juce::String::repeatedString ("<a>", 64) + "<b/>" + juce::String::repeatedString ("</a>", 64), false},
        XmlCase{"DeepEnoughToOverflowTheStack", juce::String::repeatedString ("<a>", 200000), false},
        XmlCase{"NestingHiddenAfterAnAttributeWithoutQuotes", "<a x=1>" + nested (100), false},
        XmlCase{"InternalSubsetWithEntities", "<!DOCTYPE a [<!ENTITY e \"<a><a></a></a>\">]><a>&e;</a>", false},
        XmlCase{"EntityReferenceThatSwallowsMarkup", "<a x=\"&q\" y='; \">" + nested (100) + "'/>", false},
        XmlCase{"FoundByFuzzing", "<l><?"
                                  "?>!",
                false},
        XmlCase{"InstructionBeforeText", "<a><?x y?>text</a>", false},
        // Found by fuzzing: the parser ends a comment or an instruction at the first terminator
        // after its opener, so "<!-->" and "<?>" open one without closing it.
        XmlCase{"InstructionAfterACommentOpenedWithItsDashes", "<a><!--><![CDATA[--><?p?>x]]></a>", false},
        XmlCase{"InstructionAfterAnInstructionOpenedWithItsMark", "<?><a><![CDATA[?><b><?p?>x</b>]]></a>", false},
        XmlCase{"InstructionInANestedElement", "<plist><dict><key>A</key><?p?> <real>1</real></dict></plist>", false},
        XmlCase{"UnclosedRoot", "<a><b></b>", false},
        XmlCase{"Empty", "", false},
        XmlCase{"NoMarkup", "plain text", false}),
    [] (const auto& info)
    { return std::string (info.param.name); });
