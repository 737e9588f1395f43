/*
 * Plays the part of an ad service with a banner and a card drawn by the engine. Loads are timers:
 * poll() counts them down in real time, draws whether an ad was found and queues the result.
 * show() uses up a ready slot, starts the next load and puts up the card, which poll() animates
 * until close() takes it down. HouseAdScreen holds the settings and the interface objects. Events
 * wait in two queues until poll() hands them to the handlers, so a call to show() or close() does
 * not run a handler before it returns.
 */
#include "platform/ads/house_ads.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace platform {
namespace {

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;

const Color kCream = Color::rgb(255, 248, 231);
const Color kYellow = Color::rgb(250, 204, 21);
const Color kRed = Color::rgb(239, 68, 68);
const Color kNight = Color::rgb(30, 27, 46);

struct Promo {
    const char* title;
    const char* line;
};
// What the house cards advertise: the game's own modes.
constexpr Promo kPromos[] = {
    {"STUNT MODE", "Launch the rider, flip, break every bone!"},
    {"BATTLE LADDER", "Beat named rivals and climb the points table"},
    {"SURVIVAL", "How long can you outrun the chasers?"},
    {"30 WEAPONS", "Katana, portal gun, boomerang, bazooka..."},
};

// Anchor of the banner for each mediation position number (0 top centre ... 8 middle right).
Vec2 bannerAnchor(int position) {
    static constexpr Vec2 kAnchors[] = {{0.5f, 1}, {0, 1},    {1, 1},    {0.5f, 0},   {0, 0},
                                        {1, 0},    {0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}};
    // Clamping keeps the index inside the table: -1 gives top centre and 12 gives middle right.
    return kAnchors[std::clamp(position, 0, 8)];
}

}  // namespace

void HouseAdScreen::inspect(engine::Inspector& in) {
    in.field("fillRate", fillRate);
    in.field("loadDelay", loadDelay);
    in.field("failToShow", failToShow);
    in.field("videoSeconds", videoSeconds);
    in.field("interstitialSeconds", interstitialSeconds);
}

// The standard banner: a strip that loads like the full-screen ads and shows once loaded.
class HouseAds::Banner final : public BannerView {
public:
    // The first load starts with the view itself, but the strip stays hidden until setActive(true)
    // has been called and the load has found an ad.
    explicit Banner(HouseAds& owner) : owner_(owner) { load(); }
    void setActive(bool visible) override {
        visible_ = visible;
        refresh();
    }
    void load() override {
        // loaded_ keeps its old value until the new result is in, so a visible banner stays up
        // during a reload. Calling this while a load is running starts the wait again.
        loading_ = true;
        wait_ = owner_.screen_ ? owner_.screen_->loadDelay : 0;
    }
    void setPosition(int position) override {
        position_ = position;
        refresh();
    }
    bool isVisible() const override { return visible_ && loaded_; }

    void poll(float dt) {
        if (!loading_) return;
        wait_ -= dt;
        // With a delay of 0.5 and frames of 0.2 seconds the wait goes 0.3, 0.1, -0.1, and the load
        // ends on the third poll.
        if (wait_ > 0) return;
        loading_ = false;
        loaded_ = owner_.drawFill();
        // Cleared for each finished load, so a reloaded banner counts one impression of its own.
        // The result is queued before refresh() runs, which puts Loaded ahead of Impression.
        impressed_ = false;
        owner_.pendingBanner_.emplace_back(loaded_ ? BannerEventType::Loaded : BannerEventType::Failed,
                                           loaded_ ? std::string{} : std::string{"No fill"});
        refresh();
    }

private:
    void refresh() {
        HouseAdScreen* s = owner_.screen_.get();
        if (!s || !s->banner_) return;
        const bool shown = isVisible();
        s->banner_->setActive(shown);
        if (auto* r = s->bannerRect_.get()) {
            const Vec2 anchor = bannerAnchor(position_);
            // Using the same point for anchor and pivot keeps the strip inside the screen:
            // position 4 gives {0, 0}, which lays its lower left corner on the screen's lower left
            // corner.
            r->setAnchors(anchor, anchor);
            r->setPivot(anchor);
        }
        // Hiding the strip and showing it again does not count a second impression; only a new
        // load does.
        if (shown && !impressed_) {
            impressed_ = true;
            owner_.pendingBanner_.emplace_back(BannerEventType::Impression, std::string{});
        }
    }

