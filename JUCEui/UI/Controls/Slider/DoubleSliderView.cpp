/*
 * Shows two crossover frequencies as handle positions from 0 to 1 on one bar, linear in the note
 * number NoteDomain gives for a frequency. lowPosition and highPosition mirror the two
 * attachments. Mouse drags, double-clicks and the keys of the two focusable handles write values
 * through the attachments, with gestures opened and closed around them. takeHostValues pulls in
 * changes made elsewhere. Each change re-lays the frequency read-outs clear of the handles and the
 * LFO markers, and the layout reads its font and margins from the window scale set by
 * setWindowScale.
 */
#include "JUCEui/UI/Controls/Slider/DoubleSliderView.h"

#include "AudioStuff/Common/Parameters/NoteDomain.h"
#include "JUCEui/UI/Controls/Slider/CustomSlider.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace
{
// A press farther than this (as a fraction of the width) from both handles, between them, moves
// both handles.
constexpr float handleReach = 0.05f;

// A handle is drawn this many pixels either side of its position.
constexpr float handleHalfWidth = 2.0f;

// A modulation marker is drawn this many pixels either side of its position.
constexpr float markerHalfWidth = 4.0f;

juce::String hertzText (float frequency)
{
    // A frequency is rounded to whole hertz: 1234.6 shows as "1235 Hz".
    return juce::String (juce::roundToInt (frequency)) + " Hz";
}

void placeLabel (juce::Label& label, std::optional<juce::Range<float>> span, int height)
{
    // A label with no place is hidden rather than left at its old bounds.
    label.setVisible (span.has_value());
    if (span.has_value())
        label.setBounds (juce::Rectangle<float> (span->getStart(), 0.0f, span->getLength(), static_cast<float> (height)).getSmallestIntegerContainer());
}
} // namespace

DoubleSliderView::DoubleSliderView (Parameter& low, Parameter& high, HostParameterAttachment& lowHost, HostParameterAttachment& highHost)
    : lowParameter (low)
    , highParameter (high)
    , lowAttachment (lowHost)
    , highAttachment (highHost)
{
    for (auto* label : {&lowLabel, &highLabel})
    {
        // The read-outs ignore the mouse, so a press on one reaches the bar beneath.
        label->setInterceptsMouseClicks (false, false);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        label->setBorderSize ({});
        label->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (*label);
    }
    // The handles are invisible focus holders; the bar itself draws the handles, and layoutHandles
    // places these holders over them.
    for (auto* handle : {&lowHandle, &highHandle})
        addAndMakeVisible (*handle);
    lowHandle.setTitle ("LOW CROSSOVER");
    highHandle.setTitle ("HIGH CROSSOVER");
}

DoubleSliderView::~DoubleSliderView() = default;

DoubleSliderView::HandleFocus::HandleFocus (DoubleSliderView& owner, bool high)
    : view (owner)
    , isHigh (high)
{
    // A handle takes keyboard focus but lets the mouse through to the view, which does all
    // dragging.
    setWantsKeyboardFocus (true);
    setInterceptsMouseClicks (false, false);
}

bool DoubleSliderView::HandleFocus::keyPressed (const juce::KeyPress& key)
{
    // Keys that ControlKeys does not map return false, so they go on to other handlers.
    const auto action = ControlKeys::actionOf (key);
    if (! action.has_value())
        return false;
    view.performKeyAction (isHigh, *action);
    if (view.onKeyUsed != nullptr)
        view.onKeyUsed();
    return true;
}

float DoubleSliderView::positionOf (float frequency, const Parameter& parameter)
{
    const auto low = NoteDomain::noteFromFrequency (parameter.min);
    const auto high = NoteDomain::noteFromFrequency (parameter.max);
    // If the note range runs from 40 to 100 and the frequency is at note 70, the position is 0.5;
    // an empty or inverted range gives 0.
    return high > low ? (NoteDomain::noteFromFrequency (frequency) - low) / (high - low) : 0.0f;
}

float DoubleSliderView::frequencyAt (float position, const Parameter& parameter)
{
    const auto low = NoteDomain::noteFromFrequency (parameter.min);
    const auto high = NoteDomain::noteFromFrequency (parameter.max);
    // This is the inverse of positionOf, clamped so that rounding cannot push a frequency outside
    // the parameter's range.
    return juce::jlimit (parameter.min, parameter.max, NoteDomain::frequencyFromNote (position * (high - low) + low));
}

