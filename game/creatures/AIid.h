#pragma once

// A creature's kind.
enum class AIid : int { MOUSE = 0, SNAKE = 1, SQUIRREL = 2, WOLF = 3, BADGER = 4 };
