#include "JUCEui/Preset/XmlInput.h"

#include <gtest/gtest.h>

namespace
{
struct XmlCase
{
    const char* name;
    const char* text;
    bool accepted;
};

class XmlInputCheck : public ::testing::TestWithParam<XmlCase>
{
};
} // namespace

// Refused texts would never return from JUCE's parser; accepted ones are handed on unchanged.
TEST_P (XmlInputCheck, RefusesProcessingInstructionsAfterTheRootStarts)
{
    const juce::String text (GetParam().text);
    const auto checked = XmlInput::checked (text);

    EXPECT_EQ (checked, GetParam().accepted ? text : juce::String());
    EXPECT_EQ (juce::XmlDocument (checked).getDocumentElement() != nullptr, GetParam().accepted && text.contains ("/"));
}

INSTANTIATE_TEST_SUITE_P (Texts, XmlInputCheck,
                          ::testing::Values (XmlCase{"FoundByFuzzing", "<l><?"
                                                                       "?>!",
                                                     false},
                                             XmlCase{"InstructionBeforeText", "<a><?x y?>text</a>", false},
                                             XmlCase{"InstructionInANestedElement", "<plist><dict><key>A</key><?p?> <real>1</real></dict></plist>", false},
                                             XmlCase{"DeclarationAndDocumentType", "<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"x\" \"y\">\n<plist version=\"1.0\"><dict/></plist>", true},
                                             XmlCase{"InstructionAndCommentBeforeTheRoot", "<?p?><!-- c --><a>text</a>", true},
                                             XmlCase{"CommentInside", "<a><!-- c -->text</a>", true},
                                             XmlCase{"Empty", "", true},
                                             XmlCase{"NoMarkup", "plain text", true}),
                          [] (const auto& info)
                          { return std::string (info.param.name); });