bool DoubleSliderView::takeHostValues()
{
    float value = 0.0f;
    bool changed = false;
    // Each attachment is asked for a change from the host; both are checked, so one call can take
    // in two changes.
    if (lowAttachment.takeChange (value))
    {
        lowPosition = positionOf (value, lowParameter);
        changed = true;
    }
    if (highAttachment.takeChange (value))
    {
        highPosition = positionOf (value, highParameter);
        changed = true;
    }
    // The read-outs are only re-laid when a value actually arrived.
    if (changed)
        updateLabels();
    return changed;
}

void DoubleSliderView::setModulatedFrequencies (std::optional<float> lowHz, std::optional<float> highHz)
{
    // The frequencies become bar positions, so they can be compared with the stored markers.
    const std::array<std::optional<float>, 2> positions{lowHz.has_value() ? std::optional<float> (positionOf (*lowHz, lowParameter)) : std::nullopt,
                                                        highHz.has_value() ? std::optional<float> (positionOf (*highHz, highParameter)) : std::nullopt};
    bool moved = false;
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        // An unchanged marker causes no repaint.
        if (positions[i] == modulatedPositions[i])
            continue;
        // The old spot is repainted before the value changes and the new spot after, which erases
        // the old marker and draws the new one.
        repaintMarker (modulatedPositions[i]);
        modulatedPositions[i] = positions[i];
        repaintMarker (modulatedPositions[i]);
        moved = true;
    }
    // The read-outs step aside for a marker.
    if (moved)
        layoutLabels();
}

void DoubleSliderView::repaintMarker (std::optional<float> position)
{
    if (position.has_value())
    {
        const auto x = *position * static_cast<float> (getWidth());
        // The strip is one pixel wider than the marker on each side, to cover its stroked edge.
        repaint (juce::Rectangle<float> (x - markerHalfWidth - 1.0f, 0.0f, 2.0f * markerHalfWidth + 2.0f, static_cast<float> (getHeight())).getSmallestIntegerContainer());
    }
}

juce::Rectangle<float> DoubleSliderView::handleArea (float position) const
{
    const auto h = static_cast<float> (getHeight());
    // A handle is 4 px wide, from 15% to 85% of the height: on a 20 px bar it runs from y 3 to y
    // 17.
    return {position * static_cast<float> (getWidth()) - handleHalfWidth, 0.15f * h, 2.0f * handleHalfWidth, 0.7f * h};
}

void DoubleSliderView::setBandColours (const std::array<juce::Colour, 3>& colours)
{
    bandColours = colours;
    repaint();
}

void DoubleSliderView::setGreyBands (const std::array<bool, 3>& grey)
{
    // The same flags cause no repaint.
    if (grey == greyBands)
        return;
    greyBands = grey;
    repaint();
}

void DoubleSliderView::setWindowScale (const WindowScale& scale)
{
    // Only the address is kept, so the scale object has to outlive the view.
    windowScale = &scale;
    resized();
}

juce::String DoubleSliderView::getValueText() const
{
    // For example "250 Hz / 2500 Hz", used by the tooltip and by screen readers.
    return hertzText (lowAttachment.getValue()) + " / " + hertzText (highAttachment.getValue());
}

juce::String DoubleSliderView::getTooltip()
{
    return "CROSSOVERS: " + getValueText();
}

void DoubleSliderView::updateLabels()
{
    lowLabel.setText (hertzText (lowAttachment.getValue()), juce::dontSendNotification);
    highLabel.setText (hertzText (highAttachment.getValue()), juce::dontSendNotification);
    layoutLabels();
    repaint();
}

