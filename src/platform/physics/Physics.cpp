#include "platform/physics/Physics.h"

#include <algorithm>
#include <cassert>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

// Bullet casts segments; an endless cast is this long.
constexpr float kLongestCast = 10000.0f;

// Static geometry never needs to meet other static geometry, so the broadphase never pairs it.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kBodyMask = btBroadphaseProxy::AllFilter;
// Nor does a kinematic body, which only pushes.
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kKinematicMask = btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter |
                                                               btBroadphaseProxy::KinematicFilter);

btCollisionObject* ObjectOf(const ColliderEntry& entry) {
    return entry.body ? static_cast<btCollisionObject*>(entry.body->body.get())
                      : entry.object.get();
}

void WakeIfSimulated(btCollisionObject* object) {
    if (!object->isStaticOrKinematicObject()) object->activate(true);
}

// A cast's direction made unit length and its length made finite; false for a cast that can hit
// nothing.
bool NormaliseCast(Vector3& direction, float& maxDistance) {
    direction = direction.normalized();
    if (direction == Vector3::zero() || !(maxDistance > 0)) return false;
    maxDistance = std::min(maxDistance, kLongestCast);
    return true;
}

template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& records, T& record) {
    size_t index = record.index;
    assert(index < records.size() && records[index].get() == &record);
    std::swap(records[index], records.back());
    records[index]->index = index;
    records.pop_back();
}

// The same for records a set of changed ones may name: the set follows the last one's move.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& records, T& record, IndexSet& changed) {
    changed.Move(records.size() - 1, record.index);
    SwapRemove(records, record);
}

}  // namespace

// ---- The world ----------------------------------------------------------------------------------

namespace {

std::unique_ptr<PhysicsWorld> NewWorld() {
    auto world = std::make_unique<PhysicsWorld>();
    // A sleeping body keeps its bounds until it wakes.
    world->world.setForceUpdateAllAabbs(false);
    return world;
}

}  // namespace

Physics::Physics() : world(NewWorld()) {}

// Bullet's caches (contact and pair pools, the solver's arrays, the trees' balancing state) only
// grow and remember their past: a world kept across scenes would hold the biggest mission's
// memory through the menu, and play a mission a little differently after other missions than
// on its own. An object that outlived its scene would keep the old world, which points at it.
void Physics::OnSceneUnloaded(Runtime&) {
    PhysicsWorld& w = *world;
    if (!w.colliders.empty() || !w.bodies.empty() || !w.joints.empty()) return;
    // The unstepped remainder of the last frame is time, not world state: keep it.
    double accumulator = w.accumulator;
    world.reset();
    world = NewWorld();
    world->accumulator = accumulator;
}

Physics::~Physics() {
    // Objects outliving their scene's Physics are cut loose rather than left pointing at it.
    for (auto& joint : world->joints) {
        if (joint->constraint) world->world.removeConstraint(joint->constraint.get());
        joint->joint->physics = nullptr;
        joint->joint->entry = nullptr;
    }
    for (auto& body : world->bodies) {
        if (body->inWorld) world->world.removeRigidBody(body->body.get());
        body->rigidbody->transform().RemoveFollower(*body);
        body->rigidbody->physics = nullptr;
        body->rigidbody->entry = nullptr;
    }
    for (auto& entry : world->colliders) {
        if (entry->joined) world->world.removeCollisionObject(entry->object.get());
        entry->transform->RemoveFollower(*entry);
        entry->collider->physics = nullptr;
        entry->collider->entry = nullptr;
    }
}

void Physics::SetGravity(Vector3 value) {
    gravity_ = value;
    for (auto& body : world->bodies) world->Note(*body);
}

// ---- What changed -------------------------------------------------------------------------------

void PhysicsWorld::Note(ColliderEntry& entry) {
    if (entry.body) {
        Note(*entry.body);
    } else {
        changedColliders.Insert(entry.index);
    }
}

void PhysicsWorld::Note(BodyEntry& body) {
    changedBodies.Insert(body.index);
}

void ColliderEntry::TransformMoved() {
    world->Note(*this);
}

void BodyEntry::TransformMoved() {
    world->Note(*this);
}

// ---- Ignored pairs ------------------------------------------------------------------------------
// Bullet keeps, per object, a list of objects it does not collide with, holding raw pointers. So
// around any change of which Bullet object stands for some colliders, the lists of the pairs
// those colliders are in are emptied and then rebuilt from our own list of collider pairs: no
// list ever names an object that is gone. Pairs of other colliders are left alone, so a scene of
// many characters each ignoring the player does not pay for all of them at every change.

