/*
 * Styles the product's controls and keeps two pieces of window state in step with the processor.
 * Band mutes are read once at construction and then followed through parameter changes, and each
 * muted band is greyed on the crossover control. On every timer tick, the editor asks the player
 * status which output buses can be heard and stores a reason for each one that cannot. When a
 * reason changes, it is passed to the matching button of every band's output-bus radio control.
 */
#include "WavoloEQ/WavoloEQEditor.h"

#include "JUCEui/UI/Controls/Radio/RadioContainer.h"
#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQControlStyle.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <cmath>

namespace
{
constexpr int muteOfBand[] = {EQ3Parameter::MuteLow, EQ3Parameter::MuteMid, EQ3Parameter::MuteHigh};
constexpr int outputBusOfBand[] = {EQ3Parameter::OutputLow, EQ3Parameter::OutputMid, EQ3Parameter::OutputHigh};
} // namespace

WavoloEQEditor::WavoloEQEditor (WavoloEQProcessorBase& processor, std::unique_ptr<PluginDesign> design, std::unique_ptr<ContainerBuilder> builder)
    : Editor (processor, std::move (design), std::move (builder))
{
    for (int index = 0; index < static_cast<int> (EQ3Parameter::count); ++index)
        if (auto* control = getControl (index))
            WavoloEQControlStyle::apply (index, *control);

    // A mute counts as on when its value rounds to a nonzero number: 0.4 reads as off and 0.6 as
    // on.
    for (std::size_t band = 0; band < mutedBands.size(); ++band)
        mutedBands[band] = std::round (pluginProcessor.getParameterValue (muteOfBand[band])) != 0.0f;
    // Runs before any parameter change arrives, so the crossover's greying matches the restored
    // state from the first paint.
    showMutedBands();
    // The stored reasons start empty, so this first call updates the radios only if some bus is
    // already unheard.
    markUnheardBuses();
}

void WavoloEQEditor::parameterValueApplied (int index, float value)
{
    // An index that matches no band's mute changes nothing; a mute change regreys the whole
    // crossover.
    for (std::size_t band = 0; band < mutedBands.size(); ++band)
        if (index == muteOfBand[band])
        {
            mutedBands[band] = std::round (value) != 0.0f;
            showMutedBands();
        }
}

void WavoloEQEditor::timerCallback()
{
    Editor::timerCallback();
    markUnheardBuses();
}

void WavoloEQEditor::markUnheardBuses()
{
    const auto& status = pluginProcessor.getPlayerStatus();
    bool changed = false;
    for (std::size_t bus = 0; bus < unheardBuses.size(); ++bus)
    {
        // Stays empty while the bus is playable, which is what unmarks its buttons.
        juce::String reason;
        if (! status.isOutputBusPlayable (pluginProcessor, static_cast<int> (bus)))
        {
            const auto outputs = status.getDeviceOutputs();
            // When the output count is unknown, the host is taken to have switched the bus off.
            // Otherwise the count is named: 2 gives "this device has only 2 outputs" and 1 gives
            // "1 output".
            reason = outputs == PlayerStatus::unknownOutputs ? juce::String ("the host has switched this bus off")
                                                             : "this device has only " + juce::String (outputs) + (outputs == 1 ? " output" : " outputs");
        }
        // Once any bus differs from what was last shown, this stays true for the rest of the loop;
        // the assignment below still runs for every bus.
        changed = changed || reason != unheardBuses[bus];
        unheardBuses[bus] = reason;
    }
    // Most ticks end here, so the radio buttons are touched only when some reason has changed.
    if (! changed)
        return;
    // Button number i of each band's radio gets the reason of bus i.
    for (const auto index : outputBusOfBand)
        if (auto* radio = dynamic_cast<RadioContainer*> (getControl (index)))
            for (int bus = 0; bus < radio->buttonsCount(); ++bus)
                radio->setButtonUnheard (bus, unheardBuses[static_cast<std::size_t> (bus)]);
}

void WavoloEQEditor::showMutedBands()
{
    // Does nothing when no crossover control exists.
    if (auto* crossover = getCrossover())
        crossover->setIsGrey (std::vector<bool> (mutedBands.begin(), mutedBands.end()));
}

DoubleSliderContainer* WavoloEQEditor::getCrossover() const
{
    // The crossover bar is the control registered under the LowFrequency parameter.
    return dynamic_cast<DoubleSliderContainer*> (getControl (EQ3Parameter::LowFrequency));
}
