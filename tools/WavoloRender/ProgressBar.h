#pragma once

#include <juce_core/juce_core.h>

/** A progress bar on standard error for renders that take longer than a second, drawn only when
    standard error is a terminal. */
class ProgressBar
{
public:
    /** Creates the bar; it stays silent unless `wanted` and standard error is a terminal. */
    explicit ProgressBar (bool wanted);

    /** Reports progress (0..1). Nothing shows during the first second; after that the bar is
        redrawn in place whenever its percentage changes. */
    void update (double fraction);

    /** Completes the bar (if it was shown) and ends its line. */
    void finish();

    /** Ends the line of a bar left unfinished (a render that failed), so that what follows
        starts on a line of its own. */
    ~ProgressBar();

private:
    bool enabled;
    bool shown = false;
    int lastPercent = -1;
    juce::uint32 startMs;
};