namespace {

using AffectedEntries = std::vector<const ColliderEntry*>;

bool Touches(const std::pair<const ColliderEntry*, const ColliderEntry*>& pair,
             const AffectedEntries& affected) {
    return std::find(affected.begin(), affected.end(), pair.first) != affected.end() ||
           std::find(affected.begin(), affected.end(), pair.second) != affected.end();
}

void UndoIgnore(const ColliderEntry& a, const ColliderEntry& b) {
    btCollisionObject* objectA = ObjectOf(a);
    btCollisionObject* objectB = ObjectOf(b);
    if (!objectA->checkCollideWithOverride(objectB))
        objectA->setIgnoreCollisionCheck(objectB, false);
    if (!objectB->checkCollideWithOverride(objectA))
        objectB->setIgnoreCollisionCheck(objectA, false);
}

void UndoIgnores(PhysicsWorld& w, const AffectedEntries& affected) {
    for (const auto& pair : w.ignoredPairs) {
        if (Touches(pair, affected)) UndoIgnore(*pair.first, *pair.second);
    }
}

void ApplyIgnore(PhysicsWorld& w, const ColliderEntry& a, const ColliderEntry& b) {
    btCollisionObject* objectA = ObjectOf(a);
    btCollisionObject* objectB = ObjectOf(b);
    if (objectA == objectB || !objectA->checkCollideWithOverride(objectB)) return;
    objectA->setIgnoreCollisionCheck(objectB, true);
    objectB->setIgnoreCollisionCheck(objectA, true);
    // A pair already touching keeps its contacts in the pair cache and would go on colliding;
    // dropping the pair drops them. The broadphase finds the pair again, and then skips it.
    if (objectA->getBroadphaseHandle() && objectB->getBroadphaseHandle()) {
        w.world.getPairCache()->removeOverlappingPair(
            objectA->getBroadphaseHandle(), objectB->getBroadphaseHandle(), &w.dispatcher);
    }
}

void ApplyIgnores(PhysicsWorld& w, const AffectedEntries& affected) {
    for (const auto& pair : w.ignoredPairs) {
        if (Touches(pair, affected)) ApplyIgnore(w, *pair.first, *pair.second);
    }
}

// Runs a change to the Bullet objects of the `affected` colliders with their pairs lifted.
template <class Change>
void WithIgnoresLifted(PhysicsWorld& w, const AffectedEntries& affected, Change&& change) {
    UndoIgnores(w, affected);
    change();
    ApplyIgnores(w, affected);
}

// The colliders that share a Bullet object with `entry`: all the parts of its body, or itself.
AffectedEntries SharingAnObjectWith(const ColliderEntry& entry) {
    if (!entry.body) return {&entry};
    AffectedEntries parts(entry.body->parts.begin(), entry.body->parts.end());
    if (std::find(parts.begin(), parts.end(), &entry) == parts.end()) parts.push_back(&entry);
    return parts;
}

}  // namespace

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b || !a.entry || !b.entry || a.physics != this || b.physics != this) return;
    if (GetIgnoreCollision(a, b) == ignore) return;
    // Only this pair's lists change; no Bullet object is replaced.
    if (ignore) {
        world->ignoredPairs.emplace_back(a.entry, b.entry);
        ApplyIgnore(*world, *a.entry, *b.entry);
    } else {
        // The same two objects may stand for another pair too (parts of one body): that pair
        // is put back after.
        AffectedEntries affected = SharingAnObjectWith(*a.entry);
        for (const ColliderEntry* part : SharingAnObjectWith(*b.entry)) affected.push_back(part);
        WithIgnoresLifted(*world, affected, [&] {
            std::erase_if(world->ignoredPairs, [&](const auto& pair) {
                return (pair.first == a.entry && pair.second == b.entry) ||
                       (pair.first == b.entry && pair.second == a.entry);
            });
        });
    }
    // A body resting on the other may be asleep and would otherwise hang in the air.
    WakeIfSimulated(ObjectOf(*a.entry));
    WakeIfSimulated(ObjectOf(*b.entry));
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    if (!a.entry || !b.entry) return false;
    return std::any_of(world->ignoredPairs.begin(), world->ignoredPairs.end(),
                       [&](const auto& pair) {
                           return (pair.first == a.entry && pair.second == b.entry) ||
                                  (pair.first == b.entry && pair.second == a.entry);
                       });
}

