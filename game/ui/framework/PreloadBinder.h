#pragma once
// Binds every component class of the Preload package to its item URL.
class PreloadBinder {
public:
    static void BindAll();
};
