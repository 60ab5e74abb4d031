#include "autoplay/MissionPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "autoplay/BotControls.h"
#include "autoplay/ScreenReading.h"
#include "kit/DamageableCharacter.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Button.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// What blocks the view: the level and the props on it.
constexpr uint32_t kSightMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::WorldProps);
// Metres below its start that the player is out of the level, falling for good.
constexpr float kFallenMetres = 20;
// Fog hides what lies further.
constexpr float kSightRange = 120;
constexpr double kRosterEverySeconds = 0.5;
constexpr double kPathEverySeconds = 0.5;
// The look input a step may give, in units (about 5° at the default sensitivity: some 300° a
// second, a quick hand).
constexpr float kMaxLookUnits = 2;
// A player's moment before the first shot at an enemy that has come into sight, seconds; the
// first aim misses by up to kFirstAimError metres and is corrected over kAimSettleSeconds.
constexpr double kReactionSeconds = 0.3;
constexpr float kFirstAimError = 0.6f;
constexpr float kAimSettleSeconds = 0.4f;
// Closer than this the bot goes for the head.
constexpr float kHeadShotRange = 10;
// Aim down the sights beyond this, metres; back away from a zombie closer than this.
constexpr float kAimRange = 16;
constexpr float kArmsLength = 4;
// A grenade for a group of this many within this many metres of the target, thrown from
// between the two distances.
constexpr int kGrenadeGroup = 3;
constexpr float kBlastRadius = 5;
constexpr float kGrenadeNear = 8;
constexpr float kGrenadeFar = 25;
constexpr double kGrenadeEverySeconds = 4;
// A medkit below this much health, at most every few seconds; cover below the second figure
// while an armed enemy is in sight, until healed past the third.
constexpr int kMedkitHealth = 40;
constexpr double kMedkitEverySeconds = 5;
constexpr int kCoverHealth = 45;
constexpr int kHealedHealth = 70;
// Seconds between two choices of cover while an enemy still sees the bot.
constexpr double kCoverEverySeconds = 1;
// Seconds it stays in cover unseen before it goes on (a medkit heals it long before).
constexpr double kCoverHoldSeconds = 5;
// Reload once nothing has been shot at for this long.
constexpr double kLullSeconds = 2;
// Stuck: less than this far in this long while walking.
constexpr float kStuckMetres = 0.4f;
constexpr double kStuckSeconds = 1.5;
constexpr double kUnstickSeconds = 0.8;

// HUD buttons that are always up while playing: never what a time-stopping screen waits for.
constexpr const char* kHudButtons[] = {"Pause", "autoFireOn1", "autoFireOff1", "Grenade", "Medkit"};

float YawOf(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * kRad2Deg;
}

float PitchOf(Vector3 direction) {
    float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return std::atan2(direction.y, flat) * kRad2Deg;
}

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// The part of a character a player aims at from `eye`: the head close by, the chest further
// off, its middle when it has neither.
Vector3 AimPointOf(const SceneObject& character, Vector3 eye) {
    const Transform& t = character.transform();
    const Transform* head = t.Find("Head");
    if (head && Distance(eye, head->position()) < kHeadShotRange) return head->position();
    if (const Transform* chest = t.Find("Chest")) return chest->position();
    return t.position() + Vector3::up();
}

// Some left by the count beside its button; a count the HUD does not show (a tutorial hides it)
// is worth a try: the button does nothing when none are left.
bool InStock(const Runtime& runtime, std::string_view count) {
    return ShownNumber(runtime, count).value_or(1) > 0;
}

bool IsHudButton(const SceneObject& object) {
    return std::ranges::any_of(kHudButtons, [&](const char* name) { return object.name == name; });
}

}  // namespace

