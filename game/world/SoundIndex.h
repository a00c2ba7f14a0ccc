#pragma once

// The game's sound effects; each value indexes SoundManager::clips and volumes. The creature
// sounds are laid out by creature kind k: attacks 7 + 3k and 8 + 3k, death 9 + 3k
// (CreatureSounds.h).
enum class SoundIndex : int {
    MENU_CLICK = 0,
    QUEST_NEW = 1,
    QUEST_COMPLETE = 2,
    COLLECT_SINGLE = 3,
    COLLECT_GOLDCORN = 4,
    PLAYER_ATTACK1 = 5,
    PLAYER_ATTACK2 = 6,
    MOUSE_ATTACK1 = 7,
    MOUSE_ATTACK2 = 8,
    MOUSE_DIE = 9,
    SNAKE_ATTACK1 = 10,
    SNAKE_ATTACK2 = 11,
    SNAKE_DIE = 12,
    SQUIRREL_ATTACK1 = 13,
    SQUIRREL_ATTACK2 = 14,
    SQUIRREL_DIE = 15,
    WOLF_ATTACK1 = 16,
    WOLF_ATTACK2 = 17,
    WOLF_DIE = 18,
    BADGER_ATTACK1 = 19,
    BADGER_ATTACK2 = 20,
    BADGER_DIE = 21,
    CHILD_NEED = 22,
    CHILD_CALL = 23,
    DIGGING = 24,
};

inline constexpr int kSoundIndexCount = 25;
