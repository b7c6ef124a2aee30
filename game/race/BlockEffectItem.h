#pragma once
// One breakable piece of a block, with the sounds of breaking and drilling it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/progress/GameTypes.h"

namespace eng {
class AudioSource;
}

class BlockEffectItem : public eng::Component {
public:
    void PlayBlockDestroySound();
    void PlayBlockDrillSound();

    // Empty for a value outside BlockType.
    static std::string GetBlockDestroySoundName(BlockType blockType);
    static std::string GetBlockDrillSoundName(BlockType blockType);

    BlockType blockType = BlockType::Wood;

protected:
    void Awake() override;

private:
    eng::Handle<eng::AudioSource> _audioSource;
};
