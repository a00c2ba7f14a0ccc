#pragma once

#include "game/core/ImplementationLookup.h"

// The settings the player's save stores and its load applies: view distance, language,
// graphics quality, interface size and volume. The interface's settings window implements it.
class IPlayerSettings {
public:
    // The world's settings; null while it has none. The pointer is valid until the settings'
    // object is destroyed: look it up at each use.
    static IPlayerSettings* Of(engine::World& world) { return ImplementationLookup<IPlayerSettings>::Of(world); }

    virtual float ViewDistance() const = 0;
    virtual void SetViewDistance(float value) = 0;
    virtual int Language() const = 0;
    virtual void SetLanguage(int value) = 0;
    virtual int Graphic() const = 0;
    virtual void SetGraphic(int value) = 0;
    virtual float UIScale() const = 0;
    virtual void SetUIScale(float value) = 0;
    virtual float Sound() const = 0;
    virtual void SetSound(float value) = 0;

    // Picks the device's language.
    virtual void DetectLanguage() = 0;
    // Shows the current language everywhere.
    virtual void ChangeLanguage() = 0;
    // Applies language, graphics and sound.
    virtual void LoadSettings() = 0;
    // Applies the interface size; false while there is no canvas to size yet.
    virtual bool TryApplyUIScale() = 0;

protected:
    ~IPlayerSettings() = default;
};
