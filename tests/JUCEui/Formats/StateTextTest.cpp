/*
 * Checks StateText against a table of texts. Each case says whether isDecodable should accept the
 * text. An accepted text must decode to a blob whose own base64 encoding gives back the same text,
 * and a refused one must decode to nothing. Random blobs encoded by MemoryBlock::toBase64Encoding
 * supply the valid texts. Most malformed texts reuse the data of a 300-byte encoding behind a
 * changed count before its dot.
 */
#include "JUCEui/Formats/StateText.h"
#include "JUCEui/Processors/StateBlob.h"

#include <gtest/gtest.h>

namespace
{
// One parameter: name labels the instantiated test, text is handed to StateText, and decodable is
// the expected verdict.
struct TextCase
{
    const char* name;
    juce::String text;
    bool decodable;
};

// Lets gtest print a failing case by its name rather than its whole text.
void PrintTo (const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class StateTextCases : public ::testing::TestWithParam<TextCase>
{
};

juce::String encoded (size_t bytes)
{
    juce::MemoryBlock blob (bytes);
    // The fixed seed 7 gives the same bytes, and so the same text, on every run.
    juce::Random (7).fillBitsRandomly (blob.getData(), blob.getSize());
    return blob.toBase64Encoding();
}

const auto valid = encoded (300);
// valid's count is 300; payload keeps only the characters after its dot, so other counts can be
// put in front of the same data.
const auto payload = valid.fromFirstOccurrenceOf (".", false, false);
// The cases encode exactly this many bytes, which must be accepted, and one byte more, which must
// be refused.
const auto largest = static_cast<size_t> (StateBlob::largestBytes);
} // namespace

// Only what MemoryBlock::toBase64Encoding writes, up to the largest state blob, is handed to
// JUCE's decoder, which trusts the count before the dot.
TEST_P (StateTextCases, DecodesOnlyWhatJuceWrites)
{
    const auto& [name, text, decodable] = GetParam();
    EXPECT_EQ (StateText::isDecodable (text), decodable);

    // decode runs for every case, so a refused text is shown to yield no blob as well as being
    // flagged by isDecodable.
    if (const auto blob = StateText::decode (text); decodable)
    {
        ASSERT_TRUE (blob.has_value());
        EXPECT_EQ (blob->toBase64Encoding(), text) << "decodes to the blob that was encoded";
    }
    else
    {
        EXPECT_FALSE (blob.has_value());
    }
}

// 301 and 299 are put in front of the 300-byte payload, so the count must agree exactly with the
// data behind the dot.
INSTANTIATE_TEST_SUITE_P (
    Texts, StateTextCases,
    ::testing::Values (
        TextCase{"Written", valid, true},
        TextCase{"Empty", "", false},
        TextCase{"EmptyBlob", "0.", true},
        TextCase{"LargestBlob", encoded (largest), true},
        TextCase{"LargerThanAnyBlob", encoded (largest + 1), false},
        TextCase{"NegativeCount", "-8." + payload, false},
        TextCase{"SignedCount", "+300." + payload, false},
        TextCase{"CountBeyondAnInteger", "99999999999999999999." + payload, false},
        TextCase{"CountLargerThanTheCharacters", "301." + payload, false},
        TextCase{"CountSmallerThanTheCharacters", "299." + payload, false},
        TextCase{"NoCount", "." + payload, false},
        TextCase{"NoDot", "300", false},
        TextCase{"CharacterOutsideTheAlphabet", "3.AB!C", false},
        TextCase{"WhiteSpace", "3.AB C", false},
        TextCase{"NotBase64", "hello", false}),
    [] (const auto& info)
    { return std::string (info.param.name); });
