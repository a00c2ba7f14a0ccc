#pragma once

#include <string>

// The digest of where a run ended: SHA-256 over the save files the game writes (the player's
// file, its check file and the managers' file), each as its name, its size and its bytes
// (an absent file as its name and "absent"). Two runs that reached the same saved state have
// the same digest.
class RunDigest {
public:
    // Hex SHA-256 for the data folder `folder`.
    static std::string Of(const std::string& folder);
};
