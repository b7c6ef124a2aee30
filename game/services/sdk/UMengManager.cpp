/*
 * Announces completion one answer delay after Init when the alternative analytics setting is on,
 * and otherwise does nothing.
 */
#include "game/services/sdk/UMengManager.h"

#include "game/services/ServiceSettings.h"
#include "game/services/ThirdEvent.h"

void UMengManager::Init(eng::Handle<eng::GameObject>) {
    if (!ServiceSettings::inst().AlternativeAnalytics()) return;
    _worker.After(ServiceSettings::inst().AnswerDelaySeconds(),
                  [] { ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_UMENG_INIT_COMPLETE); });
}