// ---- Registration -------------------------------------------------------------------------------

namespace {

// The object is made now but joins Bullet's world at the next sync, where it stands then: a
// character is placed on the ground after its colliders are made, and each joining where it was
// made would be inserted into the broadphase and at once moved.
void AddStatic(PhysicsWorld& w, ColliderEntry& entry) {
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setUserPointer(&entry);
    object.setUserIndex(int(EntryKind::Collider));
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    object.setCollisionShape(entry.shape.get());
    entry.joined = false;
    w.Note(entry);
}

void RemoveStatic(PhysicsWorld& w, ColliderEntry& entry) {
    if (entry.joined) w.world.removeCollisionObject(entry.object.get());
    entry.joined = false;
    entry.object.reset();
}

BodySettings WantedSettings(const Rigidbody& rigidbody, Vector3 gravity) {
    return {rigidbody.mass(),       rigidbody.drag(),        rigidbody.angularDrag(),
            rigidbody.useGravity(), rigidbody.isKinematic(), gravity};
}

// Puts the body back into the world with its parts and settings as they are now: its compound,
// its mass and inertia, its damping, gravity and kind. Velocities and ignore lists stay on the
// Bullet object and survive. Each body carries its own gravity, so a change to the world's gravity
// reaches it through the settings check like any other change.
void RebuildBody(PhysicsWorld& w, BodyEntry& body, Vector3 gravity) {
    btRigidBody& rb = *body.body;
    if (body.inWorld) w.world.removeRigidBody(&rb);

    std::unique_ptr<btCollisionShape> shape;
    if (body.parts.empty()) {
        // A body with nothing to collide with still falls.
        shape = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, int(body.parts.size()));
        for (ColliderEntry* part : body.parts)
            compound->addChildShape(ColliderLocalPose(*part), part->shape.get());
        shape = std::move(compound);
    }
    rb.setCollisionShape(shape.get());
    body.shape = std::move(shape);

    Rigidbody& component = *body.rigidbody;
    body.settings = WantedSettings(component, gravity);
    float mass = component.mass() > 0 ? component.mass() : 1.0f;
    if (!(component.mass() > 0)) {
        component.log().Line("Rigidbody on \"" + component.gameObject().name + "\": mass " +
                             std::to_string(component.mass()) + " is not above 0; using 1");
    }
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (component.isKinematic()) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Mass 0 marks the body static; a kinematic body must stay in the moving set.
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(mass, mass, mass);
        if (!body.parts.empty()) body.shape->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        rb.setCollisionFlags(flags);
    }
    rb.updateInertiaTensor();
    rb.setDamping(Clamp01(component.drag()), Clamp01(component.angularDrag()));
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(component.useGravity() ? ToBullet(gravity) : btVector3(0, 0, 0));
    // Grenades are small and fast: sweep them so they cannot pass through a thin wall in one step.
    if (!body.parts.empty()) {
        btVector3 centre;
        btScalar radius;
        body.shape->getBoundingSphere(centre, radius);
        rb.setCcdMotionThreshold(radius * 0.5f);
        rb.setCcdSweptSphereRadius(radius * 0.4f);
    }
    if (component.isKinematic()) {
        w.world.addRigidBody(&rb, kKinematicGroup, kKinematicMask);
    } else {
        w.world.addRigidBody(&rb, kBodyGroup, kBodyMask);
    }
    body.inWorld = true;
    if (component.isKinematic()) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
}

btTransform BodyPose(const Transform& t) {
    return btTransform(ToBullet(t.rotation().normalized()), ToBullet(t.position()));
}

}  // namespace

void Physics::Register(Collider& collider) {
    assert(!collider.entry);
    PhysicsWorld& w = *world;
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry& entry = *owned;
    entry.collider = &collider;
    entry.transform = &collider.transform();
    entry.world = &w;
    entry.index = w.colliders.size();
    w.colliders.push_back(std::move(owned));
    collider.physics = this;
    collider.entry = &entry;
    entry.transform->AddFollower(entry);
    BuildColliderShape(entry, collider.Describe(), collider.transform().lossyScale());

    Rigidbody* rigidbody = collider.gameObject().GetComponent<Rigidbody>();
    BodyEntry* body = rigidbody ? rigidbody->entry : nullptr;
    if (body && entry.built.kind == ColliderShape::Kind::Mesh) {
        collider.log().Line("MeshCollider on \"" + collider.gameObject().name +
                            "\" cannot be part of a Rigidbody; it stays static");
        body = nullptr;
    }
    // A new collider is in no ignored pair yet, and a body keeps its Bullet object, so no ignore
    // list needs care here.
    if (body) {
        entry.body = body;
        body->parts.push_back(&entry);
        RebuildBody(w, *body, gravity_);
    } else {
        AddStatic(w, entry);
    }
}

