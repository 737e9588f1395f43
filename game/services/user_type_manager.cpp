/*
 * Derives the ad type from two saved counters when the manager starts and turns a type into a yes
 * or no for each interstitial request; on destruction the manager clears the shared instance only
 * if it still holds it.
 */
#include "game/services/user_type_manager.h"

#include "game/economy/saved_keys.h"

namespace game {

int UserTypeManager::CheckUserType() {
    if (readInt(keys::watchVideoNum) > 3) return 1;
    if (readInt(keys::dayCount) < 3) return 0;
    return 3;
}

void UserTypeManager::start() {
    instance = this;
    userType = CheckUserType();
}

void UserTypeManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

bool interstitialDue(int& counter, int userType) {
    const int n = counter + 1;
    counter = n;
    switch (userType) {
        case 1: return n >= 3;
        case 0: return n >= 2;
        default: return true;
    }
}

}  // namespace game