    // The owner holds this view in banner_, so the reference stays valid for the view's whole
    // life.
    HouseAds& owner_;
    bool visible_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool impressed_ = false;
    float wait_ = 0;
    int position_ = kBannerTopCenter;
};

HouseAds::HouseAds(engine::Scene& scene) {
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& root = ui::canvas(scene, "HouseAds", 1000);
    scene.dontDestroyOnLoad(root);
    auto& s = root.addComponent<HouseAdScreen>();
    screen_ = s;

    engine::UiRect& strip = ui::element(scene, "AdBanner", root, {0.5f, 1}, {0, 0}, {640, 86});
    strip.setPivot({0.5f, 1});
    ui::box(strip, engine::UiShape::RoundedBox, kNight, 4, 14);
    engine::UiRect& tag = ui::element(scene, "AdTag", strip.gameObject(), {0, 1}, {34, -20}, {48, 26});
    ui::box(tag, engine::UiShape::RoundedBox, kYellow, 0, 6);
    ui::label(ui::fill(scene, "Text", tag.gameObject()), "AD", 18, kNight);
    s.bannerText_ = ui::label(ui::element(scene, "AdBannerText", strip.gameObject(), {0.5f, 0.5f}, {20, 0}, {560, 70}),
                              "", 30, kYellow, 3);
    s.bannerRect_ = strip;
    s.banner_ = strip.gameObject();
    // Banner::refresh() turns the strip on once there is something to show.
    strip.gameObject().setActive(false);

    // Full-screen card: the veil takes every touch, so nothing behind the ad reacts.
    engine::UiRect& veil = ui::fill(scene, "AdCard", root);
    ui::box(veil, engine::UiShape::Rectangle, Color{0.05f, 0.04f, 0.09f, 0.86f});
    s.card_ = veil.gameObject();
    engine::UiRect& card = ui::element(scene, "AdFrame", veil.gameObject(), {0.5f, 0.5f}, {0, -10}, {900, 560});
    ui::box(card, engine::UiShape::RoundedBox, kCream, 7, 30);
    engine::UiRect& stage = ui::element(scene, "AdClip", card.gameObject(), {0.5f, 0.5f}, {0, 40}, {760, 260});
    auto& sky = ui::box(stage, engine::UiShape::RoundedBox, Color::rgb(96, 165, 250), 5, 18);
    sky.gradient = true;
    sky.gradientBottom = Color::rgb(191, 219, 254);
    engine::UiRect& ground = ui::element(scene, "Ground", stage.gameObject(), {0.5f, 0}, {0, 26}, {760, 52});
    ui::box(ground, engine::UiShape::RoundedBox, Color::rgb(132, 94, 60), 4, 10);
    engine::UiRect& saw = ui::element(scene, "Saw", stage.gameObject(), {0.5f, 0}, {170, 120}, {120, 120});
    auto& blade = saw.gameObject().addComponent<engine::UiImage>();
    blade.sprite = engine::Sprite::star(14, 1, 0.8f, Color::rgb(203, 213, 225)).outlined(0.05f, ui::kInk);
    s.saw_ = saw;
    engine::UiRect& runner = ui::element(scene, "Runner", stage.gameObject(), {0.5f, 0}, {-150, 110}, {44, 120});
    ui::box(runner, engine::UiShape::Capsule, Color::rgb(59, 130, 246), 5);
    engine::UiRect& head = ui::element(scene, "Head", runner.gameObject(), {0.5f, 1}, {0, 26}, {54, 54});
    ui::box(head, engine::UiShape::Ellipse, Color::rgb(59, 130, 246), 5);
    s.runner_ = runner;
    s.cardTitle_ = ui::label(ui::element(scene, "AdTitle", card.gameObject(), {0.5f, 1}, {0, -52}, {800, 70}), "", 56,
                             kYellow, 6);
    s.cardLine_ = ui::label(ui::element(scene, "AdLine", card.gameObject(), {0.5f, 0}, {0, 80}, {820, 50}), "", 30,
                            ui::kInk);
    s.countdown_ = ui::label(ui::element(scene, "AdCountdown", card.gameObject(), {0, 0}, {150, 36}, {260, 44}), "",
                             28, kRed, 0);
    engine::UiButton& closeButton = ui::button(scene, "AdClose", card.gameObject(), {1, 1}, {-10, -10}, {76, 76}, kRed,
                                               "X", [this] { close(); });
    s.close_ = closeButton.gameObject();
    veil.gameObject().setActive(false);
}

