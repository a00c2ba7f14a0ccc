#include "game/core/Managers.h"
