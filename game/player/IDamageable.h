#pragma once

// Something the squirrel's attack can hurt.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(int amount) = 0;
};