HouseAds::~HouseAds() = default;

// Rates of 1 and above or 0 and below are settled without touching the generator. In between, a
// number from 0 up to 1 is drawn, so a rate of 0.25 fills about one load in four; the fixed seed
// makes the results repeat from run to run.
bool HouseAds::drawFill() {
    const float rate = screen_ ? screen_->fillRate : 1;
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    return std::uniform_real_distribution<float>(0, 1)(fill_) < rate;
}

bool HouseAds::isReady(AdKind kind) const { return slot(kind).ready; }

void HouseAds::load(AdKind kind) {
    Slot& s = slot(kind);
    // A repeated call neither restarts the wait nor leads to a second Loaded event.
    if (s.ready || s.loading) return;
    s.loading = true;
    s.wait = screen_ ? std::max(0.0f, screen_->loadDelay) : 0;
}

void HouseAds::show(AdKind kind) {
    Slot& s = slot(kind);
    // Refusals are reported as queued events and leave the slot as it was, so an ad that was ready
    // can still be shown later.
    if (showing_) return queue({kind, AdEventType::FailedToShow, "Another ad is showing"});
    if (!s.ready) return queue({kind, AdEventType::FailedToShow, "No ad loaded"});
    if (!screen_ || screen_->failToShow) return queue({kind, AdEventType::FailedToShow, "The ad could not be shown"});
    // Must be cleared before load(), which returns at once for a slot that is still ready.
    s.ready = false;
    load(kind);  // the next one loads while this one plays, as mediation services do by default
    showing_ = kind;
    completed_ = false;
    clipTime_ = 0;
    // -2 matches neither a number of seconds nor the -1 of a finished video, so the first poll
    // writes the count-down text.
    countdownKey_ = -2;
    remaining_ = kind == AdKind::Rewarded ? screen_->videoSeconds : screen_->interstitialSeconds;
    layoutCard(kind);
    queue({kind, AdEventType::Shown, {}});
    queue({kind, AdEventType::Impression, {}});
}

BannerView* HouseAds::bannerView(int size) {
    if (size != kStandardBanner) return nullptr;
    // Created on the first request and kept, so later calls return the same pointer.
    if (!banner_) banner_ = std::make_unique<Banner>(*this);
    return banner_.get();
}

void HouseAds::close() {
    if (!showing_) return;
    const AdKind kind = *showing_;
    // Reset before Closed is delivered, so a handler of that event can show another ad straight
    // away. No Completed is queued here: a video left early reports only Closed.
    showing_.reset();
    if (auto* s = screen_.get(); s && s->card_) s->card_->setActive(false);
    queue({kind, AdEventType::Closed, {}});
}

void HouseAds::layoutCard(AdKind kind) {
    HouseAdScreen* s = screen_.get();
    if (!s) return;
    // The counter moves on with each card, so the fifth ad shows the first promotion again.
    const Promo& p = kPromos[promo_++ % std::size(kPromos)];
    if (auto* t = s->cardTitle_.get()) t->text = p.title;
    if (auto* t = s->cardLine_.get()) t->text = p.line;
    // A rewarded video can be left at any moment, at the cost of the reward; an interstitial gets
    // its button from poll() when the count-down ends.
    if (s->close_) s->close_->setActive(kind == AdKind::Rewarded);
    if (s->card_) s->card_->setActive(true);
}

