#pragma once
// `korvel --ui-gallery`: shows one item of the UI packages on its own in a window, with
// its controllers on given pages and a transition playing, in a given language, and can
// write a screenshot. For the people who design the screens.
#include <string>
#include <vector>

class UiGallery {
public:
    struct Options {
        std::string item = "GameMain";
        std::vector<std::string> pages; // "ctrlResult=1": the first controller of that name, any depth
        std::string play;               // a transition, looped
        std::vector<std::string> texts; // "lblTip=Hello": the first child of that name, any depth
        std::string lang = "en_US";
        std::string screenshot;         // written after `at` seconds, then the gallery closes
        double at = 0.6;
        std::string window;             // "WxH"
    };

    static int Run(const Options& options);
};
