/*
 * Chooses the portrait's sprite from two things: the resting state in isWounded and a temporary
 * face marked by showingExpression. Health events and the show operations lead to the face
 * methods, which pick the picture through draw() and set the animator's flag; onFrame counts the
 * temporary face's time and returns to rest. currentExpression holds the last requested face, not
 * always the one drawn, so the resting methods can redraw it when the wounded state changes under
 * it.
 */
#include "game/hud/player_expression.h"

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/health_so.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"

namespace sw {

void PlayerExpression::describe(TypeBuilder<PlayerExpression>& t) {
    t.field("_currentExpression", &PlayerExpression::currentExpression)
        .field("playerExpressions", &PlayerExpression::playerExpressions)
        .field("expressionHolder", &PlayerExpression::expressionHolder)
        .field("animator", &PlayerExpression::animator)
        .field("_isWounded", &PlayerExpression::isWounded)
        .field("_showingExpression", &PlayerExpression::showingExpression)
        .field("_changeBackTimer", &PlayerExpression::changeBackTimer)
        .field("healthSo", &PlayerExpression::healthSo)
        .operation("ShowNeutral", &PlayerExpression::showNeutral)
        .operation("ShowWounded", &PlayerExpression::showWounded)
        .operation("ShowHappy", &PlayerExpression::showHappy)
        .operation("ShowSad", &PlayerExpression::showSad)
        .operation("ShowCrying", &PlayerExpression::showCrying)
        .operation("SetBoy", &PlayerExpression::setBoy)
        .operation("SetGirl", &PlayerExpression::setGirl)
        .operation("SetExpression", &PlayerExpression::setExpression);
}

PlayerExpression* PlayerExpression::instance(const World& world) {
    return instanceOf<PlayerExpression>(world);
}

void PlayerExpression::onCreate() {
    claimInstance(*this, {.laterCopy = LaterCopy::TakesOver});
}

void PlayerExpression::onEnable() {
    if (!healthSo) return;
    listen(healthSo->onIncrease, &PlayerExpression::onHeal);
    listen(healthSo->onDecrease, &PlayerExpression::onHit);
}

void PlayerExpression::onFirstFrame() {
    neutralFace(currentExpression);
}

void PlayerExpression::onFrame() {
    if (!showingExpression) return;
    changeBackTimer += world().time().deltaTime();
    if (changeBackTimer <= CHANGE_BACK_TIMER_MAX) return;
    // Cleared before the call below: with it still true, neutralFace() or woundedFace() would
    // redraw the temporary face instead of the resting one.
    showingExpression = false;
    setExpression(isWounded ? ExpressionsEnum::Wounded : ExpressionsEnum::Neutral);
    changeBackTimer = 0;
}

// Draws the sad face, then passes the new resting state through setExpression(), which redraws it
// in the matching variant. A hit that takes a neutral captain to 50 of 100 gives a ratio of 0.5:
// isWounded becomes true, woundedFace(Sad) asks for Sad again, and Wounded_Sad replaces
// Neutral_Sad. A maximum of 0 counts as a ratio of 0, so wounded.
void PlayerExpression::onHit(float, float) {
    const float maximum = healthSo->getMax();
    const float ratio = maximum > 0 ? healthSo->current / maximum : 0;
    sadFace();
    // Must be set before setExpression(), which hands it to the resting method as the face to
    // redraw.
    currentExpression = ExpressionsEnum::Sad;
    setExpression(ratio <= WOUNDED_THRESHOLD ? ExpressionsEnum::Wounded : ExpressionsEnum::Neutral);
}

void PlayerExpression::onHeal(float, float) {
    happyFace();
    currentExpression = ExpressionsEnum::Happy;
}

namespace {
// A resting request redrawn as the temporary face would ask for itself again without end.
bool isRestingRequest(ExpressionsEnum e) {
    return e == ExpressionsEnum::Neutral || e == ExpressionsEnum::Wounded;
}
} // namespace

// Makes neutral the resting state. While a temporary face is up, that face is redrawn in its
// neutral form and its timer runs on; otherwise the neutral picture is drawn at once. A resting
// request in e ends the temporary face instead.
void PlayerExpression::neutralFace(ExpressionsEnum e) {
    isWounded = false;
    if (showingExpression && !isRestingRequest(e)) {
        setExpression(e);
        return;
    }
    draw(ExpressionsEnum::Neutral);
    showingExpression = false;
    changeBackTimer = 0;
    setHappy(false);
}

// Works as neutralFace() does, with isWounded set first so that a redrawn happy or sad face comes
// out in its wounded form.
void PlayerExpression::woundedFace(ExpressionsEnum e) {
    isWounded = true;
    if (showingExpression && !isRestingRequest(e)) {
        setExpression(e);
        return;
    }
    draw(ExpressionsEnum::Wounded);
    showingExpression = false;
    changeBackTimer = 0;
    setHappy(false);
}

void PlayerExpression::happyFace() {
    showingExpression = true;
    setHappy(true);
    draw(isWounded ? ExpressionsEnum::Wounded_Happy : ExpressionsEnum::Neutral_Happy);
}

void PlayerExpression::sadFace() {
    showingExpression = true;
    setHappy(false);
    draw(isWounded ? ExpressionsEnum::Wounded_Sad : ExpressionsEnum::Neutral_Sad);
}

// Leaves showingExpression alone, so crying by itself starts no countdown back to the resting
// face.
void PlayerExpression::cryingFace() {
    draw(ExpressionsEnum::Crying);
    setHappy(true);
}

void PlayerExpression::setExpression(ExpressionsEnum e) {
    switch (e) {
    // The two resting cases return without storing e, so currentExpression still names the face
    // requested before.
    case ExpressionsEnum::Neutral:
        neutralFace(currentExpression);
        return;
    case ExpressionsEnum::Wounded:
        woundedFace(currentExpression);
        return;
    case ExpressionsEnum::Happy:
        happyFace();
        break;
    case ExpressionsEnum::Sad:
        sadFace();
        break;
    case ExpressionsEnum::Crying:
        cryingFace();
        break;
    default:
        break;
    }
    currentExpression = e;
}

void PlayerExpression::showNeutral() {
    neutralFace(currentExpression);
}

void PlayerExpression::showWounded() {
    woundedFace(currentExpression);
}

void PlayerExpression::showHappy() {
    happyFace();
    currentExpression = ExpressionsEnum::Happy;
}

void PlayerExpression::showSad() {
    sadFace();
    currentExpression = ExpressionsEnum::Sad;
}

void PlayerExpression::showCrying() {
    cryingFace();
    currentExpression = ExpressionsEnum::Crying;
}

void PlayerExpression::setBoy() {
    // Stored before the redraw, since draw() reads the saved choice to pick the boy's or the
    // girl's list.
    SaveData::setBool(world(), KeyManager::IsBoy, true);
    setExpression(currentExpression);
}

void PlayerExpression::setGirl() {
    SaveData::setBool(world(), KeyManager::IsBoy, false);
    setExpression(currentExpression);
}

void PlayerExpression::draw(ExpressionsEnum e) {
    if (!playerExpressions) return;
    const bool boy = SaveData::getBool(world(), KeyManager::IsBoy, KeyManager::IsBoyDefault);
    const std::string* sprite = playerExpressions->find(boy, e);
    // With no picture for this expression, the portrait and shown_ both keep the previous one.
    if (!sprite) return;
    shown_ = *sprite;
    if (Image* holder = expressionHolder.get()) holder->sprite = *sprite;
}

void PlayerExpression::setHappy(bool happy) {
    if (Animator* a = animator.get()) a->setBool(IsHappy, happy);
}

} // namespace sw
