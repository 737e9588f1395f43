#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

// One pool of a stunt effect: maxnumOb ready-made clones of `pref`, switched off under the pool
// object until an impact asks for one. A busy pool drops the request.
class CreateObjectPooling : public engine::Component {
    ENGINE_COMPONENT("CreateObjectPooling")
public:
    engine::Prefab pref;
    std::string prefName = "Effect";  // the clones are named after it: "Dust0", "Dust1"...
    std::vector<engine::Ref<engine::GameObject>> objectsPool;
    int maxnumOb = 5;

    void khoitao();
    // The clone now showing at `position`, or null when every clone is busy.
    engine::GameObject* _ChooseEffect(engine::Vec3 position);
    int busyCount() const;
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
};

}  // namespace game
