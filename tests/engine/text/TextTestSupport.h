#pragma once
// One font library and shaper for all text tests: fontconfig and the faces load once.
#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextShaper.h"
#include "engine/text/TextStyle.h"

namespace test {

inline eng::FontLibrary& Fonts() {
    static eng::FontLibrary fonts;
    return fonts;
}

inline eng::TextShaper& Shaper() {
    static eng::TextShaper shaper(Fonts());
    return shaper;
}

inline eng::TextStyle Style(const std::string& language, float size = 20.0f) {
    eng::TextStyle style;
    style.language = language;
    style.pixelSize = size;
    return style;
}

// One sample sentence per script the game ships.
struct LanguageSample {
    const char* language;
    const char* text;
    const char* family; // the face its letters should come from
    bool rightToLeft;
};

inline const LanguageSample kSamples[] = {
    {"en_US", "The quick brown fox jumps over the lazy dog at level 12!", "Noto Sans", false},
    {"ru_RU", "Съешь же ещё этих мягких французских булок, да выпей чаю.", "Noto Sans", false},
    {"vi_VN", "Tiếng Việt: người lái xe nhanh nhất sẽ thắng cuộc đua này.", "Noto Sans", false},
    {"zh_CN", "欢迎来到赛车比赛，准备好了吗？第一名将获得金币奖励。", "Noto Sans CJK SC", false},
    {"zh_TW", "歡迎來到賽車比賽，準備好了嗎？第一名將獲得金幣獎勵。", "Noto Sans CJK TC", false},
    {"ja_JP", "レースへようこそ。準備はいいですか？一位になるとコインがもらえます。", "Noto Sans CJK JP", false},
    {"ko_KR", "레이스에 오신 것을 환영합니다. 준비됐나요? 일등은 코인을 받습니다.", "Noto Sans CJK KR", false},
    {"th_TH", "ยินดีต้อนรับสู่การแข่งรถ พร้อมหรือยังที่จะเป็นผู้ชนะคนแรกของวันนี้", "Noto Sans Thai", false},
    {"ar_SA", "مرحبا بك في السباق، هل أنت مستعد للفوز بالمركز الأول اليوم؟", "Noto Sans Arabic", true},
};

} // namespace test
