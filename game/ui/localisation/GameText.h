#pragma once
// The texts the code shows, by id. Each is the translation of its source text, which is
// also its key in the code-text files ("Langue/<code>_code"); "{0}" and "{1}" are filled
// after translation. The source texts are Chinese for the shared framework's ids, English
// for the game's own.
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

class GameText {
public:
    // The translation of a source text in the current language, or the source text itself.
    static std::string _(std::string_view source);

    // `text` with "{0}", "{1}"... filled from ints or texts; a translation whose
    // placeholders do not format is logged and shown as it stands.
    template <typename... Args>
    static std::string Format(const std::string& text, const Args&... args) {
        try {
            return fmt::format(fmt::runtime(text), args...);
        } catch (const fmt::format_error& e) {
            LogFormatError(text, e.what());
            return text;
        }
    }

    static std::string TIME_DAY() { return _("天"); }
    static std::string TIME_HOUR() { return _("小时"); }
    static std::string TIME_MINUTE() { return _("分"); }
    static std::string TIME_SECOND() { return _("秒"); }
    static std::string COMMON_1() { return _("确定"); }
    static std::string COMMON_2() { return _("取消"); }
    static std::string COMMON_3() { return _("领取"); }
    static std::string COMMON_4() { return _("已领取"); }
    static std::string COMMON_5() { return _("加载中..."); }
    static std::string COMMON_6() { return _("当前取不到广告"); }
    static std::string COMMON_7() { return _("网络连接失败，请检查网络"); }
    static std::string COMMON_8() { return _("恭喜获得"); }
    static std::string COMMON_9() { return _("双倍领取"); }
    static std::string COMMON_10() { return _("免费"); }
    static std::string COMMON_11() { return _("下一关"); }
    static std::string COMMON_12() { return _("重新开始"); }
    static std::string COMMON_13() { return _("设置"); }
    static std::string COMMON_14() { return _("金币不足"); }
    static std::string COMMON_15() { return _("---Please don't delete the important info below!---"); }
    static std::string COMMON_16() { return _("感谢您的评价！"); }
    static std::string COMMON_17() { return _("敬请期待"); }
    static std::string COMMON_18() { return _("今日次数已用完"); }
    static std::string COMMON_19() { return _("解锁"); }
    static std::string COMMON_20() { return _("已解锁"); }
    static std::string COMMON_21() { return _("购买成功"); }
    static std::string COMMON_22() { return _("购买失败"); }
    static std::string COMMON_23() { return _("是否退出游戏？"); }
    static std::string COMMON_24() { return _("继续"); }
    static std::string COMMON_25() { return _("返回"); }
    static std::string COMMON_26() { return _("分享"); }
    static std::string COMMON_27() { return _("新纪录！"); }
    static std::string SEVEN_REWARD_1() { return _("第{0}天"); }
    static std::string ONLINE_REWARD_1() { return _("在线奖励"); }
    static std::string ONLINE_REWARD_2() { return _("{0}后可领取"); }
    static std::string ONLINE_REWARD_3() { return _("可领取"); }
    static std::string BUY_TIP_1() { return _("确定花费{0}金币购买吗？"); }
    static std::string NOTIFICATION_1() { return _("免费提示已就绪"); }
    static std::string NOTIFICATION_2() { return _("快回来使用免费提示吧！"); }
    static std::string NOTIFICATION_3() { return _("新的比赛等着你"); }
    static std::string NOTIFICATION_4() { return _("快回来挑战新关卡吧！"); }
    static std::string NOTIFICATION_5() { return _("每日奖励已刷新"); }
    static std::string LEVEL() { return _("level {0}"); }
    static std::string UPGRADE_SPEED() { return _("+10% SPEED"); }
    static std::string GET_COIN() { return _("+{0}"); }

    // The game's own.
    // A rewarded video that closed before its reward.
    static std::string VIDEO_NO_REWARD() { return _("The video did not finish: no reward"); }
    // The data directory cannot be written: this run keeps progress in memory only.
    static std::string PROGRESS_NOT_SAVED() {
        return _("Progress can't be saved on this computer and will be lost when you quit");
    }
    // The level editor's toasts for a value it did not take.
    static std::string LEVEL_EDIT_NOT_NUMBER() { return _("Not a whole number: nothing changed"); }
    static std::string LEVEL_EDIT_BELOW() { return _("Below {0}: nothing changed"); }
    static std::string SWITCH_ON() { return _("ON"); }
    static std::string SWITCH_OFF() { return _("OFF"); }
    static std::string RATE_THANKS() { return _("Thanks! Opening the store page"); }
    static std::string NO_MAIL_PROGRAM() { return _("No mail program to open: write to {0}"); }
    // A replay shown over the race screen, and its end.
    static std::string REPLAY_WATCHING() { return _("Replay of level {0}"); }
    static std::string REPLAY_OVER() { return _("Replay over: rank {0}"); }
    static std::string REPLAY_NONE() { return _("No replay of this race to watch"); }

    // Every id's source text, in the order of the English code-text file.
    static const std::vector<std::string_view>& Sources();

private:
    static void LogFormatError(const std::string& text, const char* what);
};
