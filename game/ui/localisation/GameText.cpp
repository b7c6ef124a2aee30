/*
 * Passes source texts to LangueModel for translation, logs texts that fail to format and keeps a
 * list of source texts. The source text itself serves as the lookup key, so its wording must match
 * exactly.
 */
#include "game/ui/localisation/GameText.h"

#include "engine/core/Log.h"
#include "game/ui/localisation/LangueModel.h"

std::string GameText::_(std::string_view source) { return LangueModel::inst().Translation(source); }

// Only logs; falling back to the unformatted text is the caller's part.
void GameText::LogFormatError(const std::string& text, const char* what) {
    eng::Log::Error(fmt::format("@GameText text \"{}\" does not format ({}); shown as it stands", text, what));
}

const std::vector<std::string_view>& GameText::Sources() {
    // Built on the first call and shared by later ones. The views point at string literals, so
    // they stay valid. Placeholders are part of the text: "level {0}" formatted with 5 gives
    // "level 5".
    static const std::vector<std::string_view> sources = {
        "天", "小时", "分", "秒",
        "确定", "取消", "领取", "已领取", "加载中...", "当前取不到广告", "网络连接失败，请检查网络", "恭喜获得",
        "双倍领取", "免费", "下一关", "重新开始", "设置", "金币不足",
        "---Please don't delete the important info below!---", "感谢您的评价！", "敬请期待", "今日次数已用完",
        "解锁", "已解锁", "购买成功", "购买失败", "是否退出游戏？", "继续", "返回", "分享", "新纪录！",
        "第{0}天", "在线奖励", "{0}后可领取", "可领取", "确定花费{0}金币购买吗？",
        "免费提示已就绪", "快回来使用免费提示吧！", "新的比赛等着你", "快回来挑战新关卡吧！", "每日奖励已刷新",
        "level {0}", "+10% SPEED", "+{0}",
        "The video did not finish: no reward", "Not a whole number: nothing changed", "Below {0}: nothing changed",
        "Progress can't be saved on this computer and will be lost when you quit", "ON", "OFF",
        "Thanks! Opening the store page", "No mail program to open: write to {0}",
        "Replay of level {0}", "Replay over: rank {0}", "No replay of this race to watch",
    };
    return sources;
}
