/*
 * Tests for the preset parser: reading property list presets into a parameter state, writing a
 * state back out, and reading categories and pack info files. A fixture holds an EQ3ParameterList
 * and a FakePresetManagerDelegate built on it. Each read starts from the delegate's default state,
 * so values set on the delegate only show up in what is written. `writtenValue` walks a written
 * dictionary as key/value pairs, and several tests write a preset and then read it back through
 * the same parser.
 */
#include "JUCEui/Preset/PresetParser.h"

#include "AudioStuff/Common/Parameters/ParameterTemplate.h"
#include "WavoloEQ/EQ3ParameterList.h"
#include "helpers/FakePresetManagerDelegate.h"

#include <gtest/gtest.h>

namespace
{
/** A property list document with the given dictionary body. */
juce::String plist (const juce::String& body)
{
    // Wraps `body` in a plist document with a single dictionary; `body` holds alternating key
    // elements and value elements, as a preset file stores them.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>";
}

// Parses `text` itself, so text that does not parse reaches categoriesFromPreset as a failed
// document; the test at 100 expects no categories then.
std::vector<juce::String> categoriesOf (const juce::String& text)
{
    juce::XmlDocument document (text);
    return PresetParser::categoriesFromPreset (&document);
}

// Serialises a written preset and parses it again, so written presets take the same path as files
// read from disk.
std::vector<juce::String> categoriesOf (const juce::XmlElement& preset)
{
    return categoriesOf (preset.toString());
}
} // namespace

class PresetParserTest : public ::testing::Test
{
protected:
    // Reads from the delegate's default state rather than its current one, which is why a value
    // set with `delegate.setValue` does not survive a read (see the test at 68).
    juce::ValueTree read (const juce::String& text)
    {
        juce::XmlDocument document (text);
        return parser.valueTreeFromPreset (delegate.makeDefaultState(), &document, &parameters).state;
    }

    static double valueOf (const juce::ValueTree& state, const juce::String& id)
    {
        return state.getChildWithProperty ("id", id).getProperty ("value");
    }

    /** The value element written for parameter `id`, as (tag, text). */
    static std::pair<juce::String, juce::String> writtenValue (const juce::XmlElement& preset, const juce::String& id)
    {
        // Each key element sets the current key, and the first non-key element after a key equal
        // to `id` is the result. The preset's first child must be the dictionary. An id that is
        // never found gives a pair of empty strings.
        juce::String key;

        for (auto* element : preset.getFirstChildElement()->getChildIterator())
        {
            if (element->hasTagName ("key"))
                key = element->getAllSubText();
            else if (key == id)
                return {element->getTagName(), element->getAllSubText()};
        }

        return {};
    }

    // Declared before `delegate`, which is built from it; members are constructed in declaration
    // order, so swapping the two would hand the delegate an unbuilt list.
    EQ3ParameterList parameters;
    FakePresetManagerDelegate delegate{parameters};
    PresetParser parser;
};

TEST_F (PresetParserTest, AFileMentioningOneParameterLeavesTheOthersAtTheirDefaults)
{
    // This changes only the delegate's current state, and `read` starts from the defaults, so
    // EQGainMid is expected back at 0 and not -12.
    delegate.setValue ("EQGainMid", -12.0);
    const auto state = read (plist ("<key>EQGainLow</key><real>-24</real>"));

    EXPECT_EQ (valueOf (state, "EQGainLow"), -24.0);
    EXPECT_EQ (valueOf (state, "EQGainMid"), 0.0);
    EXPECT_EQ (valueOf (state, "EQLowFrequency"), 250.0);
    EXPECT_EQ (valueOf (state, "LFOASyncRate"), 4.0);
    // One child per parameter: the 27 here match the 2 * 27 key and value elements written at 187.
    EXPECT_EQ (state.getNumChildren(), 27);
}

TEST_F (PresetParserTest, ReadsIntegersAndSkipsBadNumbersUnknownKeysAndOtherElements)
{
    // Covers an integer element that is accepted, text and "nan" that are rejected as numbers, a
    // key that names no parameter, and a data element that is not a number. All rejected entries
    // leave the default.
    const auto state = read (plist ("<key>EQOutputMid</key><integer>2</integer>"
                                    "<key>EQGainHigh</key><real>abc</real>"
                                    "<key>EQGainMid</key><real>nan</real>"
                                    "<key>NoSuchParameter</key><real>5</real>"
                                    "<key>EQGainLow</key><data>AAAA</data>"));

    EXPECT_EQ (valueOf (state, "EQOutputMid"), 2.0);
    EXPECT_EQ (valueOf (state, "EQGainHigh"), 0.0);
    EXPECT_EQ (valueOf (state, "EQGainMid"), 0.0);
    EXPECT_EQ (valueOf (state, "EQGainLow"), 0.0);
    EXPECT_FALSE (state.getChildWithProperty ("id", "NoSuchParameter").isValid());
}

