/*
 * Describes the physics components to the template system. Each Fields function ties field names
 * to member pointers, and the concrete colliders put the shared Collider fields ahead of their
 * own. The lists are function-local statics, built on the first call and then returned by
 * reference, while RegisterPhysicsComponents enters the concrete types in the registry by name.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/TemplateRegistry.h"

namespace engine {

const FieldList& Rigidbody::Fields() {
    // The name is a plain string apart from the member pointer, so renaming a member leaves it
    // unchanged until it is edited too.
    static const FieldList fields{{"mMass", &Rigidbody::mMass},
                                  {"mDrag", &Rigidbody::mDrag},
                                  {"mAngularDrag", &Rigidbody::mAngularDrag},
                                  {"mUseGravity", &Rigidbody::mUseGravity},
                                  {"mIsKinematic", &Rigidbody::mIsKinematic},
                                  {"mConstraints", &Rigidbody::mConstraints},
                                  {"mContinuous", &Rigidbody::mContinuous}};
    return fields;
}

const FieldList& Collider::Fields() {
    static const FieldList fields{{"mIsTrigger", &Collider::mIsTrigger},
                                  {"mCenter", &Collider::mCenter},
                                  {"mBounciness", &Collider::mBounciness},
                                  {"mFriction", &Collider::mFriction}};
    return fields;
}

const FieldList& SphereCollider::Fields() {
    // Calling Collider::Fields() here builds the base list first if needed, so no initialisation
    // order between static objects matters.
    static const FieldList fields = JoinFields(Collider::Fields(), {{"mRadius", &SphereCollider::mRadius}});
    return fields;
}

const FieldList& BoxCollider::Fields() {
    static const FieldList fields = JoinFields(Collider::Fields(), {{"mSize", &BoxCollider::mSize}});
    return fields;
}

const FieldList& CapsuleCollider::Fields() {
    static const FieldList fields =
        JoinFields(Collider::Fields(), {{"mRadius", &CapsuleCollider::mRadius},
                                        {"mHeight", &CapsuleCollider::mHeight},
                                        {"mDirection", &CapsuleCollider::mDirection}});
    return fields;
}

const FieldList& MeshCollider::Fields() {
    // mMeshVersion is not listed: it counts edits and is not a setting, and only MarkMeshChanged
    // raises it.
    static const FieldList fields =
        JoinFields(Collider::Fields(),
                   {{"mVertices", &MeshCollider::mVertices}, {"mTriangles", &MeshCollider::mTriangles}});
    return fields;
}

void RegisterPhysicsComponents() {
    // Collider itself has no entry, since its pure virtual functions make it impossible to create.
    // A new concrete component needs its own line here as well as a Fields function.
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
}

}  // namespace engine