void Physics::Unregister(Collider& collider) {
    assert(collider.entry && collider.physics == this);
    PhysicsWorld& w = *world;
    ColliderEntry& entry = *collider.entry;
    const AffectedEntries affected = SharingAnObjectWith(entry);
    UndoIgnores(w, affected);
    std::erase_if(w.ignoredPairs,
                  [&](const auto& pair) { return pair.first == &entry || pair.second == &entry; });
    if (BodyEntry* body = entry.body) {
        std::erase(body->parts, &entry);
        entry.body = nullptr;
        RebuildBody(w, *body, gravity_);
    } else {
        RemoveStatic(w, entry);
    }
    ApplyIgnores(w, affected);
    entry.transform->RemoveFollower(entry);
    collider.physics = nullptr;
    collider.entry = nullptr;
    SwapRemove(w.colliders, entry, w.changedColliders);
}

void Physics::Register(Rigidbody& rigidbody) {
    assert(!rigidbody.entry);
    PhysicsWorld& w = *world;
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry& body = *owned;
    body.rigidbody = &rigidbody;
    body.world = &w;
    body.index = w.bodies.size();
    w.bodies.push_back(std::move(owned));
    rigidbody.physics = this;
    rigidbody.entry = &body;
    rigidbody.transform().AddFollower(body);

    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(&body);
    body.body->setUserIndex(int(EntryKind::Body));
    body.body->setWorldTransform(BodyPose(rigidbody.transform()));
    body.body->setInterpolationWorldTransform(body.body->getWorldTransform());
    body.pose.Take(rigidbody.transform());

    AffectedEntries joining;
    for (Collider* collider : rigidbody.gameObject().GetComponents<Collider>()) {
        if (collider->entry) joining.push_back(collider->entry);
    }
    WithIgnoresLifted(w, joining, [&] {
        // The object's static colliders become the body.
        for (Collider* collider : rigidbody.gameObject().GetComponents<Collider>()) {
            ColliderEntry* entry = collider->entry;
            if (!entry || entry->body) continue;
            if (entry->built.kind == ColliderShape::Kind::Mesh) {
                collider->log().Line("MeshCollider on \"" + collider->gameObject().name +
                                     "\" cannot be part of a Rigidbody; it stays static");
                continue;
            }
            RemoveStatic(w, *entry);
            entry->body = &body;
            body.parts.push_back(entry);
        }
        RebuildBody(w, body, gravity_);
    });
    body.body->setLinearVelocity(ToBullet(rigidbody.velocity_));
    body.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_ * kDeg2Rad));
    w.jointsToTry = true;
}

