#pragma once

class Preset;

/** Told when a browser row's favourite star was toggled (the row's list model). */
class BrowserListBoxItemDelegate
{
public:
    virtual ~BrowserListBoxItemDelegate() = default;

    /** `preset`'s favourite flag has just been set to the star's new state. */
    virtual void onPresetFav (Preset* preset) = 0;
};
