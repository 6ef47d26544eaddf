#pragma once

#include <cstdint>
#include <string>

/** What every entry of a parameter list has: its index (the identity used by every kernel
    operation), its unique name and the size of the feedback slot the kernel allocates for it. */
class ParameterBase
{
public:
    /** Creates an entry. `name` must be unique within its list and contain no colon;
        `feedbackSize` is the number of floats of its feedback slot, 0 for none. */
    ParameterBase (int32_t index, std::string name, int32_t feedbackSize);

    /** Entries are owned by their list and deleted through this class. */
    virtual ~ParameterBase() = default;

    ParameterBase (const ParameterBase&) = delete;
    ParameterBase& operator= (const ParameterBase&) = delete;

    /** Position of the entry in its list. */
    int32_t index;

    /** Identifier such as "EQLowFrequency": hosts, presets and states store it. */
    std::string name;

    /** The name people read in hosts and the editor, such as "Low Crossover"; empty when the
        identifier reads well enough. */
    std::string label;

    /** The label, or the identifier when there is none. */
    [[nodiscard]] const std::string& getReadableName() const noexcept { return label.empty() ? name : label; }

    /** Floats of the modulation-feedback slot; 0 means none. */
    int32_t feedbackSize;
};
