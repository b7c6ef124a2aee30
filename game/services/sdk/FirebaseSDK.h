#pragma once
// The backend suite's adapter. Its start is an asynchronous dependency check, answered by the
// "backend_dependencies" setting after the stand-ins' answer delay: "Available" sets up the
// sub-services (remote configuration among them) and raises TET_FIREBASE_INIT_COMPLETE,
// anything else raises TET_FIREBASE_INIT_FAILURE. Its analytics channel is the sink's
// "analytics.jsonl", which takes events from the first, as the backend's own client queues
// what is logged before it has started.
#include <string>

#include "game/services/ServiceWorker.h"
#include "game/services/sdk/Database.h"
#include "game/services/sdk/Firestore.h"
#include "game/services/sdk/ThirdSdkAdapter.h"

class FirebaseSDK final : public ThirdSdkAdapter {
public:
    void Init(eng::Handle<eng::GameObject> rootObj) override;
    void SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& dicParam) override;

    // The dependency check answered "Available" and the sub-services are set up.
    bool IsAvailable() const { return _available; }
    Firestore& GetFirestore() { return _firestore; }
    Database& GetDatabase() { return _database; }

private:
    void OnDependencyStatus(const std::string& status);

    bool _available = false;
    Firestore _firestore;
    Database _database;
    ServiceWorker _worker;
};
