#include "game/services/GPScript.h"

void GPScript::Authenticate() {
    // No games service is connected yet: the attempt ends at once, signed out.
    authEnd = true;
}
