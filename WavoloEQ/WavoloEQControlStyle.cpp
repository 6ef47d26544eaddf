/*
 * Adjusts a control after the editor builds it, choosing the adjustments by the control's
 * parameter index in one switch. Settings common to all controls go through UIContainer itself.
 * The type-specific settings go through dynamic_cast, so a control of another container type at
 * that index gets none of them.
 */
#include "WavoloEQ/WavoloEQControlStyle.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/UI/Controls/DropdownList/DropdownListContainer.h"
#include "JUCEui/UI/Controls/Meters/PeakMeterContainer.h"
#include "JUCEui/UI/Controls/Radio/RadioContainer.h"
#include "WavoloEQ/EQ3Parameter.h"

namespace WavoloEQControlStyle
{
using namespace EQ3Parameter;

void apply (int index, UIContainer& control)
{
    switch (index)
    {
        case LowFrequency:
            control.setDisplayTitle (false);
            break;
        case GainLow:
        case MuteLow:
            // Darkening and brightening by 0.4 match the low and high colours that getUiSettings
            // gives the crossover double slider, so each band's controls share its shade.
            control.setMainColor (Kelmor::blue.darker (0.4f));
            control.setUseMargins (true, true, true, false);
            // The gain and the mute share this case; only the gain keeps its title.
            control.setDisplayTitle (index == GainLow);
            break;
        case GainHigh:
        case MuteHigh:
            control.setMainColor (Kelmor::blue.brighter (0.4f));
            control.setUseMargins (true, true, true, false);
            control.setDisplayTitle (index == GainHigh);
            break;
        // The mid gain sets neither colour nor title, unlike the low and high gains.
        case GainMid:
            control.setUseMargins (true, true, true, false);
            break;
        case MuteMid:
            control.setUseMargins (true, true, true, false);
            control.setDisplayTitle (false);
            break;
        case OutputLow:
        case OutputHigh:
        case OutputMid:
            if (auto* radio = dynamic_cast<RadioContainer*> (&control))
                radio->setIsHorizontal (true);
            // The mid output bus gets no colour of its own, like the mid gain.
            if (index != OutputMid)
                control.setMainColor (index == OutputLow ? Kelmor::blue.darker (0.4f) : Kelmor::blue.brighter (0.4f));
            break;
        case LfoAType:
        case LfoBType:
            if (auto* radio = dynamic_cast<RadioContainer*> (&control))
                radio->setIsWaveform (true);
            break;
        case LfoADestination:
        case LfoBDestination:
            if (auto* dropdown = dynamic_cast<DropdownListContainer*> (&control))
            {
                dropdown->useArrows (false);
                dropdown->forceUseMainColor();
            }
            break;
        case LfoAMeter:
        case LfoBMeter:
            control.setDisplayTitle (false);
            if (auto* meter = dynamic_cast<PeakMeterContainer*> (&control))
            {
                meter->setIsStereo (true);
                meter->setIsDecibel (false);
                meter->setIsSymmetric (true);
                meter->setIsUp (true);
            }
            break;
        // Every other index, including HighFrequency and the LFO rates, passes through unchanged.
        default:
            break;
    }
}
} // namespace WavoloEQControlStyle
