#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Told of every change of a CategoriesSelector's selection (the preset browser). */
class CategoriesSelectorDelegate
{
public:
    virtual ~CategoriesSelectorDelegate() = default;

    /** The selected categories, lower case, in the order they were switched on. */
    virtual void onSelectedCategoriesChanged (std::vector<juce::String> categories) = 0;
};
