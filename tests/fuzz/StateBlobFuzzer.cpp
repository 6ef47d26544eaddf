// libFuzzer target: the host state blob. Each input is given to a real WavoloEQProcessor three
// times: as the raw blob, as the text of a well-formed blob (so the mutations reach the XML inside)
// and, when the state text check lets it through, as the blob that the LV2 and Standalone wrappers
// decode from state text. After each, one block of finite audio must come out finite; the state
// saved then must be one the processor reads, and restoring it must give every parameter the value
// it had.

#include "FuzzEnvironment.h"

#include "JUCEui/Formats/StateText.h"
#include "JUCEui/Processors/StateBlob.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int blockSize = 256;

void check (bool condition)
{
    if (! condition)
        std::abort();
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** A prepared processor with a buffer for all its channels. */
struct Fixture
{
    Fixture()
    {
        processor.prepareToPlay (48000.0, blockSize);
    }

    void processFiniteBlock()
    {
        juce::Random random (1);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int frame = 0; frame < blockSize; ++frame)
                buffer.setSample (channel, frame, random.nextFloat() * 2.0f - 1.0f);

        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int frame = 0; frame < blockSize; ++frame)
                check (std::isfinite (buffer.getSample (channel, frame)));
    }

    void restore (const void* data, std::size_t size)
    {
        processor.setStateInformation (data, static_cast<int> (size));
        processFiniteBlock();
    }

    /** The normalised value of every host parameter. */
    std::vector<float> parameterValues() const
    {
        std::vector<float> values;

        for (const auto* parameter : static_cast<const juce::AudioProcessor&> (processor).getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    WavoloEQProcessor processor;
    juce::AudioBuffer<float> buffer{processor.getTotalNumOutputChannels(), blockSize};
    juce::MidiBuffer midi;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzEnvironment::install();
    static Fixture fixture;

    fixture.restore (data, size);

    juce::MemoryBlock wrapped;
    {
        juce::MemoryOutputStream out (wrapped, false);
        out.writeInt (0x21324356); // JUCE's binary XML header: magic number, text length
        out.writeInt (static_cast<int> (size));
        out.write (data, size);
        out.writeByte (0);
    }
    fixture.restore (wrapped.getData(), wrapped.getSize());

    // JUCE's strings assume valid UTF-8; the wrappers' state text is ASCII.
    const auto* text = reinterpret_cast<const char*> (data);

    if (juce::CharPointer_UTF8::isValidString (text, static_cast<int> (size)))
        if (const auto decoded = StateText::decode (juce::String::fromUTF8 (text, static_cast<int> (size))))
            fixture.restore (decoded->getData(), decoded->getSize());

    const auto values = fixture.parameterValues();
    const auto saved = stateOf (fixture.processor);
    check (StateBlob::read (saved.getData(), static_cast<int> (saved.getSize())).has_value());
    fixture.restore (saved.getData(), saved.getSize());
    check (fixture.parameterValues() == values);
    return 0;
}
