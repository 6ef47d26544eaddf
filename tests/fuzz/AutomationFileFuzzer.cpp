// libFuzzer target: wavolo-render's automation file. The parser either refuses the text with a
// RenderError or returns events with non-negative, sorted frames, an identifier and a finite value.

#include "tools/WavoloRender/AutomationFile.h"
#include "tools/WavoloRender/RenderError.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    std::vector<AutomationEvent> events;

    try
    {
        events = AutomationFile::parse (juce::String::createStringFromData (data, static_cast<int> (size)));
    }
    catch (const RenderError&)
    {
        return 0;
    }

    for (size_t i = 0; i < events.size(); ++i)
    {
        check (events[i].frame >= 0);
        check (i == 0 || events[i - 1].frame <= events[i].frame);
        check (events[i].id.isNotEmpty());
        check (std::isfinite (events[i].value));
    }

    return 0;
}
