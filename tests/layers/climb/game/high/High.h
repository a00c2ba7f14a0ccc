#pragma once

#include "game/low/Low.h"

#include <vector>
