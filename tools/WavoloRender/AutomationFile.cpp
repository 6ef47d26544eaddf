/*
 * Turns automation text into a list of parameter assignments stamped with frames, stopping at the
 * first fault with a RenderError. read loads the file within a size bound and hands its text to
 * parse. parse checks the JSON limits, parses the text and then validates each event in turn.
 * readFrame turns each "frame" value into an integer. Events are kept in file order, and that
 * order must never go back in frame.
 */
#include "tools/WavoloRender/AutomationFile.h"

#include "JUCEui/Input/BoundedFile.h"
#include "JUCEui/Input/JsonInput.h"
#include "tools/WavoloRender/RenderError.h"

#include <cmath>
#include <limits>

namespace
{
// Every error passes through here, so all messages share the "automation: " prefix.
[[noreturn]] void fail (const juce::String& message)
{
    throw RenderError (("automation: " + message).toStdString());
}

juce::int64 readFrame (const juce::var& frame, int index)
{
    const auto where = "event " + juce::String (index) + ": ";

    if (frame.isInt() || frame.isInt64())
    {
        if (static_cast<juce::int64> (frame) < 0)
            fail (where + "\"frame\" must not be negative");

        return static_cast<juce::int64> (frame);
    }

    // JSON writers may give whole numbers as 48000.0.
    if (frame.isDouble())
    {
        const auto value = static_cast<double> (frame);

        // 9.0e15 is below 2^53, so every whole double in range converts exactly: 48000.0 gives
        // 48000, while 1.5 or -2.0 fall through to the error.
        if (value >= 0.0 && value < 9.0e15 && std::floor (value) == value)
            return static_cast<juce::int64> (value);
    }

    // Strings, booleans, fractions and negative doubles end here.
    fail (where + "\"frame\" must be a non-negative integer");
}
} // namespace

std::vector<AutomationEvent> AutomationFile::read (const juce::File& file)
{
    const auto contents = BoundedFile::read (file, InputLimits::automationFileBytes);

    if (! contents.ok())
        fail (file.getFullPathName() + " " + contents.error);

    return parse (contents.asText());
}

std::vector<AutomationEvent> AutomationFile::parse (const juce::String& text)
{
    // Depth and trailing-text limits are checked before juce::JSON::parse ever sees the text.
    if (const auto error = JsonInput::check (text); error.isNotEmpty())
        fail ("the file " + error);

    juce::var root;

    if (const auto result = juce::JSON::parse (text, root); result.failed() || ! root.isObject())
        fail ("not a JSON object" + (result.failed() ? " (" + result.getErrorMessage() + ")" : juce::String()));

    const auto* events = root.getProperty ("events", {}).getArray();

    if (events == nullptr)
        fail ("missing the \"events\" array");

    std::vector<AutomationEvent> parsed;
    parsed.reserve (static_cast<size_t> (events->size()));

    for (int index = 0; index < events->size(); ++index)
    {
        const auto& event = events->getReference (index);
        const auto where = "event " + juce::String (index) + ": ";

        if (! event.isObject())
            fail (where + "not an object");

        AutomationEvent entry;
        entry.frame = readFrame (event.getProperty ("frame", {}), index);

        const auto id = event.getProperty ("id", {});

        if (! id.isString() || id.toString().isEmpty())
            fail (where + "\"id\" must be a parameter identifier");

        entry.id = id.toString();

        const auto value = event.getProperty ("value", {});

        // Values are applied as 32-bit floats: a larger number would become infinite.
        if (! (value.isInt() || value.isInt64() || value.isDouble()) || ! (std::abs (static_cast<double> (value)) <= std::numeric_limits<float>::max()))
            fail (where + "\"value\" must be a number");

        entry.value = static_cast<float> (static_cast<double> (value));

        // Equal frames pass: 0, 0, 480 is accepted, but 480 followed by 0 fails on the second
        // event.
        if (! parsed.empty() && entry.frame < parsed.back().frame)
            fail (where + "frame " + juce::String (entry.frame) + " comes after frame " + juce::String (parsed.back().frame) + "; frames must be sorted");

        parsed.push_back (entry);
    }

    return parsed;
}