void DoubleSliderView::layoutLabels()
{
    // Each read-out sits in its outer band when it fits there, else beside its handle in the
    // middle band, else it is left out: never under a handle, an LFO's marker or the other
    // read-out. Within a band it keeps to the outside, and moves to the band's other end while a
    // marker passes.
    const auto font = windowScale->getValueFont();
    const auto width = static_cast<float> (getWidth());
    const auto gap = 2.0f * windowScale->getHorizontalMargin();
    const auto lowHandle = handleArea (lowPosition), highHandle = handleArea (highPosition);
    // One pixel to spare: the label draws its text on whole pixels.
    const auto lowWidth = std::ceil (font.getStringWidthFloat (lowLabel.getText())) + 1.0f;
    const auto highWidth = std::ceil (font.getStringWidthFloat (highLabel.getText())) + 1.0f;

    // A marker blocks its drawn width plus one pixel either side: a marker at 0.5 on a 200 px bar
    // blocks 95 to 105.
    const auto clearOfMarkers = [this, width] (juce::Range<float> span)
    {
        for (const auto& marker : modulatedPositions)
            if (marker.has_value() && span.intersects ({*marker * width - markerHalfWidth - 1.0f, *marker * width + markerHalfWidth + 1.0f}))
                return false;
        return true;
    };
    // The first place for a read-out `length` wide at either end of one of `bands` (each from
    // its start, the band's preferred end first) that is clear of the markers and of `taken`.
    const auto place = [&] (float length, std::initializer_list<std::pair<juce::Range<float>, bool>> bands,
                            std::optional<juce::Range<float>> taken) -> std::optional<juce::Range<float>>
    {
        for (const auto& [band, fromStart] : bands)
        {
            // A band too narrow for the read-out is skipped at both ends.
            if (band.getLength() < length)
                continue;
            // The band's preferred end is tried first, then its other end.
            for (const auto atStart : {fromStart, ! fromStart})
            {
                const auto span = atStart ? juce::Range<float>::withStartAndLength (band.getStart(), length)
                                          : juce::Range<float> (band.getEnd() - length, band.getEnd());
                // `taken` is widened by the gap, so the two read-outs stay at least one gap apart.
                if (clearOfMarkers (span) && ! (taken.has_value() && taken->expanded (gap).intersects (span)))
                    return span;
            }
        }
        return std::nullopt;
    };

    // Each band stops a gap short of the handles. The max keeps a band's length at zero or more
    // when two handles, or a handle and an edge, come closer than two gaps.
    const juce::Range<float> middle (lowHandle.getRight() + gap, std::max (lowHandle.getRight() + gap, highHandle.getX() - gap));
    const juce::Range<float> lowBand (gap, std::max (gap, lowHandle.getX() - gap));
    const juce::Range<float> highBand (std::min (width - gap, highHandle.getRight() + gap), width - gap);
    // The low read-out is placed first: at the left of its outer band, else in the middle band
    // beside the low handle.
    const auto lowSpan = place (lowWidth, {std::pair{lowBand, true}, std::pair{middle, true}}, std::nullopt);
    // The high read-out prefers the right end of its own band, then the right end of the middle
    // band, and avoids whatever the low one took.
    const auto highSpan = place (highWidth, {std::pair{highBand, false}, std::pair{middle, false}}, lowSpan);

    lowLabel.setFont (font);
    highLabel.setFont (font);
    placeLabel (lowLabel, lowSpan, getHeight());
    placeLabel (highLabel, highSpan, getHeight());
    // This runs on every value change, so the focus holders follow the handles.
    layoutHandles();
}

void DoubleSliderView::layoutHandles()
{
    // The bar's height and wider than the handle, so that the focus ring drawn inside it is seen
    // around the handle.
    const auto height = static_cast<float> (getHeight());
    for (auto [handle, position] : {std::pair{&lowHandle, lowPosition}, std::pair{&highHandle, highPosition}})
    {
        const auto x = position * static_cast<float> (getWidth());
        // At x = 100, the focus holder spans 94 to 106: 12 px around a 4 px handle.
        handle->setBounds (juce::Rectangle<float> (x - handleHalfWidth - 4.0f, 0.0f, 2.0f * handleHalfWidth + 8.0f, height).getSmallestIntegerContainer());
    }
}

