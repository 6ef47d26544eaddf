#pragma once

/** The signal history of one second-order section for one channel. Created with
    SignalProcessing::biquad_createState() and released with SignalProcessing::biquad_destroyState(). */
class BiquadState
{
public:
    /** Releases the state. */
    virtual ~BiquadState() = default;

    /** Forgets the signal: the two previous inputs and outputs become 0. Audio thread safe. */
    virtual void clear() noexcept = 0;

    /** Sets to 0 every history value whose magnitude is not strictly between 1e-15 and 1e15
        (zero, denormals, NaN, infinities, runaway values), keeping the others. Called after every
        block so that denormals never slow the filter down and a filter that blew up recovers.
        Audio thread safe. */
    virtual void clearBadStateValue() noexcept = 0;

    /** Sets the two previous inputs and outputs to `value`: the history of a section of unity gain
        at DC that has long been fed `value`. Audio thread safe. */
    virtual void settle (float value) noexcept = 0;
};
