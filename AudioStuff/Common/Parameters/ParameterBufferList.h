#pragma once

#include "AudioStuff/Common/Parameters/ParameterBuffer.h"
#include "AudioStuff/Common/Parameters/ParameterElement.h"

#include <cstdint>
#include <memory>
#include <vector>

/** The per-block values of a kernel's ramping parameters, by parameter index. The parameter list
    writes them once per block; the signal code reads them. A parameter can get per-voice copies so
    that a modulation source adds to one voice's values without touching the shared ones.

    Audio thread only, except construction and setModulatedParameters. Entries created up front
    (the constructor's `size`) make every read and write allocation-free. */
class ParameterBufferList
{
public:
    /** Creates entries for the indices 0..size-1. */
    explicit ParameterBufferList (unsigned long size = 0);

    virtual ~ParameterBufferList() = default;

    ParameterBufferList (const ParameterBufferList&) = delete;
    ParameterBufferList& operator= (const ParameterBufferList&) = delete;

    /** The shared values of parameter `index` (getBuffer (0, index)). */
    float* operator[] (unsigned long index)
    {
        // Mostly an entry without per-voice copies: its values as they are.
        if (index < buffers.size() && ! buffers[index]->modulated)
            return buffers[index]->values;
        return getBuffer (0, index);
    }

    /** The values of parameter `index` for `voice`: the shared values, or for a modulated parameter
        the voice's copy (voice 0's when `voice` has none), refreshed once per block. Null for a
        parameter that never produced values. */
    float* getBuffer (unsigned long voice, unsigned long index);

    /** Records the block's values of parameter `index`: takes `values` when `changed`, notes
        whether they are `held` (one value over the block), and marks every per-voice copy for
        refreshing. Throws std::out_of_range for an index that has no entry and was not written
        with `changed`. */
    void writeAt (unsigned long index, float* values, bool changed, unsigned long blockFrames, bool held = false)
    {
        // Mostly a settled parameter: the entry keeps its values and has no per-voice copies.
        if (! changed && index < buffers.size() && ! buffers[index]->modulated)
        {
            frames = blockFrames;
            buffers[index]->held = held;
            return;
        }
        writeChanged (index, values, changed, blockFrames, held);
    }

    /** True when the shared values of parameter `index` hold one value over this block. */
    [[nodiscard]] bool holds (unsigned long index)
    {
        checkSize (index);
        return buffers[index]->held;
    }

    /** Gives each element's parameter its per-voice copies (`voices` for a per-voice element, else
        one). Allocates; not for the audio thread. */
    void setModulatedParameters (std::vector<ParameterElement> elements, unsigned long voices);

    /** Frame `frame` of the element's values (the last played voice's copy when it is per voice). */
    float getModulatedValue (ParameterElement element, unsigned long frame);

    /** Chooses the voice whose copy getModulatedValue reads for per-voice elements. */
    void setLastPlayedVoice (unsigned long voice) noexcept { lastPlayedVoice = voice; }

    /** True when parameter `index` has two copies or more. */
    bool isParameterModulatedPerVoice (unsigned long index);

    /** Makes `index` valid, appending fresh entries as needed. */
    void checkSize (unsigned long index)
    {
        // Mostly the entry exists: no call.
        if (index >= buffers.size())
            grow (index);
    }

    /** Length of the current block, set by every writeAt. */
    [[nodiscard]] uint64_t getFrames() const noexcept { return frames; }

private:
    void writeChanged (unsigned long index, float* values, bool changed, unsigned long blockFrames, bool held);
    void grow (unsigned long index);

    std::vector<std::unique_ptr<ParameterBuffer>> buffers;
    uint64_t voiceCount = 0;
    uint64_t lastPlayedVoice = 0;
    uint64_t frames = 0;
};
