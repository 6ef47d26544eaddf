#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stands where a window's peer would and records what a component asks to repaint: JUCE
    invalidates the cached image of a component for every repaint of it or of its children. Install
    with setCachedComponentImage (the component takes ownership). */
struct RepaintTracker : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return ++repaints, area = {0, 0, 1 << 16, 1 << 16}, true; }
    bool invalidate (const juce::Rectangle<int>& region) override { return ++repaints, area = area.getUnion (region), true; }
    void releaseResources() override {}

    /** Forgets what was recorded. */
    void reset() { repaints = 0, area = {}; }

    int repaints = 0;
    juce::Rectangle<int> area;
};
