/*
 * Keeps the focus in the order that order() yields, filtered on each query to the entries showing,
 * enabled and wanting focus. step() maps the current component to its entry with entryOf, then
 * returns the neighbour in that filtered list, or null past an end.
 */
#include "JUCEui/Editors/ReadingOrderTraverser.h"

ReadingOrderTraverser::ReadingOrderTraverser (std::function<std::vector<juce::Component*>()> fullOrder)
    : order (std::move (fullOrder))
{
}

juce::Component* ReadingOrderTraverser::getDefaultComponent (juce::Component*)
{
    return nullptr;
}

juce::Component* ReadingOrderTraverser::getNextComponent (juce::Component* current)
{
    return step (current, true);
}

juce::Component* ReadingOrderTraverser::getPreviousComponent (juce::Component* current)
{
    return step (current, false);
}

std::vector<juce::Component*> ReadingOrderTraverser::getAllComponents (juce::Component* parentComponent)
{
    std::vector<juce::Component*> available;
    // order() is called on every query, so entries shown or hidden since the last press are seen;
    // a null parentComponent keeps entries from the whole order.
    for (auto* component : order())
        if (component != nullptr && component->isShowing() && component->isEnabled() && component->getWantsKeyboardFocus() && (parentComponent == nullptr || parentComponent == component || parentComponent->isParentOf (component)))
            available.push_back (component);
    return available;
}

juce::Component* ReadingOrderTraverser::entryOf (const std::vector<juce::Component*>& entries, juce::Component* component)
{
    for (auto* entry : entries)
        if (entry != nullptr && (entry == component || entry->isParentOf (component)))
            return entry;
    return nullptr;
}

juce::Component* ReadingOrderTraverser::step (juce::Component* current, bool forwards)
{
    // Nothing past either end: the focus then wraps round to the other end.
    const auto available = getAllComponents (nullptr);
    // A component inside an entry maps to that entry: with [A, B, C] available and current a
    // button inside B, forwards gives C and backwards gives A.
    const auto* entry = entryOf (available, current);
    if (entry == nullptr)
        return available.empty() ? nullptr : (forwards ? available.front() : available.back());
    const auto found = std::find (available.begin(), available.end(), entry);
    if (forwards)
        return std::next (found) != available.end() ? *std::next (found) : nullptr;
    return found != available.begin() ? *std::prev (found) : nullptr;
}