void DoubleSliderView::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // The three bands are split at the two handle positions.
    const auto x1 = lowPosition * w;
    const auto x2 = highPosition * w;
    const auto dimmed = [] (juce::Colour colour, bool grey)
    { return grey ? colour.withAlpha (0.3f) : colour; };

    g.setColour (dimmed (bandColours[0], greyBands[0]));
    g.fillRect (0.0f, 0.0f, x1, h);
    // The middle band also dims with the control's own grey flag.
    g.setColour (dimmed (bandColours[1], greyBands[1] || isGrey));
    // The width is kept at zero or more, so the middle band never paints backwards.
    g.fillRect (x1, 0.0f, std::max (0.0f, x2 - x1), h);
    g.setColour (dimmed (bandColours[2], greyBands[2]));
    g.fillRect (x2, 0.0f, w - x2, h);

    // Where an LFO has taken a crossover now: a line with a notch at either end, white edged in
    // the background's colour, so that it stands out on the light bands as on the dark one.
    for (const auto& position : modulatedPositions)
    {
        if (! position.has_value())
            continue;
        const auto x = *position * w;
        juce::Path marker;
        // The marker has notches at the top and bottom edges, joined by a 1.5 px line.
        marker.addTriangle (x - markerHalfWidth, 0.0f, x + markerHalfWidth, 0.0f, x, markerHalfWidth);
        marker.addTriangle (x - markerHalfWidth, h, x + markerHalfWidth, h, x, h - markerHalfWidth);
        marker.addRectangle (x - 0.75f, 0.0f, 1.5f, h);
        // The edge is stroked before the white fill, so the fill sits on top and only the outer
        // edge shows.
        g.setColour (Kelmor::background.withAlpha (0.8f));
        g.strokePath (marker, juce::PathStrokeType (1.5f));
        g.setColour (Kelmor::white);
        g.fillPath (marker);
    }

    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (handleArea (lowPosition), 1.6f);
    g.fillRoundedRectangle (handleArea (highPosition), 1.6f);
    g.drawRect (getLocalBounds().toFloat(), windowScale->getRectLineWidth());
}

void DoubleSliderView::resized()
{
    // layoutLabels ends by placing the handles, so one call covers both.
    layoutLabels();
}

float DoubleSliderView::positionOfMouse (float x) const
{
    // x is cut to a whole pixel: 50.7 on a 200 px bar gives 0.25. A zero width gives 0.
    return getWidth() > 0 ? static_cast<float> (static_cast<int> (x)) / static_cast<float> (getWidth()) : 0.0f;
}

void DoubleSliderView::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // This uses the same virtual position as CustomSlider, so Shift can change mid-drag without a
    // jump.
    lastMouseX = virtualMouseX = e.position.x;
    const auto a = positionOfMouse (virtualMouseX);
    const auto d1 = std::abs (a - lowPosition);
    const auto d2 = std::abs (a - highPosition);
    // Handles less than a pixel apart are on one spot.
    const auto together = (highPosition - lowPosition) * static_cast<float> (getWidth()) < 1.0f;
    // With the low handle at 0.2 and the high one at 0.6, a press at 0.4 moves both, and a press
    // at 0.23 moves only the low one.
    if (lowPosition < a && a < highPosition && d1 > handleReach && d2 > handleReach)
        dragMode = DragMode::both;
    else if (together)
        dragMode = DragMode::either;
    else
        dragMode = d1 < d2 ? DragMode::low : DragMode::high;
    downPosition = a;
    lowAtDown = lowPosition;
    highAtDown = highPosition;
    // For handles on one spot, no gesture opens until the first movement picks a handle.
    if (dragMode != DragMode::either)
        beginGestures();
    // Focus goes to the handle being dragged, so the keys then act on it.
    focusDraggedHandle();
}

void DoubleSliderView::focusDraggedHandle()
{
    if (dragMode == DragMode::low || dragMode == DragMode::high)
        if (isShowing())
            (dragMode == DragMode::low ? lowHandle : highHandle).grabKeyboardFocus();
}

void DoubleSliderView::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // Shift scales the movement by the same factor as the sliders use.
    virtualMouseX += (e.position.x - lastMouseX) * (e.mods.isShiftDown() ? CustomSlider::fineDragFactor : 1.0f);
    lastMouseX = e.position.x;
    const auto a = positionOfMouse (virtualMouseX);
    if (dragMode == DragMode::either)
    {
        // The first movement picks the handle: the upper one to the right, the lower one to the left.
        if (a == downPosition)
            return;
        dragMode = a > downPosition ? DragMode::high : DragMode::low;
        beginGestures();
        focusDraggedHandle();
    }
    moveHandles (a);
}

void DoubleSliderView::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // The last move is at the release point, and then the gestures close.
    moveHandles (positionOfMouse (virtualMouseX));
    dragMode = DragMode::none;
    endGestures();
}

void DoubleSliderView::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // Both crossovers in one gesture, one undo step; the release that follows moves nothing.
    endGestures();
    dragMode = DragMode::both;
    // Opening both gestures before the two resets makes the reset one undo step.
    beginGestures();
    lowAttachment.resetToDefault();
    highAttachment.resetToDefault();
    endGestures();
    dragMode = DragMode::none;
    // The positions are read back from the attachments after the reset.
    lowPosition = positionOf (lowAttachment.getValue(), lowParameter);
    highPosition = positionOf (highAttachment.getValue(), highParameter);
    updateLabels();
}

