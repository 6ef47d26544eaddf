#include "WavoloEQ/BenchmarkSettings.h"
#include "WavoloEQ/WavoloEQEditor.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <benchmark/benchmark.h>

// What the open editor costs the message thread, drawn by JUCE's software renderer into an image:
// the whole window, and one 60 Hz tick (the timer plus the repaint of what it changed) while both
// LFOs move the crossovers, the controls' modulation rings and the meters.

namespace
{
constexpr int framesPerTick = 800; // 48 kHz / 60 Hz

/** Stands where a window's peer would: collects the regions the editor asks to repaint (a peer
    repaints each of them, not their union). */
struct DirtyArea : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return area = juce::Rectangle<int> (0, 0, 1 << 16, 1 << 16), true; }
    bool invalidate (const juce::Rectangle<int>& region) override { return area.add (region), true; }
    void releaseResources() override {}
    juce::RectangleList<int> area;
};

void setParameter (WavoloEQProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** Argument: the editor's width (its height follows the aspect ratio). */
void editorPaint (benchmark::State& state)
{
    WavoloEQProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->setSize (static_cast<int> (state.range (0)), static_cast<int> (state.range (0)) * 390 / 850);
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}

/** One tick with both LFOs running: a tick's worth of audio is processed outside the timing, then
    the timer runs and the area it marked is repainted. */
void editorTick (benchmark::State& state)
{
    WavoloEQProcessor processor;
    processor.prepareToPlay (48000.0, framesPerTick);
    for (const auto& parameter : BenchmarkSettings::parameters (BenchmarkSettings::Setting::lfosOnCrossoversRouted))
        setParameter (processor, parameter.id, parameter.value);
    setParameter (processor, "LFOASyncMode", 1.0f);
    setParameter (processor, "LFOBSyncMode", 1.0f);
    setParameter (processor, "LFOAFreeRate", 2.0f);
    setParameter (processor, "LFOBFreeRate", 3.0f);

    juce::Component window;
    auto* dirty = new DirtyArea();
    window.setCachedComponentImage (dirty);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& wavoloEditor = dynamic_cast<WavoloEQEditor&> (*editor);
    window.setSize (editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible (*editor);
    window.setVisible (true);

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), framesPerTick);
    juce::MidiBuffer midi;
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
    double repaintedPixels = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        buffer.clear();
        processor.processBlock (buffer, midi);
        dirty->area.clear();
        state.ResumeTiming();

        wavoloEditor.timerCallback();
        if (! dirty->area.isEmpty())
        {
            juce::Graphics g (image);
            g.reduceClipRegion (dirty->area);
            editor->paintEntireComponent (g, true);
        }
        dirty->area.clipTo (editor->getBounds());
        for (const auto& region : dirty->area)
            repaintedPixels += static_cast<double> (region.getWidth() * region.getHeight());
    }
    state.counters["repainted_share"] = repaintedPixels / static_cast<double> (state.iterations()) / static_cast<double> (editor->getWidth() * editor->getHeight());
    window.removeChildComponent (editor.get());
}
} // namespace

BENCHMARK (editorPaint)->ArgName ("width")->Arg (850)->Arg (1275)->Unit (benchmark::kMillisecond);
BENCHMARK (editorTick)->Unit (benchmark::kMillisecond);
