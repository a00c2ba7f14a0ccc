#include "game/world/SnowHeapScript.h"

void SnowHeapScript::Activate(engine::GameObject& item) {
    buriedItem = &item;
    item.SetActive(false);
    gameObject().SetActive(true);
}
