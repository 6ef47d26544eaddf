#pragma once

#include "AudioStuff/Common/Parameters/ParameterUI.h"
#include "JUCEui/UI/Controls/Meters/PeakMeterView.h"
#include "JUCEui/UI/Controls/UIContainer.h"

#include <string>

/** A meter of a display-only entry whose kernel feedback slot the kernel fills on the audio thread
    (the LFO outputs); see PeakMeterView. */
class PeakMeterContainer : public UIContainer
{
public:
    PeakMeterContainer (ParameterUI* parameter, std::string label);

    /** Takes the entry's feedback; the entry has no host parameter to attach to. */
    void attach (ParameterChangeHub& hub, const KernelFeedback& feedback) override;

    void update() override { view.update(); }
    void setWindowScale (const WindowScale& scale) override;

    void setIsStereo (bool stereo) { view.isStereo = stereo; }
    void setForceAdapt (bool adapt) { view.forceAdapt = adapt; }
    void setIsSymmetric (bool symmetric) { view.isSymmetric = symmetric; }
    void setIsDecibel (bool decibel) { view.isDecibel = decibel; }
    void setIsUp (bool up) { view.isUp = up; }
    void setIsHorizontal (bool horizontal) { view.isHorizontal = horizontal; }
    void setIsWaiting (bool waiting);

    [[nodiscard]] PeakMeterView& getView() noexcept { return view; }

    void resized() override;

private:
    PeakMeterView view;
};