void Physics::Unregister(Rigidbody& rigidbody) {
    assert(rigidbody.entry && rigidbody.physics == this);
    PhysicsWorld& w = *world;
    BodyEntry& body = *rigidbody.entry;
    rigidbody.velocity_ = FromBullet(body.body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBullet(body.body->getAngularVelocity()) * kRad2Deg;
    WithIgnoresLifted(w, AffectedEntries(body.parts.begin(), body.parts.end()), [&] {
        if (body.inWorld) w.world.removeRigidBody(body.body.get());
        body.inWorld = false;
        // Its colliders stay where the body left them, as static geometry.
        for (ColliderEntry* part : body.parts) {
            part->body = nullptr;
            AddStatic(w, *part);
        }
        body.parts.clear();
    });
    DisconnectJointsOf(w, body);
    rigidbody.transform().RemoveFollower(body);
    rigidbody.physics = nullptr;
    rigidbody.entry = nullptr;
    SwapRemove(w.bodies, body, w.changedBodies);
}

// ---- Joints -------------------------------------------------------------------------------------
// A joint's constraint exists only while both its bodies are in the world: it is made at the
// first sync that finds them both, and dropped as soon as either leaves.

namespace {

void Disconnect(PhysicsWorld& w, JointEntry& joint) {
    if (!joint.constraint) return;
    w.world.removeConstraint(joint.constraint.get());
    joint.constraint.reset();
    joint.own = joint.connected = nullptr;
}

// The joint's frame in one body's space: at the anchor, its X axis along the twist axis.
btTransform FrameIn(const btRigidBody& body, const btTransform& jointInWorld) {
    return body.getWorldTransform().inverse() * jointInWorld;
}

void Connect(PhysicsWorld& w, JointEntry& joint, BodyEntry* a, BodyEntry* b) {
    if (!a || !b || a == b || !a->inWorld || !b->inWorld) return;
    CharacterJoint& component = *joint.joint;

    const Transform& t = component.transform();
    Vector3 axis = t.TransformDirection(component.axis).normalized();
    if (axis == Vector3::zero()) axis = t.up();
    Quaternion turn = Quaternion::FromToRotation(Vector3::right(), axis);
    btTransform jointInWorld(ToBullet(turn.normalized()),
                             ToBullet(t.TransformPoint(component.anchor)));
    joint.constraint = std::make_unique<btConeTwistConstraint>(
        *a->body, *b->body, FrameIn(*a->body, jointInWorld), FrameIn(*b->body, jointInWorld));
    float swing = std::clamp(component.swingLimit, 0.0f, 180.0f) * kDeg2Rad;
    float twist = std::clamp(component.twistLimit, 0.0f, 180.0f) * kDeg2Rad;
    joint.constraint->setLimit(swing, swing, twist);
    joint.own = a;
    joint.connected = b;
    w.world.addConstraint(joint.constraint.get(), true);
}

}  // namespace

void Physics::ConnectJoints(PhysicsWorld& w) {
    if (!w.jointsToTry) return;
    w.jointsToTry = false;
    for (auto& joint : w.joints) {
        if (joint->constraint) continue;
        Rigidbody* own = joint->joint->gameObject().GetComponent<Rigidbody>();
        Rigidbody* connected = joint->joint->connectedBody.get();
        Connect(w, *joint, own ? own->entry : nullptr, connected ? connected->entry : nullptr);
    }
}

void Physics::DisconnectJointsOf(PhysicsWorld& w, const BodyEntry& body) {
    for (auto& joint : w.joints) {
        if (joint->own == &body || joint->connected == &body) Disconnect(w, *joint);
    }
}

void Physics::Register(CharacterJoint& joint) {
    assert(!joint.entry);
    PhysicsWorld& w = *world;
    auto owned = std::make_unique<JointEntry>();
    owned->joint = &joint;
    owned->index = w.joints.size();
    joint.physics = this;
    joint.entry = owned.get();
    w.joints.push_back(std::move(owned));
    w.jointsToTry = true;
}

void Physics::Unregister(CharacterJoint& joint) {
    assert(joint.entry && joint.physics == this);
    PhysicsWorld& w = *world;
    JointEntry& entry = *joint.entry;
    Disconnect(w, entry);
    joint.physics = nullptr;
    joint.entry = nullptr;
    SwapRemove(w.joints, entry);
}

// ---- Following the transforms -------------------------------------------------------------------

namespace {

void SyncStatic(PhysicsWorld& w, ColliderEntry& entry) {
    const Transform& t = *entry.transform;
    ColliderShape shape = entry.collider->Describe();
    bool moved = !entry.pose.Matches(t);
    if (entry.joined && !moved && shape == entry.built) return;
    Vector3 scale = moved ? t.lossyScale() : entry.builtScale;
    btCollisionObject& object = *entry.object;
    if (!(shape == entry.built) || scale != entry.builtScale) {
        // A new shape needs a fresh start in the broadphase and in every pair it was part of.
        if (entry.joined) w.world.removeCollisionObject(&object);
        entry.joined = false;
        BuildColliderShape(entry, shape, scale);
        object.setCollisionShape(entry.shape.get());
    }
    object.setWorldTransform(ColliderWorldPose(entry));
    if (entry.joined) {
        w.world.updateSingleAabb(&object);
    } else {
        w.world.addSettledObject(&object, kStaticGroup, kStaticMask);
        entry.joined = true;
    }
    entry.pose.Take(t);
}

void SyncBody(PhysicsWorld& w, BodyEntry& body, Vector3 gravity) {
    Rigidbody& component = *body.rigidbody;
    const Transform& t = component.transform();
    bool moved = !body.pose.Matches(t);
    Vector3 scale = moved ? t.lossyScale()
                          : (body.parts.empty() ? Vector3::one() : body.parts.front()->builtScale);

    bool rebuild = !(WantedSettings(component, gravity) == body.settings);
    for (ColliderEntry* part : body.parts) {
        ColliderShape shape = part->collider->Describe();
        if (shape == part->built && scale == part->builtScale) continue;
        BuildColliderShape(*part, shape, scale);
        rebuild = true;
    }
    // The Bullet body stays the same object, so its ignore list needs no care here.
    if (rebuild) RebuildBody(w, body, gravity);
    if (!moved) return;

    btRigidBody& rb = *body.body;
    rb.setWorldTransform(BodyPose(t));
    // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives the
    // velocity it pushes with from the difference.
    if (!component.isKinematic()) {
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.activate(true);
    }
    w.world.updateSingleAabb(&rb);
    body.pose.Take(t);
}

void WriteBack(BodyEntry& body) {
    Rigidbody& component = *body.rigidbody;
    const btRigidBody& rb = *body.body;
    if (component.isKinematic() || !rb.isActive()) return;
    Transform& t = component.transform();
    const btTransform& pose = rb.getWorldTransform();
    t.SetPosition(FromBullet(pose.getOrigin()));
    t.SetRotation(FromBullet(pose.getRotation()));
    body.pose.Take(t);
}

// Only the records that heard of a change, but in the order of the whole lists (colliders, then
// bodies, each by index): Bullet's object array and broadphase trees then change in the same
// order as when every record was looked at, and so does the order in which casts meet equal hits.
void SyncFromTransforms(PhysicsWorld& w, Vector3 gravity) {
    w.changedColliders.Drain([&](size_t index) {
        ColliderEntry& entry = *w.colliders[index];
        // One that became part of a body since it was listed is the body's to sync.
        if (!entry.body) SyncStatic(w, entry);
    });
    w.changedBodies.Drain([&](size_t index) { SyncBody(w, *w.bodies[index], gravity); });
}

}  // namespace

// ---- The step -----------------------------------------------------------------------------------

// Static geometry joins with the bounds the step would widen it to, and with the broadphase's leaf
// as wide as that of a proxy moved there: one insert where Bullet's bare insert and the step's
// move took two, and the bounds stay as they are from then on until the sync moves it.
void SceneDynamicsWorld::addSettledObject(btCollisionObject* object, int group, int mask) {
    object->setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(object);
    btVector3 min, max;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
    const btVector3 leafMargin(gDbvtMargin, gDbvtMargin, gDbvtMargin);
    btBroadphaseProxy* proxy = m_broadphasePairCache->createProxy(
        min - leafMargin, max + leafMargin, object->getCollisionShape()->getShapeType(), object,
        group, mask, m_dispatcher1);
    proxy->m_aabbMin = min;
    proxy->m_aabbMax = max;
    object->setBroadphaseHandle(proxy);
}

// Every step Bullet recomputes the bounds of every object it counts as awake, which a plain
// collision object always is. Static geometry moves only through the sync above, which refreshes
// its bounds itself; so here a static object's proxy is handed the bounds it already
// holds, and the broadphase goes through exactly the steps it would have, without the cost of
// the shape's bounds. Putting static geometry to sleep would skip the call altogether, but then
// the broadphase moves it from its tree of moving objects to its tree of resting ones two steps
// later: casts and new pairs then meet objects in another order, which can change which of two
// equally near hits a cast reports and the order contacts are solved in, and long runs drift.
void SceneDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        // Only static geometry has an object of its own for a collider.
        if (object->getUserIndex() == int(EntryKind::Collider)) {
            btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            m_broadphasePairCache->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax,
                                           m_dispatcher1);
        } else {
            updateSingleAabb(object);
        }
    }
}

