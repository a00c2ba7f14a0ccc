#pragma once

// Something edible that reports what eating it restored.
class IFood {
public:
    virtual ~IFood() = default;
    virtual float Eat() = 0;
};
