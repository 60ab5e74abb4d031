/*
 * Start only queues SpawnEnemy, so EnemyInstance stays empty until the end of the activation
 * frame, and for good when the template is not set.
 */
#include "Script/EnemiesSpawn.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

void EnemiesSpawn::Start() {
    StartRoutine(SpawnEnemy());
}

TimedRoutine EnemiesSpawn::SpawnEnemy() {
    co_await EndOfFrame();
    if (!EnemyTemplate) {
        log().Line("EnemiesSpawn \"" + gameObject().name +
                   "\": EnemyTemplate is not set; no enemy is made");
        co_return;
    }
    EnemyInstance =
        &runtime().Instantiate(EnemyTemplate, transform().position(), transform().rotation());
}
