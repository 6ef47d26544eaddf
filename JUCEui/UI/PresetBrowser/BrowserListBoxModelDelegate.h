#pragma once

class BrowserListBoxModel;
class Preset;
class PresetObject;

/** Told of the selections and favourite stars of the browser's lists (the preset browser). */
class BrowserListBoxModelDelegate
{
public:
    virtual ~BrowserListBoxModelDelegate() = default;

    /** Row `row` of `model`'s list, showing `object`, was selected. */
    virtual void onItemSelected (BrowserListBoxModel* model, PresetObject* object, int row) = 0;

    /** `preset`'s favourite flag has just been toggled. */
    virtual void onPresetFav (Preset* preset) = 0;
};
