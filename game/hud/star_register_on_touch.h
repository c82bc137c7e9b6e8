// Marks an object as scoring: whatever enters its trigger volume credits one kill and `points`
// points to the run's score. The designer's physics layers decide what can touch it. Put it before
// a component that sends the object back to its pool on the same contact: an inactive object
// credits nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/data/describe.h"

namespace sw {

class BasicInfo;
class StarPointSo;

class StarRegisterOnTouch : public Component {
public:
    static void describe(TypeBuilder<StarRegisterOnTouch>& t);
    Handle<BasicInfo> id; // who scored; taken from the same object when left empty
    StarPointSo* starPointSo = nullptr;
    int points = 1;

    void onLoaded() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace sw
