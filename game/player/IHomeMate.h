#pragma once

// The mate's figure in a home as the home sees it: the home tells it whether it may offer
// a child (this is the family home and its store holds enough).
class IHomeMate {
public:
    virtual ~IHomeMate() = default;
    virtual void SetChildOffer(bool enabled) = 0;
};
