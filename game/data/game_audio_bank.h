// Moved to game/art/game_audio_bank.h; this forward keeps older includes compiling.
#pragma once

#include "game/art/game_audio_bank.h"
