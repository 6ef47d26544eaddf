/*
 * Draws a 40-character progress bar on standard error and redraws it in place with a carriage
 * return. update stays quiet for the first second and while the percentage is unchanged. shown
 * records that a line is still open, so finish or the destructor ends it with a newline.
 */
#include "tools/WavoloRender/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

ProgressBar::ProgressBar (bool wanted)
    : enabled (wanted && isatty (STDERR_FILENO) != 0)
    , startMs (juce::Time::getMillisecondCounter())
{
}

void ProgressBar::update (double fraction)
{
    if (! enabled || juce::Time::getMillisecondCounter() - startMs < 1000)
        return;

    const auto percent = static_cast<int> (std::clamp (fraction, 0.0, 1.0) * 100.0);

    if (percent == lastPercent)
        return;

    constexpr int barWidth = 40;
    // Integer division rounds down: 37% gives 37 * 40 / 100 = 14 '#' and 26 '.'.
    const auto filled = percent * barWidth / 100;
    std::fprintf (stderr, "\rrendering [%s%s] %3d%%", std::string (static_cast<size_t> (filled), '#').c_str(),
                  std::string (static_cast<size_t> (barWidth - filled), '.').c_str(), percent);
    std::fflush (stderr);
    lastPercent = percent;
    shown = true;
}

void ProgressBar::finish()
{
    if (! shown)
        return;

    // Without this reset, a bar already at 100% would skip the final redraw.
    lastPercent = -1;
    startMs = 0; // draw the final state even if it is the first update
    update (1.0);
    std::fprintf (stderr, "\n");
    shown = false;
}

ProgressBar::~ProgressBar()
{
    if (shown)
        std::fprintf (stderr, "\n");
}
