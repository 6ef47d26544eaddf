#pragma once

#include "JUCEui/UI/Controls/UIContainer.h"

/** How the product's window adjusts individual controls after building them: titles hidden where
    the layout speaks for itself, the LFO meters as stereo bars swinging from the middle, waveform
    pictures for the shapes, output buses in a row, the low and high band in their own shades of
    the section colour, the gains and mutes without a bottom margin, target lists without arrows. */
namespace WavoloEQControlStyle
{
/** Applies the adjustments of the parameter at `index` (a no-op for the others). */
void apply (int index, UIContainer& control);
} // namespace WavoloEQControlStyle
