#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQEditor.h"
#include "helpers/SyntheticMouse.h"
#include "tests/WavoloEQ/ProcessorHarness.h"
#include "tests/WavoloEQ/ProductControls.h"
#include "tests/WavoloEQ/ShownEditor.h"

#include <gtest/gtest.h>

using namespace EQ3Parameter;

namespace
{
/** The editor on the desktop with the crossovers at `low` and `high` (Hz) and no undo history. */
struct CrossoverEditor : ShownEditor
{
    CrossoverEditor (float low, float high)
    {
        ProcessorHarness::setParameter (*processor, "EQHighFrequency", high);
        ProcessorHarness::setParameter (*processor, "EQLowFrequency", low);
        editor->timerCallback();
        processor->getCurrentTreeState();
        processor->getUndoManager().clearUndoHistory();
    }

    [[nodiscard]] DoubleSliderView& bar() const { return dynamic_cast<DoubleSliderContainer&> (*editor->getControl (LowFrequency)).getView(); }
    [[nodiscard]] float low() const { return ProductControls::valueOf (*processor, LowFrequency); }
    [[nodiscard]] float high() const { return ProductControls::valueOf (*processor, HighFrequency); }

    /** Opens the control editor with Return on the low handle. */
    ControlEditorOverlay& open()
    {
        bar().getLowHandle().grabKeyboardFocus();
        press (juce::KeyPress (juce::KeyPress::returnKey));
        return editor->getControlEditorOverlay();
    }
};

struct TypedRange
{
    const char* low;
    const char* high;
    float expectedLow, expectedHigh;
};
} // namespace

// Both fields of the crossovers' control editor: Tab goes from one to the other and Return in
// either applies both as one undo step; a low typed above the high stops at the high, as the
// dragged handle does (and a high typed below the low at the low); a field left as shown changes
// nothing.
TEST (WavoloEQEditorCrossover, ControlEditorAppliesBothInOrder)
{
    const TypedRange cases[] = {
        {"300", "3k", 300.0f, 3000.0f},       // both, one step
        {"5000", "2500", 2500.0f, 2500.0f},   // the low above the high stops at it
        {"250", "100", 250.0f, 250.0f},       // the high below the low stops at it
        {"6000", "8000", 6000.0f, 8000.0f},   // both up past the old high
        {"1,5 kHz", "2500", 1500.0f, 2500.0f} // a decimal comma
    };
    for (const auto& typed : cases)
    {
        SCOPED_TRACE (juce::String (typed.low) + " / " + typed.high);
        CrossoverEditor shown (250.0f, 2500.0f);
        auto& overlay = shown.open();
        ASSERT_TRUE (overlay.isVisible());
        auto& lowField = overlay.getEditor (0).getValueField();
        auto& highField = overlay.getEditor (1).getValueField();
        ASSERT_TRUE (lowField.hasKeyboardFocus (false));
        lowField.setText (typed.low);
        shown.press (juce::KeyPress (juce::KeyPress::tabKey));
        ASSERT_TRUE (highField.hasKeyboardFocus (false));
        highField.setText (typed.high);
        shown.press (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_FALSE (overlay.isVisible());
        EXPECT_FLOAT_EQ (shown.low(), typed.expectedLow);
        EXPECT_FLOAT_EQ (shown.high(), typed.expectedHigh);
        EXPECT_EQ (shown.undoAll(), 1);
        EXPECT_FLOAT_EQ (shown.low(), 250.0f);
        EXPECT_FLOAT_EQ (shown.high(), 2500.0f);
    }
}

// The fields show each crossover with every digit it holds, so Return on them, or on what they
// show typed again, moves nothing.
TEST (WavoloEQEditorCrossover, PrefillGivesTheValueBackExactly)
{
    CrossoverEditor shown (1176.46f, 2500.0f);
    const auto before = shown.low();
    auto& overlay = shown.open();
    const auto shownText = overlay.getEditor (0).getValueField().getText();
    EXPECT_EQ (shownText, "1176.46");
    shown.press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (shown.low(), before);
    EXPECT_EQ (shown.undoAll(), 0);

    shown.open().getEditor (0).getValueField().setText (shownText + " Hz");
    shown.press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (shown.low(), before) << "the shown digits read back to the same value";
}

// Both handles on one spot: a drag to the right takes the upper handle, a drag to the left the
// lower one, wherever on the spot the press falls.
TEST (WavoloEQEditorCrossover, DragFromOneSpotPicksTheHandleByDirection)
{
    for (const auto offset : {-2.0f, 0.0f, 2.0f})
    {
        SCOPED_TRACE (offset);
        CrossoverEditor shown (1000.0f, 1000.0f);
        auto& bar = shown.bar();
        const auto x = bar.getLowPosition() * static_cast<float> (bar.getWidth()) + offset;
        const auto y = static_cast<float> (bar.getHeight()) / 2.0f;
        SyntheticMouse::drag (bar, {x, y}, {x + 40.0f, y});
        EXPECT_FLOAT_EQ (shown.low(), 1000.0f);
        EXPECT_GT (shown.high(), 1500.0f);
        EXPECT_TRUE (bar.getHighHandle().hasKeyboardFocus (false)) << "the dragged handle takes the keys";

        ProcessorHarness::setParameter (*shown.processor, "EQHighFrequency", 1000.0f);
        shown.editor->timerCallback();
        SyntheticMouse::drag (bar, {x, y}, {x - 40.0f, y});
        EXPECT_LT (shown.low(), 700.0f);
        EXPECT_FLOAT_EQ (shown.high(), 1000.0f);
    }
}

// The read-outs step aside for an LFO's marker, as for the handles: wherever the marker stands
// along the bar, no read-out covers it.
TEST (WavoloEQEditorCrossover, ReadOutsKeepClearOfTheLfoMarker)
{
    CrossoverEditor shown (250.0f, 2500.0f);
    auto& bar = shown.bar();
    const auto width = static_cast<float> (bar.getWidth());
    int shownReadOuts = 0;
    for (float x = 0.0f; x <= width; x += 2.0f)
    {
        bar.setModulatedFrequencies (std::nullopt, DoubleSliderView::frequencyAt (x / width, *shown.processor->getKernel()->getParameters()->getDSPParameter (HighFrequency)));
        const auto marker = bar.getModulatedPositions()[1].value_or (-1.0f) * width;
        for (const auto* label : {&bar.getLowLabel(), &bar.getHighLabel()})
            if (label->isVisible())
            {
                ++shownReadOuts;
                EXPECT_FALSE (label->getBounds().toFloat().intersects (juce::Rectangle<float> (marker - 4.0f, 0.0f, 8.0f, 1.0f))) << "marker at " << marker;
            }
    }
    EXPECT_GT (shownReadOuts, static_cast<int> (width / 2.0f)) << "the read-outs mostly show";
}