std::optional<MissionOutcome> MissionPilot::Step(Runtime& runtime, BotControls& hands) {
    if (mission == 0) {
        mission = runtime.store().GetInt(keys::mission::LevelCount);
        headShotsBefore = runtime.store().GetInt(keys::progress::TotalHeadShot);
    }
    if (std::optional<MissionOutcome> outcome = Screens(runtime, hands)) return outcome;
    if (decided || runtime.time.timeScale == 0 || !FindPlayer(runtime)) {
        hands.ReleaseAll();
        return std::nullopt;
    }
    if (Shown(runtime, "GameUI/victoryPanel") || wonAt) {
        hands.ReleaseAll();
        return std::nullopt;
    }
    std::string kills = ShownText(runtime, "GameUI/enemiesCount");
    size_t slash = kills.find('/');
    std::optional<int> killed = FirstNumber(kills);
    std::optional<int> target =
        slash == std::string::npos ? std::nullopt : FirstNumber(kills.substr(slash));
    if (killed && target && *target > 0 && *killed >= *target) {
        wonAt = runtime.time.timeSinceLevelLoad;
        hands.ReleaseAll();
        return std::nullopt;
    }
    if (std::optional<int> health = ShownNumber(runtime, "GameUI/playerHealth"))
        lastHealth = *health;
    if (!startHeight) startHeight = body->transform().position().y;
    bool fallen = body->transform().position().y < *startHeight - kFallenMetres;
    if ((runtime.time.timeSinceLevelLoad > kGiveUpSeconds || fallen) && !givingUp) {
        givingUp = true;
        LogGivingUp(runtime, fallen);
        hands.ReleaseAll();
        Tap(runtime, hands, "GameUI/Pause");
        return std::nullopt;
    }
    Play(runtime, hands);
    return std::nullopt;
}

bool MissionPilot::FindPlayer(Runtime& runtime) {
    if (!body) body = runtime.Find(ObjectNames::FpsPlayer);
    if (!camera) camera = runtime.FindWithTag(Tags::MainCamera);
    return body && camera;
}

std::optional<MissionOutcome> MissionPilot::Screens(Runtime& runtime, BotControls& hands) {
    if (Shown(runtime, "GameUI/loadingScreen")) return std::nullopt;
    if (Shown(runtime, "GameUI/winMenu")) {
        if (!decided) {
            decided = won = true;
            return Outcome(runtime, true);
        }
        Tap(runtime, hands, "GameUI/winMenu/Next");
        return std::nullopt;
    }
    if (Shown(runtime, "GameUI/loseMenu")) {
        hands.ReleaseAll();
        if (!decided && !givingUp) {
            deaths += 1;
            givingUp = deaths > kRespawns;
            if (!givingUp) {
                Tap(runtime, hands, "GameUI/loseMenu/Respawn");
                return std::nullopt;
            }
        }
        if (!decided) {
            decided = true;
            return Outcome(runtime, false);
        }
        Tap(runtime, hands, "GameUI/loseMenu/Restart");
        return std::nullopt;
    }
    if (Shown(runtime, "GameUI/pauseMenu")) {
        if (!givingUp) {
            Tap(runtime, hands, "GameUI/pauseMenu/Resume");
        } else if (!decided) {
            decided = true;
            return Outcome(runtime, false);
        } else {
            Tap(runtime, hands, "GameUI/pauseMenu/Restart");
        }
        return std::nullopt;
    }
    if (runtime.time.timeScale == 0 && !decided) {
        // A screen the bot does not know stopped time (an instruction): tap what it offers.
        for (Button* button : runtime.FindObjectsOfType<Button>()) {
            if (!IsHudButton(button->gameObject()) && hands.Tap(button->gameObject()).empty())
                break;
        }
    }
    return std::nullopt;
}

void MissionPilot::Play(Runtime& runtime, BotControls& hands) {
    RefreshRoster(runtime);
    Sight sight = LookAround(runtime);
    UseItems(runtime, hands, sight);
    if (TakeCover(runtime, hands, sight)) return;
    if (sight.target) {
        Fight(runtime, hands, sight);
    } else {
        Seek(runtime, hands);
    }
}

void MissionPilot::RefreshRoster(Runtime& runtime) {
    double now = runtime.time.timeSinceLevelLoad;
    if (rosterAt >= 0 && now < rosterAt + kRosterEverySeconds) return;
    rosterAt = now;
    roster.clear();
    for (DamageableCharacter* character : runtime.FindObjectsOfType<DamageableCharacter>()) {
        // Friendly characters carry a blue mark on the minimap and this name.
        if (!character->dead() && character->gameObject().name != "Friends(Clone)")
            roster.emplace_back(character);
    }
}

