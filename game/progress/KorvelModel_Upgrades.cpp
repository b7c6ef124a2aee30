// Speed upgrades and skin progress of the progress model.
#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/SavedRange.h"

using eng::PlayerPrefs;

// A shape with no saved entry is at level 0, the same start that GetCanUpgradeDataList builds its
// first step on.
int KorvelModel::GetPlayerSpeedLevel(PlayerType playerType) const {
    auto it = _dicSpeedUpgrade.find(PlayerTypeName(playerType));
    return it == _dicSpeedUpgrade.end() ? 0 : it->second;
}

// `shape` is the text PlayerTypeName gives, the key form of _dicSpeedUpgrade. Without a table or a
// matching row the top is 0.
int KorvelModel::GetMaxSpeedLevel(const std::string& shape) const {
    int top = 0;
    if (_lstSpeedUpgradeData)
        for (auto& row : *_lstSpeedUpgradeData)
            if (PlayerTypeName(row.playerType) == shape) top = std::max(top, row.playerLevel);
    return top;
}

float KorvelModel::GetPlayerSpeedRate(PlayerType playerType) const {
    auto it = _dicSpeedUpgrade.find(PlayerTypeName(playerType));
    if (it == _dicSpeedUpgrade.end() || !_lstSpeedUpgradeData) return 0.0f;
    // Only the row of exactly the saved level counts and lower rows are not summed, so incSpeed
    // must hold the whole bonus of its level. A level without a row gives 0.
    for (auto& row : *_lstSpeedUpgradeData)
        if (row.playerType == playerType && row.playerLevel == it->second) return row.incSpeed;
    return 0.0f;
}

// playerLevel is stored as given, an absolute level and not a number of steps to add. The whole
// map is saved again, not just this shape.
void KorvelModel::UpgradePlayerSpeedLevel(PlayerType playerType, int playerLevel, int needCoin) {
    UseCoin(needCoin);
    _dicSpeedUpgrade[PlayerTypeName(playerType)] = playerLevel;
    SaveSpeedUpgrade();
}

// Collects each shape's next step, cheapest level first, up to MAX_UPGRADE_CNT. The pointers lead
// into _lstSpeedUpgradeData and last only as long as its rows stay in place.
std::vector<const SpeedUpgradeData*> KorvelModel::GetCanUpgradeDataList() const {
    std::vector<const SpeedUpgradeData*> result;
    if (!_lstSpeedUpgradeData) return result;
    // One pass over the table per target level i. With one shape at level 0 and another at 2, i =
    // 1 takes the first shape's level 1 row and i = 3 the second's level 3 row; ties keep table
    // order.
    for (int i = 1;; ++i) {
        bool higher = false;
        for (auto& row : *_lstSpeedUpgradeData) {
            if (_curLevel < row.needLevel) continue;
            // An unlocked row above i is the reason for another pass. When none is left, the
            // function returns, so i cannot run past the highest level in the table.
            if (row.playerLevel > i) {
                higher = true;
                continue;
            }
            // The saturating sum keeps a saved level of INT_MAX from wrapping to a negative one.
            if (SavedRange::Add(GetPlayerSpeedLevel(row.playerType), 1) != i) continue;
            if (row.playerLevel == i) result.push_back(&row);
            if (static_cast<int>(result.size()) >= MAX_UPGRADE_CNT) break;
        }
        if (!higher || static_cast<int>(result.size()) >= MAX_UPGRADE_CNT) return result;
    }
}

void KorvelModel::SaveSpeedUpgrade() const {
    PlayerPrefs::SetString(PREFS_KEY_SPEED_UPGRADE, nlohmann::json(_dicSpeedUpgrade).dump());
}

void KorvelModel::SaveSkinProcess() const {
    PlayerPrefs::SetString(PREFS_KEY_SKIN_PROCESS, nlohmann::json(_dicShapeSkinGetProcess).dump());
}

void KorvelModel::SaveSkinInfo() const {
    nlohmann::json info = {{"curGetPriority", _shapeSkinGetInfo.curGetPriority},
                           {"getCnt", _shapeSkinGetInfo.getCnt}};
    PlayerPrefs::SetString(PREFS_KEY_SKIN_INFO, info.dump());
}

const SkinData* KorvelModel::SkinAt(int priority) const {
    if (!_dicSkinData) return nullptr;
    auto it = _dicSkinData->find(std::to_string(priority));
    return it == _dicSkinData->end() ? nullptr : &it->second;
}

// Skin ids are shape times SKIN_TYPE_OFFSET plus skin type, the scheme ChangeNextPriority and
// GetShapeSkinType also use; all three must change together. 0 means the cursor names no skin.
int KorvelModel::GetShapeSkinId() const {
    auto* skin = SkinAt(_shapeSkinGetInfo.curGetPriority);
    if (!skin) return 0;
    return static_cast<int>(skin->playerType) * SKIN_TYPE_OFFSET + static_cast<int>(skin->skinType);
}

float KorvelModel::GetShapeShikGetRate(int skinId) const {
    auto it = _dicShapeSkinGetProcess.find(std::to_string(skinId));
    return it == _dicShapeSkinGetProcess.end() ? 0.0f : it->second;
}

// Each call adds half a skin: 0, 0.5, 1.0, so two calls complete one. getCnt goes up on every
// call, even when the rate is already full.
void KorvelModel::AddShapeSkinGetRate(int skinId) {
    // Progress is a share of the skin: a win past complete adds nothing a reading would keep.
    _dicShapeSkinGetProcess[std::to_string(skinId)] = std::min(GetShapeShikGetRate(skinId) + 0.5f, 1.0f);
    SaveSkinProcess();
    _shapeSkinGetInfo.getCnt = SavedRange::Add(_shapeSkinGetInfo.getCnt, 1);
    SaveSkinInfo();
}

void KorvelModel::ClearShapeSkinGetRate(int skinId) {
    _dicShapeSkinGetProcess[std::to_string(skinId)] = 0.0f;
    SaveSkinProcess();
}

// Steps to the next priority, back to 1 where that has no skin, then passes over completed skins.
// It stops at the first unfinished skin or the first priority without one.
void KorvelModel::ChangeNextPriority() {
    auto& cursor = _shapeSkinGetInfo.curGetPriority;
    cursor = SavedRange::Add(cursor, 1);
    if (!SkinAt(cursor)) cursor = 1;
    while (auto* skin = SkinAt(cursor)) {
        int id = static_cast<int>(skin->playerType) * SKIN_TYPE_OFFSET + static_cast<int>(skin->skinType);
        // The INT_MAX test comes before the increment below, which would otherwise overflow.
        if (GetShapeShikGetRate(id) < 0.99f || cursor == INT_MAX) break;
        cursor += 1;
    }
    SaveSkinInfo();
}

ShapeSkinType KorvelModel::GetShapeSkinType(PlayerType playerType) const {
    int base = static_cast<int>(playerType) * SKIN_TYPE_OFFSET;
    // Skin2 is tested first, so it wins when both skins are complete.
    if (GetShapeShikGetRate(base + 2) > 0.99f) return ShapeSkinType::Skin2;
    if (GetShapeShikGetRate(base + 1) > 0.99f) return ShapeSkinType::Skin1;
    return ShapeSkinType::Normal;
}
