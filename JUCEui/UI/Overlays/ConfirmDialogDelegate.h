#pragma once

#include "JUCEui/UI/Overlays/ConfirmDialog.h"

/** Told when the user confirms a ConfirmDialog's question (the preset browser). */
class ConfirmDialogDelegate
{
public:
    virtual ~ConfirmDialogDelegate() = default;

    /** The user pressed the action button of the question about `action`. */
    virtual void onConfirm (ConfirmDialog::Action action) = 0;
};