MissionPilot::Sight MissionPilot::LookAround(Runtime& runtime) {
    Sight sight;
    Vector3 eye = camera->transform().position();
    float nearest = kSightRange;
    for (const Ref<DamageableCharacter>& ref : roster) {
        DamageableCharacter* character = ref.get();
        if (!character || character->dead()) continue;
        Vector3 aim = AimPointOf(character->gameObject(), eye);
        float distance = Distance(eye, aim);
        if (distance >= nearest || !InSight(runtime, eye, aim)) continue;
        nearest = distance;
        sight.target = character;
        sight.aimPoint = aim;
        sight.distance = distance;
    }
    if (!sight.target) return sight;
    for (const Ref<DamageableCharacter>& ref : roster) {
        DamageableCharacter* other = ref.get();
        if (other && !other->dead() &&
            Distance(other->transform().position(), sight.target->transform().position()) <
                kBlastRadius)
            sight.nearTarget += 1;
    }
    return sight;
}

bool MissionPilot::InSight(Runtime& runtime, Vector3 eye, Vector3 point) const {
    Physics* physics = runtime.GetService<Physics>();
    return !physics || !physics->Linecast(eye, point, nullptr, kSightMask, body.get());
}

bool MissionPilot::TurnTowards(BotControls& hands, Vector3 point, float within) {
    Vector3 forward = camera->transform().forward();
    Vector3 wanted = point - camera->transform().position();
    float yaw = YawOf(forward);
    // Learn how far a unit of look input turns: the turn seen since the last step is the work of
    // the input given the step before.
    if (std::abs(lastYawSent) > 0.5f) {
        float turned = DeltaAngle(lastYaw, yaw);
        float gain = turned / lastYawSent;
        if (gain > 0.5f && gain < 8) lookGain += (gain - lookGain) * 0.2f;
    }
    lastYaw = yaw;
    float yawError = DeltaAngle(yaw, YawOf(wanted));
    float pitchError = PitchOf(wanted) - PitchOf(forward);
    // Half the error a step: quick, and steady even when the gain is misjudged twofold.
    float yawUnits = Clamp(yawError * 0.5f / lookGain, -kMaxLookUnits, kMaxLookUnits);
    float pitchUnits = Clamp(pitchError * 0.5f / lookGain, -kMaxLookUnits, kMaxLookUnits);
    hands.Look(yawUnits, pitchUnits);
    lastYawSent = yawUnits;
    return std::abs(yawError) < within && std::abs(pitchError) < within;
}

void MissionPilot::Fight(Runtime& runtime, BotControls& hands, const Sight& sight) {
    double now = runtime.time.timeSinceLevelLoad;
    if (sight.target != fighting) {
        fighting = sight.target;
        fightingSince = now;
        firstAimError =
            Vector3{draws.Range(-1.0f, 1.0f), draws.Range(-1.0f, 1.0f), draws.Range(-1.0f, 1.0f)} *
            kFirstAimError;
    }
    float settling = std::exp(-float(now - fightingSince) / kAimSettleSeconds);
    // The crosshair is on it once it lies within a head's half-width seen from here.
    float onTarget = std::max(0.5f, std::atan2(0.15f, sight.distance) * kRad2Deg);
    bool aimed = TurnTowards(hands, sight.aimPoint + firstAimError * settling, onTarget) &&
                 now > fightingSince + kReactionSeconds;
    hands.Hold("Fire", aimed);
    hands.Hold("Zoom", sight.distance > kAimRange);
    if (aimed) {
        lastShotAt = now;
        reloadedInLull = false;
    }
    if (aimed && sight.nearTarget >= kGrenadeGroup && sight.distance > kGrenadeNear &&
        sight.distance < kGrenadeFar && now > lastGrenadeAt + kGrenadeEverySeconds &&
        InStock(runtime, "GameUI/Grenade/grenadeText")) {
        lastGrenadeAt = now;
        Tap(runtime, hands, "GameUI/Grenade");
    }
    Vector3 position = body->transform().position();
    Vector3 toTarget = Flat(sight.target->transform().position() - position);
    if (toTarget.magnitude() < kArmsLength) {
        WalkInDirection(hands, toTarget * -1.0f);
    } else if (sight.distance > kGrenadeFar) {
        WalkTowards(runtime, hands, sight.target->transform().position(), false);
    } else {
        hands.Move(0, 0);
    }
}