void Physics::ApplyPendingForces(BodyEntry& body) {
    Rigidbody& component = *body.rigidbody;
    if (component.pendingForce == Vector3::zero() && component.pendingTorque == Vector3::zero())
        return;
    btRigidBody& rb = *body.body;
    if (!component.isKinematic()) {
        rb.applyCentralForce(ToBullet(component.pendingForce));
        rb.applyTorque(ToBullet(component.pendingTorque));
        rb.activate(true);
    }
    component.pendingForce = Vector3::zero();
    component.pendingTorque = Vector3::zero();
}

void Physics::OnSimulate(Runtime& runtime, float deltaTime) {
    if (!(deltaTime > 0)) return;  // paused: nothing moves and pending forces wait
    PhysicsWorld& w = *world;
    SyncFromTransforms(w, gravity_);
    ConnectJoints(w);

    float step = runtime.time.fixedDeltaTime;
    w.accumulator += deltaTime;
    int steps = int(w.accumulator / step);
    if (steps > maxSubSteps) {
        steps = maxSubSteps;
        w.accumulator = 0;
    } else {
        w.accumulator -= steps * double(step);
    }
    for (int i = 0; i < steps; ++i) {
        if (i == 0) {
            for (auto& body : w.bodies) ApplyPendingForces(*body);
        }
        // One fixed step per call: Bullet's own accumulator would clear our forces on frames
        // without a step.
        w.world.stepSimulation(step, 0, step);
    }
    if (steps == 0) return;
    for (auto& body : w.bodies) WriteBack(*body);
}

