#pragma once
// The player's progress and the owner of the game data tables: level, coins, speed
// upgrades, skin progress and the wing tutorial flag. Every change is written to the
// preferences store at once; there is no save step.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/AiChangeData.h"
#include "game/progress/AiSpeedData.h"
#include "game/progress/CoinRewardData.h"
#include "game/progress/GameDataReader.h"
#include "game/progress/GameResData.h"
#include "game/progress/GameTypes.h"
#include "game/progress/LevelData.h"
#include "game/progress/RandRoadData.h"
#include "game/progress/SkinData.h"
#include "game/progress/SkinGetInfo.h"
#include "game/progress/SpeedUpgradeData.h"

class KorvelModel {
public:
    static constexpr int MIN_LOOP_LEVEL = 6;
    static constexpr int MAX_LOOP_LEVEL = 47;
    static constexpr int MAX_UPGRADE_CNT = 3;
    static constexpr int SKIN_TYPE_OFFSET = 100;

    static constexpr const char* PREFS_KEY_LEVEL = "level";
    static constexpr const char* PREFS_KEY_COIN = "coin";
    static constexpr const char* PREFS_KEY_SPEED_UPGRADE = "speed_upgrade";
    static constexpr const char* PREFS_KEY_SKIN_PROCESS = "shape_skin_get_process";
    static constexpr const char* PREFS_KEY_SKIN_INFO = "shape_skin_get_info";
    static constexpr const char* PREFS_KEY_GUIDE_WING = "guide_wing_info";

    // Created and initialised on first use.
    static KorvelModel& inst();
    // Drops the instance; the next inst() loads the tables and the saved progress afresh.
    static void ResetInstance();
    // The live reload checks changed tables on a fresh instance: the playing one steps out
    // meanwhile and comes back, so a broken table never replaces it.
    static std::unique_ptr<KorvelModel> TakeInstance();
    static void PutInstance(std::unique_ptr<KorvelModel> model);

    void Init();
    void LoadGameData();
    // Every problem that loading the tables and the saved values ran into.
    const std::vector<DataProblem>& GetLoadProblems() const { return _loadProblems; }

    // Levels.
    const LevelData* GetCurLevelData() const;
    bool IsRandLevel() const;
    void AddLevel();
    void SetLevel(int level);
    int GetLevel() const { return _curLevel; }
    // The level table key that a game level plays: levels past the last authored one loop.
    static int GetLevelDataKey(int level);

    // Opponents.
    const AiChangeData* GetAiChangeData() const;
    // The row of any level, for a replay of another level than the current one.
    const AiChangeData* GetAiChangeData(int level) const;
    const AiSpeedData* GetAiSpeedData() const; // a fresh weighted draw on every call
    const std::vector<RandRoadData>& GetRandRoadDataList() const;

    // Coins.
    int GetCoin() const { return _curCoin; }
    int GetCurLevelRandRewardCoin(int rewardLevel) const;
    void GiveRewardCoin(int rewardCoin, bool isNotify);
    void AddCoin(int coin, bool isNotify);
    void UseCoin(int coin);

    // Speed upgrades.
    std::vector<const SpeedUpgradeData*> GetCanUpgradeDataList() const;
    void UpgradePlayerSpeedLevel(PlayerType playerType, int playerLevel, int needCoin);
    float GetPlayerSpeedRate(PlayerType playerType) const;
    int GetPlayerSpeedLevel(PlayerType playerType) const;

    // Skins.
    int GetShapeSkinId() const;
    float GetShapeShikGetRate(int skinId) const;
    void AddShapeSkinGetRate(int skinId);
    void ClearShapeSkinGetRate(int skinId);
    void ChangeNextPriority();
    ShapeSkinType GetShapeSkinType(PlayerType playerType) const;
    static PlayerType ParseSkinIdToPlayerType(int skinId) { return static_cast<PlayerType>(skinId / SKIN_TYPE_OFFSET); }
    static ShapeSkinType ParseSkinIdToSkinType(int skinId) {
        return static_cast<ShapeSkinType>(skinId % SKIN_TYPE_OFFSET);
    }
    const SkinGetInfo& GetShapeSkinGetInfo() const { return _shapeSkinGetInfo; }
    // The level editor's skin entry; kept for the session, read by nothing.
    int debugSkinId = 0;

    // Template paths.
    std::string GetRoadPrefabPath(int roadId) const;
    std::string GetBlockPrefabPath(int blockId) const;

    // Wing tutorial.
    bool HasGuideWing() const { return _guideWingFlag > 0; }
    void UpdateGuideWing();

    // Read-only views of the tables for tools and checks; null when a table did not load.
    const std::map<std::string, LevelData>* LevelTable() const { return Ptr(_dicLevelData); }
    const std::map<std::string, SkinData>* SkinTable() const { return Ptr(_dicSkinData); }
    const std::map<std::string, GameResData>* RoadResTable() const { return Ptr(_dicRoadResData); }
    const std::map<std::string, GameResData>* BlockResTable() const { return Ptr(_dicBlockResData); }
    const std::vector<CoinRewardData>* RewardTable() const { return Ptr(_lstRewardData); }
    const std::vector<SpeedUpgradeData>* SpeedUpgradeTable() const { return Ptr(_lstSpeedUpgradeData); }
    const std::vector<AiChangeData>* AiChangeTable() const { return Ptr(_lstAiChangeData); }
    const std::vector<AiSpeedData>* AiSpeedTable() const { return Ptr(_lstAiSpeedData); }
    const std::vector<RandRoadData>* RandRoadTable() const { return Ptr(_lstRandRoadData); }

private:
    KorvelModel() = default;
    template <typename T>
    static const T* Ptr(const std::optional<T>& v) { return v ? &*v : nullptr; }

    void ReadSavedProgress();
    // The highest upgrade level the table has for a shape, by name; 0 when none.
    int GetMaxSpeedLevel(const std::string& shape) const;
    void SaveSpeedUpgrade() const;
    void SaveSkinProcess() const;
    void SaveSkinInfo() const;
    const SkinData* SkinAt(int priority) const;
    std::string GetResPath(const std::optional<std::map<std::string, GameResData>>& table, int id) const;

    static std::unique_ptr<KorvelModel> _inst;

    int _curLevel = 1;
    int _curCoin = 0;
    int _guideWingFlag = 0;
    std::optional<std::vector<CoinRewardData>> _lstRewardData;
    std::optional<std::vector<SpeedUpgradeData>> _lstSpeedUpgradeData;
    std::optional<std::vector<RandRoadData>> _lstRandRoadData;
    std::optional<std::vector<AiChangeData>> _lstAiChangeData;
    std::optional<std::vector<AiSpeedData>> _lstAiSpeedData;
    std::optional<std::map<std::string, SkinData>> _dicSkinData;
    std::optional<std::map<std::string, LevelData>> _dicLevelData;
    std::optional<std::map<std::string, GameResData>> _dicRoadResData;
    std::optional<std::map<std::string, GameResData>> _dicBlockResData;
    std::map<std::string, int> _dicSpeedUpgrade;
    std::map<std::string, float> _dicShapeSkinGetProcess;
    SkinGetInfo _shapeSkinGetInfo;
    std::vector<DataProblem> _loadProblems;
};