void MissionPilot::Seek(Runtime& runtime, BotControls& hands) {
    hands.Hold("Fire", false);
    hands.Hold("Zoom", false);
    double now = runtime.time.timeSinceLevelLoad;
    if (!reloadedInLull && now > lastShotAt + kLullSeconds) {
        reloadedInLull = true;
        hands.Press("Reload");
    }
    Vector3 position = body->transform().position();
    DamageableCharacter* nearest = nullptr;
    float best = kInfinity;
    for (const Ref<DamageableCharacter>& ref : roster) {
        DamageableCharacter* character = ref.get();
        if (!character || character->dead()) continue;
        float distance = Distance(position, character->transform().position());
        if (distance < best) {
            best = distance;
            nearest = character;
        }
    }
    if (!nearest) {
        hands.Move(0, 0);
        return;
    }
    WalkTowards(runtime, hands, nearest->transform().position(), true);
}

bool MissionPilot::TakeCover(Runtime& runtime, BotControls& hands, const Sight& sight) {
    if (cover && lastHealth >= kHealedHealth) cover.reset();
    if (lastHealth >= kCoverHealth && !cover) return false;
    double now = runtime.time.timeSinceLevelLoad;
    Vector3 eye = camera->transform().position();
    // The armed enemies that see the bot now: cover must hide it from all of them.
    std::vector<Vector3> guns;
    for (const Ref<DamageableCharacter>& ref : roster) {
        DamageableCharacter* character = ref.get();
        if (!character || character->dead() || !character->transform().Find("Gun")) continue;
        Vector3 aim = AimPointOf(character->gameObject(), eye);
        if (InSight(runtime, eye, aim)) guns.push_back(aim);
    }
    // Seen again where it hid (the enemy moved): look for other cover, now and then. Unseen
    // for a while with nothing left to heal with: back to the fight.
    if (cover && !guns.empty() && now > coverChosenAt + kCoverEverySeconds) cover.reset();
    if (cover && guns.empty() && now > coverChosenAt + kCoverHoldSeconds) {
        cover.reset();
        return false;
    }
    if (!cover && !guns.empty()) {
        coverChosenAt = now;
        Navigation* navigation = runtime.GetService<Navigation>();
        Vector3 position = body->transform().position();
        float eyeHeight = eye.y - position.y;
        for (float radius : {4.0f, 7.0f, 10.0f}) {
            for (int i = 0; i < 12 && navigation && !cover; ++i) {
                float angle = float(i) * 30 * kDeg2Rad;
                Vector3 candidate =
                    position + Vector3{std::sin(angle), 0, std::cos(angle)} * radius;
                Vector3 onMesh;
                if (!navigation->SamplePosition(candidate, 1.5f, &onMesh)) continue;
                Vector3 from = onMesh + Vector3::up() * eyeHeight;
                if (std::ranges::none_of(guns,
                                         [&](Vector3 gun) { return InSight(runtime, from, gun); }))
                    cover = onMesh;
            }
            if (cover) break;
        }
    }
    if (!cover) return false;
    hands.Hold("Fire", false);
    hands.Hold("Zoom", false);
    if (Distance(Flat(body->transform().position()), Flat(*cover)) < 0.7f) {
        hands.Move(0, 0);
    } else {
        WalkTowards(runtime, hands, *cover, !sight.target);
    }
    if (sight.target) TurnTowards(hands, sight.aimPoint, 90);
    return true;
}

void MissionPilot::UseItems(Runtime& runtime, BotControls& hands, const Sight&) {
    double now = runtime.time.timeSinceLevelLoad;
    if (lastHealth > 0 && lastHealth < kMedkitHealth && now > lastMedkitAt + kMedkitEverySeconds &&
        InStock(runtime, "GameUI/Medkit/MedkitText")) {
        lastMedkitAt = now;
        Tap(runtime, hands, "GameUI/Medkit");
    }
}

