#pragma once
// The backend's realtime database in this build: inert and never available.
class Database {
public:
    bool IsAvailable() const { return false; }
};
