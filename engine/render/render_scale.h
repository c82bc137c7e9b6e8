// How sharp the 3D scene is drawn, chosen from how long frames take.
//
// A phone's screen has two to four device pixels per CSS pixel; filling all of them with the sea
// can cost more than the frame has. The governor starts at min(device pixel ratio, 2) scene pixels
// per CSS pixel, steps down when frames run long and tries a step up again after a while of
// frames with room (backing off when the step up was too much). The UI is drawn at the screen's
// own resolution; only when the scene is at its coarsest and frames still run long does the
// screen itself drop, to 2 and then 1.5 pixels per CSS pixel (a phone of ratio 3 whose GPU cannot
// fill every pixel once a frame), and it comes back first when there is room again.
#pragma once

#include <vector>

namespace sw {

class RenderScaleGovernor {
public:
    struct Settings {
        // A frame interval above this is long (a 60 Hz display paces frames at 16.7 ms).
        float slowSeconds = 0.0185f;
        // ... and at or below this has room.
        float fastSeconds = 0.0175f;
        // Frames per decision: the median of a window decides, so single stalls do not.
        int window = 30;
        // Windows with room before a step up is tried; doubled after each failed try, up to the
        // longest wait.
        int windowsBeforeStepUp = 6;
        int longestWait = 96;
        // Intervals longer than this (a scene load, a hidden tab) are not frames of play.
        float ignoreAboveSeconds = 0.25f;
    };

    // Scene pixels per CSS pixel the governor may choose, sharpest first.
    static constexpr float kLevels[] = {2.0f, 1.75f, 1.5f, 1.25f, 1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
    // Screen pixels per CSS pixel a screen sharper than the sharpest level steps down through.
    static constexpr float kCoarseScreens[] = {2.0f, 1.5f};

    explicit RenderScaleGovernor(float devicePixelRatio);
    RenderScaleGovernor(float devicePixelRatio, Settings settings);

    // One displayed frame's interval, in seconds of real time.
    void addFrame(float intervalSeconds);
    // A new screen (resized, rotated): its pixel ratio caps the sharpest level.
    void setDevicePixelRatio(float ratio);

    // Scene pixels per CSS pixel.
    float pixelsPerCssPixel() const;
    // Scene pixels per screen pixel, at most 1: what the renderer draws the scene at.
    float renderScale() const;
    // Screen (canvas) pixels per CSS pixel: the device pixel ratio, or less (2, then 1.5) for a
    // device that cannot keep up with more.
    float screenPixelRatio() const;

private:
    int sharpestLevel() const;
    float median();

    Settings settings_;
    float ratio_ = 1;
    int level_ = 0;
    std::vector<float> window_;
    int windowsWithRoom_ = 0;
    int wait_ = 0;
    // Stepped up at the end of the last window: a slow window next means the step was too much.
    bool triedUp_ = false;
    // How many of kCoarseScreens the screen has stepped down (0: the device's own ratio).
    int coarseScreen_ = 0;
};

} // namespace sw