void MissionPilot::WalkTowards(Runtime& runtime, BotControls& hands, Vector3 goal, bool lookAhead) {
    double now = runtime.time.timeSinceLevelLoad;
    Vector3 position = body->transform().position();
    if (pathAt < 0 || now > pathAt + kPathEverySeconds || Distance(goal, pathGoal) > 2) {
        pathAt = now;
        pathGoal = goal;
        path.clear();
        if (Navigation* navigation = runtime.GetService<Navigation>()) {
            if (navigation->CalculatePath(position, goal, &path).ok()) {
                // The first corner is where the bot stands.
                if (!path.empty()) path.erase(path.begin());
            }
        }
        if (path.empty()) path.push_back(goal);
    }
    while (path.size() > 1 && Distance(Flat(path.front()), Flat(position)) < 0.8f)
        path.erase(path.begin());
    Vector3 direction = Flat(path.front() - position);
    if (direction.magnitude() < 0.3f) {
        hands.Move(0, 0);
        return;
    }
    if (lookAhead) {
        Vector3 eye = camera->transform().position();
        TurnTowards(hands, Vector3{path.front().x, eye.y, path.front().z}, 180);
    }
    if (now < unstickUntil) {
        Vector3 side = Cross(Vector3::up(), direction.normalized()) * unstickSide;
        WalkInDirection(hands, direction.normalized() + side);
        return;
    }
    WalkInDirection(hands, direction);
    Unstick(runtime, hands);
}

void MissionPilot::WalkInDirection(BotControls& hands, Vector3 direction) {
    Vector3 flat = Flat(direction);
    if (flat.magnitude() < 1e-3f) {
        hands.Move(0, 0);
        return;
    }
    flat = flat.normalized();
    const Transform& t = body->transform();
    hands.Move(Dot(flat, Flat(t.right()).normalized()), Dot(flat, Flat(t.forward()).normalized()));
}

void MissionPilot::Unstick(Runtime& runtime, BotControls& hands) {
    double now = runtime.time.timeSinceLevelLoad;
    Vector3 position = body->transform().position();
    if (now < checkedTime + kStuckSeconds) return;
    bool stuck = Distance(Flat(position), Flat(checkedAt)) < kStuckMetres;
    checkedAt = position;
    checkedTime = now;
    if (!stuck) return;
    hands.Press("Jump");
    unstickSide = -unstickSide;
    unstickUntil = now + kUnstickSeconds;
}

void MissionPilot::LogGivingUp(Runtime& runtime, bool fallen) const {
    auto at = [](Vector3 p) {
        char text[48];
        std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", p.x, p.y, p.z);
        return std::string(text);
    };
    std::string why = fallen ? "fell out of the level"
                             : "no win after " + std::to_string(int(kGiveUpSeconds)) + " s";
    std::string line = "autoplay: giving mission " + std::to_string(mission) + " up (" + why +
                       ") at " + at(body->transform().position()) + "; hostiles left:";
    for (const Ref<DamageableCharacter>& ref : roster) {
        if (const DamageableCharacter* character = ref.get(); character && !character->dead())
            line +=
                " " + character->gameObject().name + " " + at(character->transform().position());
    }
    runtime.log().Line(line);
}

void MissionPilot::Tap(Runtime& runtime, BotControls& hands, std::string_view path) {
    std::string why = hands.Tap(path);
    if (!why.empty() && why != lastFailure)
        runtime.log().Line("autoplay: cannot tap " + std::string(path) + ": " + why);
    lastFailure = why;
}

MissionOutcome MissionPilot::Outcome(Runtime& runtime, bool victory) const {
    const SaveStore& store = runtime.store();
    MissionOutcome outcome;
    outcome.mission = mission;
    outcome.won = victory;
    outcome.seconds = wonAt.value_or(runtime.time.timeSinceLevelLoad);
    outcome.kills = store.GetInt(keys::mission::EnemyKilled);
    // The statistics' lifetime count, as the mission moved it.
    outcome.headShots = store.GetInt(keys::progress::TotalHeadShot) - headShotsBefore;
    outcome.health = victory ? lastHealth : 0;
    outcome.deaths = deaths;
    outcome.cash = store.GetInt(keys::currency::cash);
    outcome.gold = store.GetInt(keys::currency::gold);
    return outcome;
}
