#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The scale the Linux desktop asks windows to draw at, as GTK and Qt programs read it: GDK_SCALE
    (a whole factor) when set, else the X resource Xft.dpi over 96. JUCE 7.0.5 reads neither (it
    takes the scale from GNOME's settings or from the screen's physical size), so a Standalone on
    a 192-dpi desktop would open at half the size of the programs around it. Message thread. */
namespace DesktopScale
{
/** The scale that `gdkScale` (the GDK_SCALE variable's text) and `xResources` (the X resource
    database's text, "Xft.dpi:\t192" among its lines) ask for; 0 when neither says, or says
    something that is not a scale between 0.5 and 8. */
double fromSettings (const juce::String& gdkScale, const juce::String& xResources);

/** Sets JUCE's global scale factor so that the primary display's scale becomes `desktopScale`;
    nothing for a scale of 0 (the desktop said nothing). */
void apply (double desktopScale);
} // namespace DesktopScale
