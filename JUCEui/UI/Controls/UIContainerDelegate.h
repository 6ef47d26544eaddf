#pragma once

#include "JUCEui/UI/Controls/ControlParameter.h"

#include <vector>

/** Receives the right-clicks of the controls (the editor, which opens the control editor). */
class UIContainerDelegate
{
public:
    virtual ~UIContainerDelegate() = default;

    /** A control was right-clicked; `controls` lists the parameters it sets, in its own order. */
    virtual void onRightClickOnControl (std::vector<ControlParameter> controls) = 0;

    /** A key worked a control: the keyboard is in use, so the focus shows. */
    virtual void onControlKeyUsed() {}
};