TEST_F (PresetParserTest, ADocumentThatDoesNotParseGivesTheDefaultsAndNoCategories)
{
    // The closing tags are missing, so the document does not parse. The read must then give
    // exactly the default state.
    const auto text = juce::String ("<plist><dict><key>EQGainLow</key><real>-24</real>");

    EXPECT_TRUE (read (text).isEquivalentTo (delegate.makeDefaultState()));
    EXPECT_TRUE (categoriesOf (text).empty());
}

TEST_F (PresetParserTest, DestinationsAreWrittenByNameAndReadBackToTheirPosition)
{
    // Positions 6 and 2 are expected to be written as the names "Lfo2FreeRate" and "LowFreq" in
    // string elements.
    delegate.setValue ("LFOADestination", 6.0);
    delegate.setValue ("LFOBDestination", 2.0);
    const auto preset = parser.presetFromValueTree (delegate.getCurrentTreeState(), &parameters, {});

    EXPECT_EQ (writtenValue (*preset, "LFOADestination"), std::make_pair (juce::String ("string"), juce::String ("Lfo2FreeRate")));
    EXPECT_EQ (writtenValue (*preset, "LFOBDestination"), std::make_pair (juce::String ("string"), juce::String ("LowFreq")));
    // Reading the written preset reproduces the delegate's whole current state, including both
    // destinations set by name.
    EXPECT_TRUE (read (preset->toString()).isEquivalentTo (delegate.currentState));
}

// Found by fuzzing: a file may hold values far outside a parameter's range, and a state read from
// it must still be written back, without converting such a value to a position.
TEST_F (PresetParserTest, ValuesNoPositionCanHoldAreWrittenAsNumbers)
{
    // Each value lies outside what its parameter holds. 1e99 cannot even be stored as a float, and
    // the two destination values match no position, so no destination name exists for them.
    const auto state = read (plist ("<key>EQGainMid</key><real>1e99</real>"
                                    "<key>LFOADestination</key><real>-1e30</real>"
                                    "<key>LFOBDestination</key><integer>3000000000</integer>"));

    const auto preset = parser.presetFromValueTree (state, &parameters, {});

    // 1e99 becomes infinity once stored as a float, and is written as the real "inf". The
    // destinations are written as real numbers, not as names.
    EXPECT_EQ (writtenValue (*preset, "EQGainMid"), std::make_pair (juce::String ("real"), juce::String ("inf")));
    EXPECT_EQ (writtenValue (*preset, "LFOADestination"), std::make_pair (juce::String ("real"), juce::String ("-1e+30")));
    EXPECT_EQ (writtenValue (*preset, "LFOBDestination"), std::make_pair (juce::String ("real"), juce::String ("3e+09")));
}

TEST_F (PresetParserTest, ADestinationNameNotInTheGroupLeavesTheDefault)
{
    // Each name is a destination name that does not belong to that LFO's own list, so both LFOs
    // keep their defaults of 0 and 3.
    const auto state = read (plist ("<key>LFOBDestination</key><string>Lfo2Amount</string>"
                                    "<key>LFOADestination</key><string>HighGain</string>"));

    EXPECT_EQ (valueOf (state, "LFOBDestination"), 0.0);
    EXPECT_EQ (valueOf (state, "LFOADestination"), 3.0);
}

struct FormatCase
{
    float value;
    const char* text;
};

// Parameterised over FormatCase pairs of a float and the exact text formatValue must give for it.
class PresetValueFormat : public ::testing::TestWithParam<FormatCase>
{
};

