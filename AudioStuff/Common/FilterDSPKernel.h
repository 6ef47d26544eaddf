#pragma once

#include "AudioStuff/Common/Math/Accelerate/BufferList.h"
#include "AudioStuff/Instrument/MidiKernel.h"

#include <vector>

/** The base of effect kernels: the host's input and output buses of the current block, and no
    MIDI (every MIDI message is ignored). */
class FilterDSPKernel : public MidiKernel
{
public:
    /** The most buses of each direction setBuffers takes without allocating. */
    static constexpr std::size_t maxBuses = 8;

    /** Reserves room for maxBuses buses of each direction. */
    FilterDSPKernel();

    using MidiKernel::setBuffers;

    /** Takes the channel pointers of every input and output bus for the next block (one BufferList
        per bus; the pointers address the start of the host buffers). Copies them; allocates only
        beyond maxBuses buses. Audio thread, before process. */
    void setBuffers (const std::vector<BufferList>& inputs, const std::vector<BufferList>& outputs);

    /** Effect kernels take no MIDI. */
    bool acceptsMidi() override;

    /** Channel pointers of each input bus for the current block. */
    std::vector<BufferList> inputBuses;

    /** Channel pointers of each output bus for the current block. */
    std::vector<BufferList> outputBuses;
};
