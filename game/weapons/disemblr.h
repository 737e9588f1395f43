#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

// A lightning strike: a weapon object of one fighter entering the other fighter makes every body
// of that fighter rigid (rotation frozen) for 1.5 s.
class disemblr : public engine::Component {
    ENGINE_COMPONENT("disemblr")
public:
    engine::Ref<engine::GameObject> ParentStick;
    engine::Ref<engine::GameObject> EffetLier;
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbility = "shield";
    bool Eletric = false;

    static constexpr float kRigidSeconds = 1.5f;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

    // Lets the struck fighter go: rotation freedom back on every body not pinned in place.
    void ElectricChange();
};

}  // namespace game
