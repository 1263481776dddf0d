// The fighter's projectiles: cast from a move, and kept when their flight is over so that the next cast of the
// same template reuses the object instead of building one.
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/ProjectileMoveScript.h"
#include "platform/math/Quaternion.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"

namespace vorn {

namespace {

// Objects made per projectile template while the match is built: a projectile ends its flight within its duration,
// and a fighter seldom has more of one kind in the air.
constexpr int kSpareProjectiles = 4;

// Compares with <= so that a step which skips the exact frame still casts late: with castingFrame
// 7 and frames read at 6 and then 9, the projectile comes out at 9.
bool Due(const Ref<Projectile>& record, int frame) {
    return record && !record->casted && record->castingFrame <= frame;
}

}  // namespace

void ControlsScript::CastProjectiles(MoveInfo& move) {
    for (const Ref<Projectile>& projectile : move.projectiles) {
        // A projectile without its template stays uncast.
        if (!Due(projectile, move.currentFrame) || !projectile->projectilePrefab) continue;
        // Set before the object is taken, so a creation that fails below is not tried again on the
        // next frame of the move.
        projectile->casted = true;
        projectile->gaugeGainOnHit = move.gaugeGainOnHit;
        projectile->gaugeGainOnBlock = move.gaugeGainOnBlock;
        projectile->opGaugeGainOnHit = move.opGaugeGainOnHit;
        projectile->opGaugeGainOnBlock = move.opGaugeGainOnBlock;
        projectile->opGaugeGainOnParry = move.opGaugeGainOnParry;

        Vector3 position = myHitBoxesScript->GetPosition(projectile->bodyPart);
        if (projectile->fixedZAxis) position.z = 0;
        const Quaternion rotation = Quaternion::Euler(0, 0, static_cast<float>(projectile->directionAngle));
        platform::Handle<ProjectileMoveScript> script =
            TakeProjectile(*projectile->projectilePrefab.asset, position, rotation);
        if (!script) continue;
        // Reused and new objects alike get their links to this cast here, as TakeProjectile sets
        // none of them.
        script->data = projectile;
        script->opHitBoxesScript = opHitBoxesScript;
        script->opControlsScript = opControlsScript;
        script->myControlsScript = platform::Handle(this);
        script->mirror = mirror;
        projectiles.push_back(script);
    }
}

platform::Handle<ProjectileMoveScript> ControlsScript::TakeProjectile(const platform::Template& made,
                                                                      const Vector3& position,
                                                                      const Quaternion& rotation) {
    for (const auto& spare : madeProjectiles_) {
        // Templates are matched by address, so two equal templates at different addresses do not
        // share spares. The empty test comes first because an entry can outlive its object.
        if (!spare || spare->madeFrom != &made || !spare->Reusable()) continue;
        // Activation comes last, so the object is rearmed and already stands at the cast position
        // when it becomes active.
        spare->Rearm();
        spare->transform().SetPosition(position);
        spare->transform().SetRotation(rotation);
        spare->gameObject().SetActive(true);
        return spare;
    }
    return MakeProjectile(made, position, rotation);
}

platform::Handle<ProjectileMoveScript> ControlsScript::MakeProjectile(const platform::Template& made,
                                                                      const Vector3& position,
                                                                      const Quaternion& rotation) {
    platform::Handle<platform::GameObject> spawned = platform::Instantiate(made, position, rotation);
    if (!spawned) return {};
    platform::Handle<ProjectileMoveScript> script = spawned->AddComponent<ProjectileMoveScript>();
    script->madeFrom = &made;
    if (const platform::Handle<platform::GameObject> game = Vorn::gameEngine())
        spawned->transform().SetParent(&game->transform(), true);
    // Empty entries go before the new one is added, which keeps the list from growing with dead
    // handles. Erasing and adding invalidate iterators, so both callers leave their own loop over
    // this list before they call here.
    std::erase_if(madeProjectiles_, [](const auto& p) { return !p; });
    madeProjectiles_.push_back(script);
    return script;
}

// Tops up each template to the largest number one move wants, not to the sum over moves: if one
// move brings a template to 6 and a later one wants 4 of it, the later one adds none. Needs
// myInfo, which Start checks first.
void ControlsScript::MakeSpareProjectiles() {
    const float fps = Vorn::config() ? static_cast<float>(Vorn::config()->fps) : 0.0f;
    for (const auto& set : myInfo->moves) {
        if (!set) continue;
        for (const auto& move : set->attackMoves) {
            if (!move) continue;
            for (const auto& projectile : move->projectiles) {
                if (!projectile || !projectile->projectilePrefab) continue;
                const platform::Template* made = projectile->projectilePrefab.asset.get();
                int spares = 0;
                for (const auto& p : madeProjectiles_) spares += p && p->madeFrom == made;
                // With 2 in flight the minimum of 4 applies; with 6 in flight six are made.
                const int wanted = std::max(kSpareProjectiles, CastPool::ProjectilesInFlight(*move, fps));
                for (; spares < wanted; ++spares) {
                    platform::Handle<ProjectileMoveScript> spare = MakeProjectile(*made, Vector3{}, Quaternion::identity);
                    // A failed creation gives up on this record; a later record with the same
                    // template tries again.
                    if (!spare) break;
                    spare->Prepare();
                    spare->PutAway();
                }
            }
        }
    }
    // Leaves headroom in both lists: with 12 made, each has room for at least 16, so casts within
    // that number do not reallocate.
    madeProjectiles_.reserve(madeProjectiles_.size() + kSpareProjectiles);
    projectiles.reserve(madeProjectiles_.capacity());
}

}  // namespace vorn
