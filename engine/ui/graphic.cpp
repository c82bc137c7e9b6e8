#include "engine/ui/graphic.h"

namespace sw {

void Image::setFillAmount(float amount) {
    fillAmount = clamp01(amount);
}

} // namespace sw
