#pragma once

#include "JUCEui/Editors/ContainerBuilder.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <memory>
#include <string>
#include <vector>

/** Controls of the product built as its window builds them, for tests. */
namespace ProductControls
{
/** What the builder is given for one control. */
struct Spec
{
    const char* name;
    ContainerBuilder::Type type;
    EQ3Parameter::Index index;
    std::string label;
    std::vector<EQ3Parameter::Index> linked;
    std::vector<std::string> items;
    std::vector<juce::Colour> colours;
};

/** The control of `spec`, built, attached to the processor's tree and styled as the product's
    window styles it, sized `width` x `height`. */
std::unique_ptr<UIContainer> build (WavoloEQProcessor& processor, const Spec& spec, int width = 120, int height = 200);

/** One control of each family, each on a different parameter. */
const std::vector<Spec>& families();

/** The host parameter of `index`. */
juce::RangedAudioParameter& hostParameter (WavoloEQProcessor& processor, EQ3Parameter::Index index);

/** The host parameter's value in its own units. */
float valueOf (WavoloEQProcessor& processor, EQ3Parameter::Index index);
} // namespace ProductControls
