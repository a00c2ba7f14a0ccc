/*
 * Throws the error for a dead reference, telling a destroyed target from one never set.
 */
#include "engine/core/Ref.h"

#include <string>

namespace engine {

void ThrowDeadReference(const char* typeName, bool wasSet) {
    throw DeadReferenceError(std::string("missing reference to ") + typeName +
                             (wasSet ? ": the object has been destroyed" : ": not set"));
}

}  // namespace engine