// ---- Queries ------------------------------------------------------------------------------------

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            uint32_t layerMask, const SceneObject* skip) {
    std::vector<RaycastHit> hits;
    if (!NormaliseCast(direction, maxDistance)) return hits;
    SyncFromTransforms(*world, gravity_);
    btVector3 from = ToBullet(origin);
    btVector3 to = ToBullet(origin + direction * maxDistance);
    AllRayHits callback({layerMask, skip ? &skip->transform() : nullptr}, from, to, maxDistance,
                        hits);
    world->world.rayTest(from, to, callback);
    // Bullet reports in whatever order its tree walk finds them.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                      uint32_t layerMask, const SceneObject* skip) {
    if (!NormaliseCast(direction, maxDistance)) return false;
    SyncFromTransforms(*world, gravity_);
    btVector3 from = ToBullet(origin);
    btVector3 to = ToBullet(origin + direction * maxDistance);
    NearestRayHit callback({layerMask, skip ? &skip->transform() : nullptr}, from, to, maxDistance);
    world->world.rayTest(from, to, callback);
    if (!callback.nearest.collider) return false;
    if (hit) *hit = callback.nearest;
    return true;
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit* hit, uint32_t layerMask,
                       const SceneObject* skip) {
    return Raycast(start, end - start, Distance(start, end), hit, layerMask, skip);
}

namespace {

bool Sweep(PhysicsWorld& w, const btConvexShape& shape, Vector3 origin, Quaternion rotation,
           Vector3 direction, float maxDistance, RaycastHit* hit, QueryFilter filter) {
    btTransform from(ToBullet(rotation), ToBullet(origin));
    btTransform to(ToBullet(rotation), ToBullet(origin + direction * maxDistance));
    NearestSweepHit callback(filter, maxDistance);
    w.world.convexSweepTest(&shape, from, to, callback);
    if (!callback.nearest.collider) return false;
    if (hit) *hit = callback.nearest;
    return true;
}

}  // namespace

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                         RaycastHit* hit, uint32_t layerMask, const SceneObject* skip) {
    if (!NormaliseCast(direction, maxDistance) || !(radius > 0)) return false;
    SyncFromTransforms(*world, gravity_);
    btSphereShape sphere(radius);
    return Sweep(*world, sphere, origin, Quaternion::identity(), direction, maxDistance, hit,
                 {layerMask, skip ? &skip->transform() : nullptr});
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                          float maxDistance, RaycastHit* hit, uint32_t layerMask,
                          const SceneObject* skip) {
    if (!NormaliseCast(direction, maxDistance) || !(radius > 0)) return false;
    SyncFromTransforms(*world, gravity_);
    Vector3 axis = point2 - point1;
    // Bullet's capsule lies along its local Y; turn Y onto the axis between the cap centres.
    Quaternion rotation = axis.sqrMagnitude() > 1e-12f
                              ? Quaternion::FromToRotation(Vector3::up(), axis)
                              : Quaternion::identity();
    btCapsuleShape capsule(radius, axis.magnitude());
    return Sweep(*world, capsule, (point1 + point2) * 0.5f, rotation, direction, maxDistance, hit,
                 {layerMask, skip ? &skip->transform() : nullptr});
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              const SceneObject* skip) {
    std::vector<Collider*> found;
    if (!(radius > 0)) return found;
    SyncFromTransforms(*world, gravity_);
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    Overlaps callback({layerMask, skip ? &skip->transform() : nullptr}, &probe, found);
    world->world.contactTest(&probe, callback);
    return found;
}
