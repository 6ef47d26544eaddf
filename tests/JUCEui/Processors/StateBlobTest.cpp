/*
 * Writes a StateBlob from a parameter tree, passing a hook that adds an "Extra" property, and
 * reads the bytes back. This is done with a 10-character extra and with one as long as
 * InputLimits::stateBlobBytes. Each time the written size must stay within StateBlob::largestBytes
 * and every standard field must come back.
 */
#include "JUCEui/Processors/StateBlob.h"
#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Preset/ParameterTree.h"

#include <gtest/gtest.h>

// The extras that the preset manager's hook adds are left out when they would make the blob
// larger than a reader accepts; what is written is read back whole.
TEST (StateBlob, IsNeverWrittenLargerThanItIsRead)
{
    juce::ValueTree parameters (ParameterTree::rootType);
    parameters.appendChild (juce::ValueTree ("PARAM", {{"id", "Gain"}, {"value", -6.5}}), nullptr);
    // The OTHER child and the Stray property below are expected to be missing after reading, since
    // only PARAM elements become values.
    parameters.appendChild (juce::ValueTree ("OTHER", {{"id", "Mix"}, {"value", 3.0}}), nullptr);
    parameters.setProperty ("Stray", "kept by nobody", nullptr);

    StateBlob blob;
    blob.presetName = "Night Drive";
    blob.presetWasModified = true;
    blob.editorSize = EditorSize{850, 390};

    // At stateBlobBytes the extra alone reaches the read limit, so it is expected to be dropped
    // while everything else survives.
    for (const auto extraBytes : {10, static_cast<int> (InputLimits::stateBlobBytes)})
    {
        const auto written = blob.write (parameters, [extraBytes] (juce::ValueTree& state)
                                         { state.setProperty ("Extra", juce::String::repeatedString ("x", extraBytes), nullptr); });
        EXPECT_LE (static_cast<juce::int64> (written.getSize()), StateBlob::largestBytes);

        const auto read = StateBlob::read (written.getData(), static_cast<int> (written.getSize()));
        ASSERT_TRUE (read.has_value()) << extraBytes;
        EXPECT_EQ (read->values, (std::map<juce::String, double>{{"Gain", -6.5}})) << "only PARAM elements";
        EXPECT_EQ (read->presetName, "Night Drive");
        EXPECT_TRUE (read->presetWasModified);
        EXPECT_EQ (read->editorSize, (EditorSize{850, 390}));
        EXPECT_FALSE (read->xml->hasAttribute ("Stray"));
        EXPECT_EQ (read->xml->hasAttribute ("Extra"), extraBytes == 10);
    }
}