void HouseAds::animate(float dt) {
    HouseAdScreen* s = screen_.get();
    if (!s) return;
    clipTime_ += dt;
    if (auto* saw = s->saw_.get()) saw->transform().setLocalRotation(-clipTime_ * 360);
    // The runner dashes at the saw and bounces back, over and over.
    if (auto* runner = s->runner_.get()) {
        // phase runs from 0 to 1 in 1.6 seconds and the sine takes it up and back down: x starts
        // at -150, reaches 80 after 0.8 seconds and is back at -150 at the end.
        const float phase = std::fmod(clipTime_, 1.6f) / 1.6f;
        const float x = -150 + 230 * std::sin(phase * 3.14159265f);
        const float hop = std::fabs(std::sin(clipTime_ * 9)) * 14;
        // 110 is the height the runner was built at, so the hop of 0 to 14 is added on top of it.
        runner->setAnchoredPosition({x, 110 + hop});
        runner->transform().setLocalRotation(std::sin(clipTime_ * 9) * 12);
    }
}

void HouseAds::poll() {
    // Unscaled time keeps loads and count-downs moving while the game is paused.
    const float dt = engine::Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.loading) continue;
        s.wait -= dt;
        if (s.wait > 0) continue;
        s.loading = false;
        s.ready = drawFill();
        // Has to match slot(), which keeps the rewarded ad at index 1.
        const AdKind kind = i == 1 ? AdKind::Rewarded : AdKind::Interstitial;
        queue({kind, s.ready ? AdEventType::Loaded : AdEventType::FailedToLoad, s.ready ? "" : "No fill"});
    }
    if (banner_) banner_->poll(dt);

    if (showing_) {
        animate(dt);
        // Held at 0 after the end, since the card stays up until close() is called.
        remaining_ = std::max(0.0f, remaining_ - dt);
        HouseAdScreen* s = screen_.get();
        // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time is really
        // over.
        const int shownSeconds = static_cast<int>(std::ceil(remaining_));
        const bool rewarded = *showing_ == AdKind::Rewarded;
        // remaining_ stays at 0 on later polls; completed_ is what keeps the reward from being
        // reported again.
        if (rewarded && remaining_ <= 0 && !completed_) {
            completed_ = true;
            queue({AdKind::Rewarded, AdEventType::Completed, {}});
        }
        if (!rewarded && remaining_ <= 0 && s && s->close_) s->close_->setActive(true);
        // Texts change once a second, not every frame.
        const int key = completed_ ? -1 : shownSeconds;
        // The key is the second shown, or -1 once the reward is earned. It is stored only when the
        // text is written.
        if (key != countdownKey_ && s && s->countdown_) {
            countdownKey_ = key;
            s->countdown_->text = rewarded ? (completed_ ? "REWARD EARNED" : "Reward in " + std::to_string(shownSeconds))
                                           : (remaining_ > 0 ? "Close in " + std::to_string(shownSeconds) : "");
        }
    }
    if (HouseAdScreen* s = screen_.get(); s && s->bannerText_ && banner_ && banner_->isVisible()) {
        // The banner cycles through the promotions every few seconds.
        const auto promo = static_cast<int>(static_cast<std::size_t>(engine::Time::realtimeSinceStartup() / 4) %
                                            std::size(kPromos));
        // Each promotion stays for 4 seconds: at 9 seconds 9 / 4 gives index 2, and at 17 seconds
        // index 4 wraps round to 0.
        if (promo != bannerPromo_) {
            bannerPromo_ = promo;
            s->bannerText_->text = std::string(kPromos[promo].title) + "  -  PLAY NOW";
        }
    }

    // Handlers may load or show again; what they start is delivered on a later poll.
    while (!pendingBanner_.empty()) {
        // Moved out and popped before the handler runs, because the handler may add to the queue.
        // This loop runs until the queue is empty, so a banner event raised by a handler still
        // goes out in this poll.
        auto [type, message] = std::move(pendingBanner_.front());
        pendingBanner_.pop_front();
        emitBanner(type, message);
    }
    // The count is taken once, so ad events queued by these handlers wait for the next poll.
    // Without that limit, a handler that answers each failure with another show() could keep the
    // loop running for ever.
    for (std::size_t n = pending_.size(); n > 0 && !pending_.empty(); --n) {
        AdEvent e = std::move(pending_.front());
        pending_.pop_front();
        emit(e);
    }
}

}  // namespace platform
