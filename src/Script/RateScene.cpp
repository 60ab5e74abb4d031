#include "Script/RateScene.h"

#include "Script/PanelRefs.h"
#include "platform/app/AppServices.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {
// The thanks stay up this long; a good rating waits this long before the store page opens.
constexpr float kThanksSeconds = 1;
constexpr float kBeforeStorePageSeconds = 1;
}  // namespace

void RateScene::RegisterOperations(OperationRegistry& operations) {
    operations.Add("OnStar1", &RateScene::OnStar1);
    operations.Add("OnStar2", &RateScene::OnStar2);
    operations.Add("OnStar3", &RateScene::OnStar3);
    operations.Add("OnStar4", &RateScene::OnStar4);
    operations.Add("OnStar5", &RateScene::OnStar5);
    operations.Add("OnLater", &RateScene::OnLater);
}

void RateScene::Rate(int rating) {
    for (int i = 0; i < rating; ++i) SetShown(stars[size_t(i)], true);
    if (rating <= 3) {
        SetShown(later, false);
        SetShown(thanks, true);
        StartRoutine(waiter());
        return;
    }
    StartRoutine(waitRate());
    store().SetInt(keys::menu::rated, 1);
    SetShown(rateUS, false);
}

void RateScene::OnLater() {
    SetShown(rateUS, false);
}

TimedRoutine RateScene::waiter() {
    co_await WaitForSeconds(kThanksSeconds);
    SetShown(rateUS, false);
}

TimedRoutine RateScene::waitRate() {
    co_await WaitForSeconds(kBeforeStorePageSeconds);
    // The store page of this game: the id is left empty, so the store host decides the page.
    // A refused or failed link is logged by OpenURL; the prompt has nothing more to show.
    if (auto* app = runtime().GetService<AppServices>()) (void)app->OpenURL(app->StorePageUrl(""));
}