void DoubleSliderView::moveHandles (float a)
{
    // The handles move by the mouse's movement since the press, so a press alone moves nothing.
    const auto shift = a - downPosition;
    auto low = lowPosition, high = highPosition;
    switch (dragMode)
    {
        case DragMode::low:
            // The low handle is clamped between 0 and the high handle: from 0.2, a shift of 0.5
            // with the high handle at 0.6 gives 0.6.
            low = juce::jlimit (0.0f, highPosition, lowAtDown + shift);
            break;
        case DragMode::high:
            high = juce::jlimit (lowPosition, 1.0f, highAtDown + shift);
            break;
        case DragMode::both:
        {
            // The middle band keeps its width and stops at either end.
            const auto limited = juce::jlimit (-lowAtDown, 1.0f - highAtDown, shift);
            low = lowAtDown + limited;
            high = highAtDown + limited;
            break;
        }
        case DragMode::either:
        case DragMode::none:
            return;
    }
    // A move that changes nothing writes nothing.
    if (low == lowPosition && high == highPosition)
        return;
    // Only a handle that moved gets a value, so the other parameter's gesture carries none.
    if (low != lowPosition)
        lowAttachment.setValue (frequencyAt (low, lowParameter));
    if (high != highPosition)
        highAttachment.setValue (frequencyAt (high, highParameter));
    lowPosition = low;
    highPosition = high;
    updateLabels();
}

void DoubleSliderView::performKeyAction (bool high, ControlKeys::Action action)
{
    if (action.command == ControlKeys::Command::activate)
    {
        if (onActivate != nullptr)
            onActivate();
        return;
    }
    // A handle moves as a drag moves it: never past the other one.
    auto& attachment = high ? highAttachment : lowAttachment;
    const auto& parameter = high ? highParameter : lowParameter;
    const auto position = high ? highPosition : lowPosition;
    const auto lowest = high ? lowPosition : 0.0f;
    const auto highest = high ? 1.0f : highPosition;
    // Step and page keys add a signed amount in position units; the commands below replace it.
    auto target = position + ControlKeys::signedAmount (action, ControlKeys::step, ControlKeys::pageStep, false);
    if (action.command == ControlKeys::Command::toStart)
        target = lowest;
    else if (action.command == ControlKeys::Command::toEnd)
        target = highest;
    else if (action.command == ControlKeys::Command::toDefault)
        target = positionOf (parameter.defaultValue, parameter);
    target = juce::jlimit (lowest, highest, target);
    if (target == position)
        return;
    // When the clamped target is the default's position, the attachment resets to the exact
    // default value. When the other handle is in the way, the clamped position is written as an
    // ordinary value.
    if (action.command == ControlKeys::Command::toDefault && target == positionOf (parameter.defaultValue, parameter))
        attachment.resetToDefault();
    else
        attachment.setValue (frequencyAt (target, parameter));
    (high ? highPosition : lowPosition) = target;
    updateLabels();
}

void DoubleSliderView::beginGestures()
{
    // One gesture per handle the press moves, together one undo step.
    lowGestureOpen = dragMode != DragMode::high;
    highGestureOpen = dragMode != DragMode::low;
    if (lowGestureOpen)
        lowAttachment.beginGesture (true);
    if (highGestureOpen)
        highAttachment.beginGesture (! lowGestureOpen);
}

void DoubleSliderView::endGestures()
{
    if (lowGestureOpen)
        lowAttachment.endGesture();
    if (highGestureOpen)
        highAttachment.endGesture();
    // The flags clear, so a second call, such as the release after a double-click, ends nothing
    // twice.
    lowGestureOpen = highGestureOpen = false;
}

std::unique_ptr<juce::AccessibilityHandler> DoubleSliderView::createAccessibilityHandler()
{
    // Screen readers hear both frequencies, but they cannot set them: a value they send is
    // ignored.
    struct ReadOnlyValue : juce::AccessibilityTextValueInterface
    {
        explicit ReadOnlyValue (DoubleSliderView& v)
            : view (v)
        {
        }
        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override { return view.getValueText(); }
        void setValueAsString (const juce::String&) override {}
        DoubleSliderView& view;
    };
    // No accessibility actions are offered; keyboard use goes through the two focusable handles.
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::slider, juce::AccessibilityActions{},
                                                         juce::AccessibilityHandler::Interfaces{std::make_unique<ReadOnlyValue> (*this)});
}
