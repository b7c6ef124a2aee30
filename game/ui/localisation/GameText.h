#pragma once
// The texts the code shows, by id. Each is the translation of its source text, which is
// also its key in the code-text file; "{0}" is filled after translation.
#include <string>
#include <string_view>

class GameText {
public:
    // The translation of a source text, or the source text itself when it has none.
    static std::string _(std::string_view source);
    // `text` with "{0}" replaced by `value`; a text whose placeholders do not format is
    // logged and shown as it stands.
    static std::string Format(const std::string& text, int value);

    static std::string LEVEL() { return _("level {0}"); }
    static std::string UPGRADE_SPEED() { return _("+10% SPEED"); }
    static std::string GET_COIN() { return _("+{0}"); }
    static std::string COMMON_6() { return _("当前取不到广告"); }
    static std::string COMMON_14() { return _("金币不足"); }
    // A rewarded video that closed before its reward.
    static std::string VIDEO_NO_REWARD() { return _("The video did not finish: no reward"); }
    // The data directory cannot be written: this run keeps progress in memory only.
    static std::string PROGRESS_NOT_SAVED() {
        return _("Progress can't be saved on this computer and will be lost when you quit");
    }

    // The code texts read again on the next lookup.
    static void ResetInstance();
};
