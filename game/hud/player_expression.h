// The captain's portrait: sad on every hit (the wounded sad face once the hit leaves half health
// or less), happy on every heal, and back to the resting face (neutral or wounded) once a
// temporary face has been up for more than 3.5 s. Drives the animator's "IsHappy" bool. The
// captain is the boy unless "IsBoy" is stored false (a fresh save shows the boy, as the options do).
//
// One portrait per World is the instance (World-scoped: a later portrait takes over, and the slot
// empties when its scene unloads).
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"
#include "game/hud/so_player_expressions.h"

namespace sw {

class HealthSo;

class PlayerExpression : public Component {
public:
    static void describe(TypeBuilder<PlayerExpression>& t);
    static constexpr float CHANGE_BACK_TIMER_MAX = 3.5f;
    static constexpr float WOUNDED_THRESHOLD = 0.5f;
    static constexpr const char* IsHappy = "IsHappy";

    static PlayerExpression* instance(const World& world);

    ExpressionsEnum currentExpression = ExpressionsEnum::Neutral;
    SOPlayerExpressions* playerExpressions = nullptr;
    Handle<Image> expressionHolder;
    Handle<Animator> animator;
    bool isWounded = false;
    bool showingExpression = false;
    float changeBackTimer = 0;
    HealthSo* healthSo = nullptr;

    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;

    void showNeutral();
    void showWounded();
    void showHappy();
    void showSad();
    void showCrying();
    void setBoy();
    void setGirl();
    void setExpression(ExpressionsEnum e);

    // The sprite the portrait shows now ("" before the first picture).
    const std::string& shownSprite() const { return shown_; }

private:
    void onHit(float value, float max);
    void onHeal(float value, float max);
    void neutralFace(ExpressionsEnum e);
    void woundedFace(ExpressionsEnum e);
    void happyFace();
    void sadFace();
    void cryingFace();
    void draw(ExpressionsEnum e);
    void setHappy(bool happy);

    std::string shown_;
};

} // namespace sw
