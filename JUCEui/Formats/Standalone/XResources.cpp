#include "JUCEui/Formats/Standalone/XResources.h"

// Kept apart from every JUCE header: Xlib's macros (None, Bool, Status) clash with JUCE's names.
#include <X11/Xlib.h>

std::string readXResources()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};
    // The RESOURCE_MANAGER property as it was when the connection opened.
    const char* resources = XResourceManagerString (display);
    std::string text = resources != nullptr ? resources : "";
    XCloseDisplay (display);
    return text;
}
