#pragma once
#include "engine/core/component.h"

namespace game {

// What the weapon previews of both sides share: the weapon id they picture (0 "Random").
class MenuArme : public engine::Component {
public:
    int num = 0;

    void inspect(engine::Inspector& in) override;

protected:
    MenuArme() = default;
};

}  // namespace game
