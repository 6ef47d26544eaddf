/*
 * Keeps one lazily created ParameterBuffer per parameter index and hands out either a parameter's
 * shared block values or a per-voice copy of them. writeAt and writeChanged record each block's
 * values and mark every copy stale. getBuffer copies the shared values into a voice's copy on its
 * first read in the block, so modulation can add to that copy without touching the shared values.
 * setModulatedParameters allocates the copies and must run before the audio thread reads them.
 */
#include "AudioStuff/Common/Parameters/ParameterBufferList.h"

#include <algorithm>
#include <cstring>

ParameterBufferList::ParameterBufferList (unsigned long size)
{
    // size - 1 is the last index; with size 0 no entries are made, which avoids the unsigned wrap
    // to the largest value.
    if (size > 0)
        checkSize (size - 1);
}

float* ParameterBufferList::getBuffer (unsigned long voice, unsigned long index)
{
    checkSize (index);
    auto& entry = *buffers[index];

    if (! entry.modulated || entry.values == nullptr)
        return entry.values;

    // A voice beyond the copies falls back to copy 0: voice 5 of a parameter with one copy reads
    // copy 0.
    const auto copy = voice < entry.copyCount ? voice : 0;
    auto* data = entry.voiceBuffers[copy]->getData();

    if (! entry.voiceFilled[copy])
    {
        // Copies only the current block's length, capped at the copy's capacity.
        std::memcpy (data, entry.values, std::min<uint64_t> (frames, entry.voiceBuffers[copy]->getCapacity()) * sizeof (float));
        entry.voiceFilled[copy] = true;
    }

    return data;
}

void ParameterBufferList::writeChanged (unsigned long index, float* values, bool changed, unsigned long blockFrames, bool held)
{
    frames = blockFrames;

    if (changed)
    {
        checkSize (index);
        buffers[index]->values = values;
    }

    // at() throws when the index has no entry and no `changed` write above created one.
    auto& entry = *buffers.at (index);
    entry.held = held;
    if (entry.modulated)
        std::fill_n (entry.voiceFilled.get(), entry.copyCount, false);
}

void ParameterBufferList::setModulatedParameters (std::vector<ParameterElement> elements, unsigned long voices)
{
    voiceCount = voices;
    std::sort (elements.begin(), elements.end(), ParameterElement::compare);

    for (const auto& element : elements)
    {
        checkSize (element.index);
        auto& entry = *buffers[element.index];
        // A per-voice element still gets one copy when `voices` is 0.
        entry.copyCount = element.perVoice ? std::max<uint64_t> (voices, 1) : 1;
        entry.voiceBuffers.clear();
        for (uint64_t i = 0; i < entry.copyCount; ++i)
            entry.voiceBuffers.push_back (std::make_unique<Buffer<float>>());
        // The flags start false, so each copy is filled on its first read.
        entry.voiceFilled = std::make_unique<bool[]> (entry.copyCount);
        entry.modulated = true;
    }
}

float ParameterBufferList::getModulatedValue (ParameterElement element, unsigned long frame)
{
    return getBuffer (element.perVoice ? lastPlayedVoice : 0, element.index)[frame];
}

bool ParameterBufferList::isParameterModulatedPerVoice (unsigned long index)
{
    checkSize (index);
    return buffers[index]->copyCount >= 2;
}

void ParameterBufferList::grow (unsigned long index)
{
    while (buffers.size() <= index)
        buffers.push_back (std::make_unique<ParameterBuffer>());
}