// The shortest text that reads back as the same float, with a point in every locale: what %g
// wrote in the "C" locale wherever its six digits were exact.
TEST_P (PresetValueFormat, WritesTheShortestTextThatReadsBackExactly)
{
    // For example 0.999999881f needs seven digits, "0.9999999", because six would round to "1".
    // 1176.4565f keeps "1176.4565" where six digits give "1176.46". 1234567.0f needs all seven
    // digits, so the exponent form "1.234567e+06" keeps them.
    EXPECT_EQ (PresetParser::formatValue (GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P (Values, PresetValueFormat,
                          ::testing::Values (FormatCase{0.999999881f, "0.9999999"}, FormatCase{-24.0f, "-24"}, FormatCase{1176.4565f, "1176.4565"},
                                             FormatCase{0.0f, "0"}, FormatCase{0.025f, "0.025"}, FormatCase{18000.0f, "18000"},
                                             FormatCase{-3.5f, "-3.5"}, FormatCase{1234567.0f, "1.234567e+06"}));

// Earlier versions wrote values with printf's %g, which writes the locale's decimal separator:
// such files read as the user saved them.
TEST_F (PresetParserTest, ReadsNumbersWithTheDecimalSeparatorOfAnyLocale)
{
    // Each pair is the text of a real element and the value it must read as. It covers a comma and
    // a multibyte separator, surrounding whitespace and line endings, an exponent, and a leading
    // plus sign.
    const std::pair<const char*, double> cases[] = {
        {"1176.46", 1176.46},
        {"1176,46", 1176.46},
        {"1176\xd9\xab"
         "46",
         1176.46}, // the Arabic decimal separator of fa_IR and ps_AF
        {"-3,5", -3.5},
        {" -2,5e-05\r\n", -2.5e-05},
        {"+12", 12.0},
    };
    // The text is decoded as UTF-8 so the multibyte separator stays one character; streaming
    // `text` names the failing case.
    for (const auto& [text, value] : cases)
        EXPECT_EQ (valueOf (read (plist ("<key>EQGainLow</key><real>" + juce::String (juce::CharPointer_UTF8 (text)) + "</real>")), "EQGainLow"), value) << text;
}

TEST_F (PresetParserTest, WritesEveryParameterOfTheStateInOrderAsReal)
{
    // A value that needs more than six significant digits, so the check at 186 shows whether full
    // precision was written.
    delegate.setValue ("EQLowFrequency", 1176.4565);
    const auto preset = parser.presetFromValueTree (delegate.getCurrentTreeState(), &parameters, {});

    EXPECT_EQ (preset->getTagName(), "plist");
    EXPECT_EQ (preset->getStringAttribute ("version"), "1.0");
    // The first element of the dictionary is the key of EQLowFrequency, so parameters are written
    // in the list's order with EQLowFrequency first.
    EXPECT_EQ (preset->getFirstChildElement()->getChildElement (0)->getAllSubText(), "EQLowFrequency");
    EXPECT_EQ (writtenValue (*preset, "EQLowFrequency"), std::make_pair (juce::String ("real"), juce::String ("1176.4565")));
    // Exactly a key and a value per parameter; with no categories given, nothing else is written.
    EXPECT_EQ (preset->getFirstChildElement()->getNumChildElements(), 2 * 27);
}

TEST_F (PresetParserTest, CategoriesAreWrittenInLowerCaseInOrderAndLeftOutWhenNone)
{
    // Mixed-case categories come back lower case and in the order given.
    const auto withCategories = parser.presetFromValueTree (delegate.getCurrentTreeState(), &parameters, {"Lo-Fi", "VOCAL"});
    EXPECT_EQ (categoriesOf (*withCategories), (std::vector<juce::String>{"lo-fi", "vocal"}));

    const auto withoutCategories = parser.presetFromValueTree (delegate.getCurrentTreeState(), &parameters, {});
    EXPECT_FALSE (withoutCategories->toString().contains ("Categories"));
}

TEST (PresetParserCategories, ReadsOnlyTheArrayAfterTheCategoriesKeyAndSkipsEmptyNames)
{
    // An array holding only an empty name gives no categories. In the second document an array
    // under another key is ignored, and the empty `<string/>` between the two names is dropped.
    EXPECT_TRUE (categoriesOf (plist ("<key>Categories</key><array><string></string></array>")).empty());
    EXPECT_EQ (categoriesOf (plist ("<key>Other</key><array><string>no</string></array>"
                                    "<key>Categories</key><array><string>bass</string><string/><string>drums</string></array>")),
               (std::vector<juce::String>{"bass", "drums"}));
}

namespace
{
/** A list with one parameter that presets store as its display text. */
class TextParameterList : public ParameterList
{
public:
    TextParameterList()
        : ParameterList (1)
    {
        // An integer parameter from 0 to 2 whose PresetAsText flag makes presets store the entry
        // of `valueNames` at its position in place of a number.
        ParameterTemplate mode (0.0f, 2.0f, ParameterUnit::Integer, ParameterFlags::NoRamp | ParameterFlags::PresetAsText);
        mode.valueNames = {"Soft", "Hard", "Fold"};
        addTemplate (0, "Mode", mode, 0.0f);
    }

    // No favourites are needed for these tests.
    std::vector<uint64_t> getFavourites() const override { return {}; }
};
} // namespace

TEST (PresetParserText, APresetAsTextParameterIsWrittenAsItsTextAndReadBack)
{
    TextParameterList parameters;
    FakePresetManagerDelegate delegate (parameters);
    PresetParser parser;
    // Position 2 is "Fold" in `valueNames`, which the written text must hold.
    delegate.setValue ("Mode", 2.0);

    const auto preset = parser.presetFromValueTree (delegate.getCurrentTreeState(), &parameters, {});
    EXPECT_TRUE (preset->toString().contains ("<string>Fold</string>"));

    // Reads `text` onto the default state and returns the value of the list's only parameter.
    const auto readBack = [&] (const juce::String& text)
    {
        juce::XmlDocument document (text);
        return static_cast<double> (parser.valueTreeFromPreset (delegate.makeDefaultState(), &document, &parameters).state.getChild (0).getProperty ("value"));
    };

    EXPECT_EQ (readBack (preset->toString()), 2.0);
    // The text "Hard" reads back as its position, 1.
    EXPECT_EQ (readBack (plist ("<key>Mode</key><string>Hard</string>")), 1.0);
    // A name not in `valueNames` leaves the default, 0.
    EXPECT_EQ (readBack (plist ("<key>Mode</key><string>Wild</string>")), 0.0);
}

//==============================================================================
struct PackCase
{
    // Dictionary entries appended after the shared PackName, WebURL and PackageURL keys.
    const char* body;
    // The description expected from `body`.
    const char* description;
    // The expected isMakerPack.
    bool isMakerPack;
};

class PackDescription : public ::testing::TestWithParam<PackCase>
{
};

TEST_P (PackDescription, ReadsTheKeysOfAPackInfoFile)
{
    // The three shared keys come first and each case's body follows them.
    juce::XmlDocument document (plist (juce::String ("<key>PackName</key><string>Ambient Pads</string>"
                                                     "<key>WebURL</key><string>https://example.com/pads</string>"
                                                     "<key>PackageURL</key><string>https://example.com/pads.zip</string>") +
                                       GetParam().body));
    const auto info = PresetParser().packInfoFromPlist (&document);

    EXPECT_EQ (info.type, PackInfo::pack);
    EXPECT_EQ (info.packName, "Ambient Pads");
    EXPECT_EQ (info.webUrl.toString (false), "https://example.com/pads");
    EXPECT_EQ (info.packageUrl.toString (false), "https://example.com/pads.zip");
    EXPECT_EQ (info.packDescription, GetParam().description);
    EXPECT_EQ (info.isMakerPack, GetParam().isMakerPack);
}

// The second and third cases show PackDescription_desktop winning over PackDescription in either
// order. The last case has a KelmorPack key and no description, and expects an empty description
// with isMakerPack set.
INSTANTIATE_TEST_SUITE_P (
    Descriptions, PackDescription,
    ::testing::Values (PackCase{"<key>PackDescription</key><string>plain</string>", "plain", false},
                       PackCase{"<key>PackDescription_desktop</key><string>desktop</string><key>PackDescription</key><string>plain</string>", "desktop", false},
                       PackCase{"<key>PackDescription</key><string>plain</string><key>PackDescription_desktop</key><string>desktop</string>", "desktop", false},
                       PackCase{"<key>KelmorPack</key><false/>", "", true}));

TEST (PackDescriptionFailure, AnUnreadableFileGivesAnEmptyPackDescription)
{
    // Text that does not parse still gives a result of type pack, with an empty name and
    // isMakerPack unset.
    juce::XmlDocument document (juce::String ("not xml"));
    const auto info = PresetParser().packInfoFromPlist (&document);

    EXPECT_EQ (info.type, PackInfo::pack);
    EXPECT_TRUE (info.packName.isEmpty());
    EXPECT_FALSE (info.isMakerPack);
}
