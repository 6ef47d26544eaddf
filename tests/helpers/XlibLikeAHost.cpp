#include <X11/Xlib.h>

// Desktop hosts (GTK-based ones such as Ardour, JUCE's own standalone programs) make Xlib safe for
// threads and install an X error handler that carries on, where Xlib's default one ends the process.
// JUCE does neither for a program that is not a JUCE application, such as this one, yet its X code
// relies on it: on a bare X server with no window manager (Xvfb) it asks for window-manager atoms
// that do not exist, and the server answers with errors. So this test program sets Xlib up before
// main(), as a host does, and lets such errors pass.
namespace
{
int carryOn (Display*, XErrorEvent*)
{
    return 0;
}

[[maybe_unused]] const bool xlibSetUp = []
{
    XInitThreads();
    XSetErrorHandler (carryOn);
    return true;
}();
} // namespace
