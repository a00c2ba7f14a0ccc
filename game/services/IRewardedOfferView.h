#pragma once

#include <string>

// The menu's part in the rewarded offer: it shows the offer panel or the note.
class IRewardedOfferView {
public:
    virtual ~IRewardedOfferView() = default;
    // Shows the offer when it is available and an advertisement is loaded, the note otherwise.
    virtual void UpdateState() = 0;
    // After a reward: the panel hidden, the note shown with this text.
    virtual void ShowRewardedNote(const std::string& note) = 0;
};
