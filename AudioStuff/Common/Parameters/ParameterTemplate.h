#pragma once

#include "AudioStuff/Common/Parameters/CurveFunction.h"
#include "AudioStuff/Common/Parameters/ParameterUnit.h"

#include <cstdint>
#include <string>
#include <vector>

class ModulationDestinationGroup;

/** Everything about a parameter except its identity and default: range, unit, flags, UI-to-DSP
    ratio, optional tables, destination group, mapping curves and formatter. Copied by value into
    each parameter made from it. */
struct ParameterTemplate
{
    /** A template with every field at its default; callers set what they need. */
    ParameterTemplate() = default;

    /** A template that chooses one destination of `group` by index and shows it by label: range
        0..n-1, Integer, NoRamp | DestinationSelector. Throws std::out_of_range when the group has no
        destination. The group is borrowed and must outlive every parameter made from it. */
    explicit ParameterTemplate (ModulationDestinationGroup* group);

    /** Makes a template from its range, unit, flags (an OR of ParameterFlags) and ratio. */
    ParameterTemplate (float min, float max, ParameterUnit unit, uint32_t flags, float ratio = 1.0f);

    /** A copy of this template with the given mapping curves (normalised -> value, value -> normalised). */
    [[nodiscard]] ParameterTemplate withCurves (CurveFunction from, CurveFunction to) const
    {
        auto copy = *this;
        copy.fromNormalised = from;
        copy.toNormalised = to;
        return copy;
    }

    float min = 0.0f;
    float max = 0.0f;
    ParameterUnit unit = ParameterUnit::Generic;
    uint32_t flags = 0;
    float ratio = 1.0f;
    std::vector<float> values;
    std::vector<std::string> valueNames;
    ModulationDestinationGroup* destinationGroup = nullptr;
    CurveFunction fromNormalised = nullptr;
    CurveFunction toNormalised = nullptr;
    std::string (*stringFunction) (int) = nullptr;
};
