#pragma once
// Larger text and higher contrast for the screens: a stored switch ("ui_readable", int 1 or
// 0), set with `korvel --readable-ui on|off` and applied before the screens are built.
class ReadableUi {
public:
    static constexpr const char* PREFS_KEY = "ui_readable";
    static constexpr float TEXT_SCALE = 1.2f;
    // The layer behind modal windows is darker too, so the window stands out.
    static constexpr float MODAL_ALPHA = 0.7f;

    static bool IsOn();
    // Stores the switch; it takes effect with the next Apply.
    static void Set(bool on);
    // The toolkit set as the stored switch says.
    static void Apply();
};
