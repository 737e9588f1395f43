#include "game/stunt/vehicles_create_player.h"

namespace game {

engine::GameObject* VehiclesCreatePlayer::_Player(int index) {
    if (index < 0 || index >= static_cast<int>(_PlayerPref.size()) || index >= static_cast<int>(posSpawn.size())) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (!_PlayerPref[i] || !posSpawn[i]) return nullptr;
    engine::Scene& s = scene();
    // Placed before the clone wakes, so its bodies start where it stands; it keeps its own rotation.
    engine::Scene::BuildScope scope(s);
    engine::GameObject& clone = _PlayerPref[i](s);
    clone.transform().setPosition(posSpawn[i]->transform().position());
    return &clone;
}

void VehiclesCreatePlayer::inspect(engine::Inspector& in) {
    in.readOnly("templates", static_cast<int>(_PlayerPref.size()));
    in.readOnly("spawnPoints", static_cast<int>(posSpawn.size()));
}

}  // namespace game
