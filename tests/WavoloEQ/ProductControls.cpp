/*
 * Builds single product controls for tests through ContainerBuilder, as the editor does, and reads
 * host parameter values back. build looks up the spec's kernel parameter and its linked ones by
 * index and builds the control. Only when the builder returns a control does it attach it to the
 * processor's change hub with kernel feedback, apply the product style and size it. families gives
 * one spec per control type, and hostParameter and valueOf map a kernel index to the host
 * parameter through the parameter's name.
 */
#include "tests/WavoloEQ/ProductControls.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/UI/Controls/KernelFeedback.h"
#include "WavoloEQ/WavoloEQControlStyle.h"

namespace ProductControls
{
using namespace EQ3Parameter;

std::unique_ptr<UIContainer> build (WavoloEQProcessor& processor, const Spec& spec, int width, int height)
{
    auto* list = processor.getKernel()->getParameters();
    std::vector<ParameterBase*> linked;
    // Indices are looked up with at(), so an index outside the kernel's list throws
    // std::out_of_range instead of reading past the entries.
    for (auto index : spec.linked)
        linked.push_back (list->getEntries().at (index).get());
    ContainerBuilder builder;
    auto control = builder.build (list->getEntries().at (spec.index).get(), spec.label, spec.type, linked, spec.items, spec.colours);
    // A null control is returned as it is, with no attachment, styling or size.
    if (control != nullptr)
    {
        control->attach (processor.getParameterChangeHub(), KernelFeedback (*processor.getKernel()));
        WavoloEQControlStyle::apply (spec.index, *control);
        control->setSize (width, height);
    }
    return control;
}

const std::vector<Spec>& families()
{
    // Built once on the first call and kept for the program's life, so references returned by
    // families stay valid.
    static const std::vector<Spec> specs{
        {"Fader", ContainerBuilder::slider, GainLow, "LOW", {}, {}, {}},
        {"Knob", ContainerBuilder::knob, LfoAOffset, "OFFSET", {}, {}, {}},
        {"SteppedKnob", ContainerBuilder::knob, LfoASyncRate, "RATE", {}, {"32bars", "16bars", "8bars", "4bars", "2bars", "1bar", "1/2", "3/8", "1/3", "5/16", "1/4", "3/16", "1/6", "1/8", "1/12", "1/16", "1/24", "1/32"}, {}},
        {"Crossover", ContainerBuilder::doubleSlider, LowFrequency, "", {HighFrequency}, {}, {Kelmor::blue.darker (0.4f), Kelmor::blue, Kelmor::blue.brighter (0.4f)}},
        {"Mute", ContainerBuilder::onOff, MuteLow, "", {}, {"MUTE", "MUTE"}, {}},
        {"OutputBus", ContainerBuilder::radio, OutputLow, "OUTPUT BUS", {}, {"1", "2", "3"}, {}},
        {"Shape", ContainerBuilder::radio, LfoAType, "SHAPE", {}, {"sin", "tri", "saw", "isaw", "sqr", "rand"}, {}},
        {"Target", ContainerBuilder::dropdownList, LfoADestination, "TARGET", {}, {}, {}},
        {"Meter", ContainerBuilder::peakMeter, LfoAMeter, "", {}, {}, {}},
    };
    return specs;
}

juce::RangedAudioParameter& hostParameter (WavoloEQProcessor& processor, EQ3Parameter::Index index)
{
    // The kernel entry's name serves as the host parameter ID. The pointer is dereferenced, so
    // that name must exist in the value tree state.
    const auto& name = processor.getKernel()->getParameters()->getEntries().at (index)->name;
    return *processor.getValueTreeState().getParameter (name);
}

float valueOf (WavoloEQProcessor& processor, EQ3Parameter::Index index)
{
    auto& parameter = hostParameter (processor, index);
    // getValue is normalised to 0 to 1, and convertFrom0to1 maps it back to the parameter's own
    // units, the same units setParameter takes.
    return parameter.convertFrom0to1 (parameter.getValue());
}
} // namespace ProductControls
