#pragma once
#include "engine/core/component.h"

namespace game {

// The player's ad type, which paces interstitials: 1 after more than three rewarded videos
// watched to the end, else 0 on the first two steps of the daily track, else 3.
class UserTypeManager : public engine::Component {
    ENGINE_COMPONENT("UserTypeManager")
public:
    static inline UserTypeManager* instance = nullptr;
    int userType = 0;

    static int CheckUserType();
    // The live type, or a fresh reading when no manager is in the scene.
    static int current() { return instance ? instance->userType : CheckUserType(); }

    void inspect(engine::Inspector& in) override { in.field("userType", userType); }

protected:
    void start() override;
    void onDestroy() override;
};

// The interstitial pacing rule of the screens that offer one: counts the request in `counter`
// and says whether this one shows (type 1 every third request, type 0 every second, others every
// one).
bool interstitialDue(int& counter, int userType);

}  // namespace game
