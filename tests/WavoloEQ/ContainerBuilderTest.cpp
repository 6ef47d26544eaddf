/*
 * Checks that the control builder turns a parameter and a numeric type into the matching control
 * class. It returns nullptr for unknown types and for a crossover without its second parameter,
 * and fills a dropdown from the destination parameter's choice names.
 */
#include "JUCEui/Editors/ContainerBuilder.h"
#include "JUCEui/UI/Controls/DropdownList/DropdownListContainer.h"
#include "JUCEui/UI/Controls/Knob/KnobContainer.h"
#include "JUCEui/UI/Controls/Meters/PeakMeterContainer.h"
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"
#include "JUCEui/UI/Controls/Radio/RadioContainer.h"
#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/EQ3ParameterList.h"

#include <gtest/gtest.h>

#include <utility>

using namespace EQ3Parameter;

TEST (ContainerBuilder, BuildsTheControlOfEachTypeAndNothingForOthers)
{
    EQ3ParameterList list;
    // Fetches an entry by parameter index; at() throws if the index is out of range, and the list
    // keeps owning the entry.
    const auto entry = [&] (Index index)
    { return list.getEntries().at (index).get(); };
    ContainerBuilder builder;
    // Only the index, type and linked parameters vary between cases; the last two arguments stay
    // empty for every build here.
    const auto build = [&] (Index index, int type, std::vector<ParameterBase*> linked = {})
    { return builder.build (entry (index), "LABEL", type, std::move (linked), {}, {}); };

    EXPECT_NE (dynamic_cast<SliderContainer*> (build (GainLow, ContainerBuilder::slider).get()), nullptr);
    EXPECT_NE (dynamic_cast<DoubleSliderContainer*> (build (LowFrequency, ContainerBuilder::doubleSlider, {entry (HighFrequency)}).get()), nullptr);
    EXPECT_NE (dynamic_cast<KnobContainer*> (build (LfoAOffset, ContainerBuilder::knob).get()), nullptr);
    EXPECT_NE (dynamic_cast<OnOffContainer*> (build (MuteLow, ContainerBuilder::onOff).get()), nullptr);
    EXPECT_NE (dynamic_cast<RadioContainer*> (build (LfoAType, ContainerBuilder::radio).get()), nullptr);
    EXPECT_NE (dynamic_cast<PeakMeterContainer*> (build (LfoAMeter, ContainerBuilder::peakMeter).get()), nullptr);
    EXPECT_NE (dynamic_cast<DropdownListContainer*> (build (LfoADestination, ContainerBuilder::dropdownList).get()), nullptr);

    // Type numbers outside the known set, negative or large, yield no control at all rather than a
    // default one.
    for (const int type : {-1, 3, 15, 32, 33})
        EXPECT_EQ (build (GainLow, type), nullptr) << type;
    EXPECT_EQ (build (LowFrequency, ContainerBuilder::doubleSlider), nullptr) << "a crossover needs its second parameter";

    // A meter can be built on a parameter that feeds no levels; it still exists but has no values
    // to draw.
    auto meterOfADspParameter = build (GainLow, ContainerBuilder::peakMeter);
    ASSERT_NE (meterOfADspParameter, nullptr);
    EXPECT_FALSE (dynamic_cast<PeakMeterContainer&> (*meterOfADspParameter).getView().levels.hasValues());
}

TEST (ContainerBuilder, DropdownItemsAreTheDestinationsReadableNames)
{
    EQ3ParameterList list;
    ContainerBuilder builder;
    auto control = builder.build (list.getEntries().at (LfoADestination).get(), "TARGET", ContainerBuilder::dropdownList, {}, {}, {});
    const auto& items = dynamic_cast<DropdownListContainer&> (*control).getItems();
    // The expected list fixes both the readable names and their order.
    EXPECT_EQ (items, juce::StringArray ({"None", "High Freq", "Low Freq", "High Gain", "Mid Gain", "Low Gain", "LFO B Rate", "LFO B Amount"}));
}
